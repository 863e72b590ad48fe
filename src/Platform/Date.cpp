/*
 * Ties Date to the clock, pinned or not, and prints it in UTC.
 */
#include "Platform/Date.h"

#include <QDateTime>
#include <QTimeZone>

#include "Platform/Clock.h"

Date Date::now()
{
    return Clock::now();
}

QString Date::isoString() const
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch(), Qt::UTC).toString(Qt::ISODateWithMs);
}
