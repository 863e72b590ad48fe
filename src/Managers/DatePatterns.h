#pragma once

#include <unicode/locid.h>
#include <unicode/unistr.h>

// The locale's best date pattern for an ICU skeleton ("MMMd"), worked out once per locale and
// skeleton; empty when ICU gives none.
icu::UnicodeString bestDatePattern(const icu::Locale& locale, const icu::UnicodeString& skeleton);
