#pragma once

#include <optional>

#include <QStringView>

// Numbers written in words in the app's two languages, read by ICU's spell-out rules.
namespace NumberWords {

// The number a run of words reads as whole, in Spanish or English ("mil doscientos", "two
// hundred", "una"); nothing when it does not read whole or is not above 0.
std::optional<double> spelled(QStringView run);
// Whether some start of the run reads as a number in either language.
bool startsNumber(QStringView run);

// Whether `suffix` (folded) is how people write the ordinal of the day `day` after its figure:
// "°"/"º" (also with a dot before: "2.°") after any day; in English ICU's own ("1st", "2nd",
// "23rd", "11th"); in Spanish the last two or three letters of ICU's ordinal ("2do", "4to",
// "7mo", "8vo", "9no", "10mo", "1ro"/"1er"/"1ero", "3ro"/"3er") and, from 11 on, the "-avo"
// form ("15vo", "20vo").
bool ordinalSuffixFits(int day, QStringView suffix);

} // namespace NumberWords
