#pragma once

#include <QList>
#include <QStringList>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Platform/Date.h"

// The locale's best date pattern for an ICU skeleton ("MMMd"), worked out once per locale and
// skeleton; `fallback` when ICU gives none.
icu::UnicodeString bestDatePattern(const icu::Locale& locale, const icu::UnicodeString& skeleton,
    const icu::UnicodeString& fallback = {});
// Day of month and abbreviated month name, in the locale's order ("d MMM" when ICU gives none).
icu::UnicodeString dayMonthPattern(const icu::Locale& locale);

// Several dates with one ICU pattern, as formatDate writes each. The formatters of this and of
// formattedDate are built once per thread for each locale, pattern (or styles) and time zone.
// (How many this thread built so far, for tests.)
int dateFormattersBuiltOnThisThread();
// Several dates with one ICU pattern, as formatDate writes each; one formatter for them all.
QStringList formatDates(const QList<Date>& dates, const icu::UnicodeString& pattern, const icu::Locale& locale);
