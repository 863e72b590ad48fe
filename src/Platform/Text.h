#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUuid>

// Text rules shared by records, parsers and screens.
namespace Text {

// Removes white space and line breaks (any Unicode separator) from both ends.
QString trimmed(const QString& text);
// The same as a view into `text`.
QStringView trimmedView(QStringView text);
// Unicode full lower-casing, independent of the process locale.
QString lowercased(const QString& text);
// Removes diacritics: "Café" -> "Cafe", "año" -> "ano".
QString foldingDiacritics(const QString& text);
// Lower-cased and diacritic-free, for comparisons that ignore both.
QString foldingCaseAndDiacritics(const QString& text);
// The one form names the person types or a model writes are compared in (accounts, categories,
// objectives, series): form C, trimmed, case and accents folded.
QString nameKey(const QString& name);
// Whether `text` holds `needle` when letter case and accents are ignored (collation at primary
// strength in the given ICU locale, "es_MX"); an empty needle is held by no text.
bool containsIgnoringCaseAndAccents(const QString& text, const QString& needle, const char* localeName);
// Unicode normalisation form C.
QString normalized(const QString& text);
// True when both texts are canonically equivalent (a decomposed "é" equals the precomposed one).
bool canonicallyEqual(const QString& a, const QString& b);
// The key stored records are told apart by their names with (a budget's category, a restored
// budget): trimmed and lower-cased, accents kept, so "Café" and "Cafe" stay two records. Never
// for comparing a name a person types or a capture or document sends: that is `nameKey`.
QString storedNameKey(const QString& name);
// Whether text contains any of the given ASCII words (case as given).
bool containsAny(const QString& text, std::initializer_list<const char*> words);
// The runs of letters and numbers (Unicode's L and N) of a text, in order.
QStringList words(const QString& text);
// Number of characters as a person sees them (grapheme clusters).
int characterCount(const QString& text);
// The place of the first of the code units `a`, `b` and `c` in `text` from `from` on, or the
// text's size when none is there; several at a time where the processor can.
qsizetype indexOfAny(QStringView text, qsizetype from, char16_t a, char16_t b, char16_t c);
// A text quoted on one line inside another text (a prompt, a description for a model): line
// breaks and other control characters become spaces.
QString withoutLineBreaks(const QString& text);
// The same, keeping at most `maxCharacters` characters as a person sees them.
QString singleLine(const QString& text, int maxCharacters = 80);
// The first `count` characters as a person sees them (grapheme clusters).
QString prefixCharacters(const QString& text, int count);

// Upper-case UUID text without braces ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F").
QString uuidString(const QUuid& uuid);
// Writes the 36 characters of uuidString(uuid) at `out`, or their bytes (ASCII, so UTF-8 too).
void writeUuid(const QUuid& uuid, QChar* out);
void writeUuid(const QUuid& uuid, char* out);
QString newUuidString();
// A random (version 4) UUID from a per-thread generator seeded once from the system's: ids
// need to be unique, not secret, and the system generator costs microseconds per id.
QUuid newUuid();
// A time-ordered (version 7) UUID: 48 bits of Unix milliseconds, then random bits. The ids one
// thread makes come each after the last, in their text too, so that an index of them grows at
// its end rather than all over.
QUuid newTimeOrderedUuid();
// `count` of them at once, in that order.
std::vector<QUuid> newTimeOrderedUuids(size_t count);
// Parses a UUID in any case; empty when the text is not one.
std::optional<QUuid> parseUuid(const QString& text);
// The strict hyphenated form in bytes: 36 of them, hex digits in any case grouped 8-4-4-4-12.
// False for anything else (braces, white space, another length).
bool parseHyphenatedUuid(QByteArrayView text, QUuid& out);
// The value of a hex digit in any case, or -1.
int hexDigitValue(char c);

// Shortest text that reads back to the same double, always with a fractional part
// ("86400.0", "1740744000.25"); exponent form for very large or very small magnitudes.
QString shortestDouble(double value);
// Appends shortestDouble(value) to `text`.
void appendShortestDouble(QString& text, double value);

} // namespace Text
