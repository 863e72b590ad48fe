#pragma once

#include <optional>

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// Text work every instant command recogniser shares: the folded form, whole-word tests,
// amounts, phrases cut by position and the clean-up passes of titles and names.
namespace FastActionText {

// Diacritic-free and lower-cased, in form C. For a text already in form C, one UTF-16 unit out
// for each unit in, so that a range found in the folded text cuts the same range from it. A character whose fold
// would change the length keeps its own (simply lower-cased) form.
QString folded(const QString& text);

// `word` occurs in `text` with neither a letter nor a digit right before it, and after it
// either the end of a word or, with `plural`, an "s" or "es" ending the word.
bool containsWord(const QString& text, QStringView word, bool plural = false);
bool containsAnyWord(const QString& text, const QStringList& words, bool plural = false);
// Plain substring tests: a keyword also matches inside a longer word.
bool containsAnyText(const QString& text, const QStringList& keywords);
// A keyword at the start of `text` or right after a blank.
bool opensAnyWord(const QString& text, const QStringList& keywords);
// The word starts a word of `text` (a stem: "grocer" in "groceries").
bool containsWordStart(const QString& text, QStringView word);

// Words that name no record in either language: articles, possessives, links.
bool isFunctionWord(const QString& word);
// The words of a folded text that can name a record: no function word, no bare figure.
QSet<QString> namingWords(const QString& text);
// The places in `titles` of those sharing the most naming words with the folded `text` (their
// name keys compared); none when no title shares one.
QList<qsizetype> sharingMostWords(const QString& text, const QStringList& titles);

// Where `key` (a name in its folded form) stands in `text` as whole words: neither a letter nor a
// digit right before or after it.
QRegularExpressionMatch wholeName(const QString& text, const QString& key);

// A pattern with Unicode classes (\b, \s and letters follow Unicode), compiled once per thread.
const QRegularExpression& pattern(const char* source, bool caseInsensitive = false);

// The same for a pattern built at run time (one that holds an account's name); the thread keeps
// the last few hundred.
const QRegularExpression& builtPattern(const QString& source);

// The plain amount: optional "$", then a figure as people write it: one mark followed by exactly
// three digits groups thousands (",", "." or a space: "2.500", "1 250", "1,250.50", "1.234,50"),
// one followed by one or two digits is the decimal mark ("12,50", "12.5").
const QRegularExpression& plainAmountPattern();
// The same, with "por", "de", "for" or "of" before it.
const QRegularExpression& leadAmountPattern();
// The value of a figure the patterns found (their first group).
std::optional<double> figureValue(const QString& figure);

struct Amount {
    double value = 0;
    // The range of the whole figure in the scanned text, "mil" or "k" included.
    qsizetype start = 0;
    qsizetype length = 0;
    // Letters glued right after the figure that are neither a currency nor a multiplier ("20x",
    // "3m"), from start + length: the person is asked what the figure is.
    qsizetype unreadLength = 0;
};
// The amount of a command: the first figure that reads (and is above 0 with `positiveOnly`),
// except that a figure introduced by "por", "de" or "$" wins over an earlier bare one.
// "N mil", "Nk" and "N K" read as N × 1000, "N millones" and "N million" as N × 1,000,000, and a
// currency word for thousands as its own ("2 lucas": 2,000). A figure with an ordinal ending
// ("2do", "3rd", "1°") is no amount; one with other letters glued to it counts only when no
// other figure reads. Without any figure, a number spelled out in either language.
std::optional<Amount> readAmount(const QString& text, const QRegularExpression& amountPattern, bool positiveOnly);
// A number spelled out in Spanish or English ("mil doscientos", "two hundred"), read by ICU's
// spell-out rules: the first run of words that reads whole as one number, ten or more unless its
// currency is beside it.
std::optional<Amount> spelledAmount(const QString& text);

// The text at [start, start + length) of `text`, or nothing when the range leaves the text or
// splits a character.
std::optional<QString> phraseAt(const QString& text, qsizetype start, qsizetype length);
// `text` with the range blanked out by spaces (same length).
QString blanked(const QString& text, qsizetype start, qsizetype length);

QString replacingAll(const QString& text, const QRegularExpression& re, const QString& with);
// Every occurrence of `phrase`, in any case, replaced by one space.
QString replacingPhrase(const QString& text, const QString& phrase);
// Trims the given characters from both ends.
QString trimmingCharacters(const QString& text, QStringView characters);
// `passes` times: trim white space, the characters, the filler pattern's matches, white space.
QString peeling(const QString& text, const QRegularExpression& filler, QStringView characters, int passes = 3);
QString upperFirst(const QString& text);

// An amount as a confirmation writes it: the currency's display text, else "$" and the plain
// decimal text.
QString currencyText(double amount, const QString& currencyCode);
// The currency written right before or right after the amount at [start, end) of `text` (a
// code, a symbol or a name, with or without a space: "USD 12.40", "€15", "15 euros", "30 dls"),
// as the shared currency reader reads it with `baseCurrency` for the words several currencies
// share, and where its words stand; nothing when none is written there. A bare "$" names no
// currency: it is the amount's sign.
struct CurrencyMention {
    QString code;
    qsizetype start = 0;
    qsizetype length = 0;
};
std::optional<CurrencyMention> currencyBeside(const QString& text, qsizetype start, qsizetype end, const QString& baseCurrency);
// `text` with the currency written beside `amount` (as currencyBeside reads it) blanked out, so
// that what is left names the record.
QString withoutCurrencyBeside(const QString& text, const Amount& amount, const QString& baseCurrency);

} // namespace FastActionText
