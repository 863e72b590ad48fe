#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "Platform/Date.h"

// What the month, year and day wheels of the period pickers show.
namespace DateWheels {

// The twelve month names as they stand alone, full, each word capitalised, in the format
// locale ("Enero" ... "Diciembre").
QStringList monthNames();
// A date's "year", "month" and "day" in the current calendar.
QVariantMap dayParts(Date date);
// A month grid's title, "Junio 2026" in the app language; empty for a month that does not exist.
QString monthTitle(int year, int month);
// The years five before to five after `year`.
QVariantList yearChoices(int year);

} // namespace DateWheels
