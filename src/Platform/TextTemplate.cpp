/*
 * Fills values into text patterns in two ways: counted() lets ICU choose the wording for a number
 * in the calling thread's language, and formatted() replaces percent placeholders in a single
 * pass. Neither reports an error to its caller: a pattern ICU rejects comes back as written, and a
 * placeholder without a value stays in the text.
 */
#include "Platform/TextTemplate.h"

#include <map>
#include <memory>
#include <utility>

#include <unicode/msgfmt.h>

#include "Platform/AmountText.h"
#include "Platform/IcuText.h"
#include "Platform/Log.h"
#include "Platform/TextLookup.h"

namespace Text {

QString counted(const QString& pattern, qint64 count)
{
    const QString language = TextLookup::installed()->languageOnThisThread();
    // One reader per language and pattern on each thread: a list's rows count with the same few.
    thread_local std::map<std::pair<QString, QString>, std::unique_ptr<icu::MessageFormat>> readers;
    // The language is part of the key because plural rules differ between languages for the same
    // pattern.
    auto it = readers.find({ language, pattern });
    if (it == readers.end()) {
        // "#" is the count in plain digits, as every other count of the app is written.
        QString digitsPattern = pattern;
        // "{count, plural, one {# día} other {# días}}" gets "{digits} días", so 12345 is written
        // without the grouping ICU would give "#".
        digitsPattern.replace(QLatin1Char('#'), QStringLiteral("{digits}"));
        UErrorCode status = U_ZERO_ERROR;
        auto reader = std::make_unique<icu::MessageFormat>(IcuText::toIcu(digitsPattern), AmountText::languageLocale(language), status);
        if (U_FAILURE(status)) {
            logLine(QStringLiteral("⚠️ A counting text ICU cannot read: ") + pattern);
            reader.reset();
        }
        // A null reader is stored too, so a bad pattern is parsed and logged once per thread and
        // language.
        it = readers.emplace(std::pair { language, pattern }, std::move(reader)).first;
    }
    if (!it->second)
        return pattern;
    // Names and values pair up by index: the number selects the wording, the string is what gets
    // printed.
    const icu::UnicodeString names[] = { icu::UnicodeString(u"count"), icu::UnicodeString(u"digits") };
    const icu::Formattable values[] = { icu::Formattable(int64_t(count)), icu::Formattable(IcuText::toIcu(QString::number(count))) };
    icu::UnicodeString out;
    UErrorCode status = U_ZERO_ERROR;
    it->second->format(names, values, 2, out, status);
    return U_SUCCESS(status) ? IcuText::fromIcu(out) : pattern;
}

// Inserted values are not scanned again, so a "%" inside one stays as it is.
QString formatted(const QString& format, const QStringList& values)
{
    QString out;
    out.reserve(format.size() + 16 * values.size());
    qsizetype next = 0;
    const qsizetype n = format.size();
    auto isPlaceholderType = [](QChar c) { return c == QLatin1Char('@') || c == QLatin1Char('d'); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar d = format.at(i + 1);
        if (d == QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        // When the values have run out, the "%" falls through to the end of the loop and is copied
        // as plain text.
        if (isPlaceholderType(d) && next < values.size()) {
            out += values.at(next++);
            ++i;
            continue;
        }
        // "%lld", the whole-number form of counts.
        if (d == QLatin1Char('l') && i + 3 < n && format.at(i + 2) == QLatin1Char('l') && format.at(i + 3) == QLatin1Char('d')
            && next < values.size()) {
            out += values.at(next++);
            i += 3;
            continue;
        }
        // Positional: digits, "$", then "@" or "d".
        qsizetype j = i + 1;
        qsizetype position = 0;
        // The bound keeps the number at 9999 or less, so a long run of digits cannot overflow.
        while (j < n && format.at(j).unicode() >= '0' && format.at(j).unicode() <= '9' && position < 1000)
            position = position * 10 + (format.at(j++).unicode() - '0');
        // Positions count from 1 and leave the sequential index alone: "%2$@ de %1$@" with "a" and
        // "b" gives "b de a".
        if (j > i + 1 && j + 1 < n && format.at(j) == QLatin1Char('$') && isPlaceholderType(format.at(j + 1)) && position >= 1
            && position <= values.size()) {
            out += values.at(position - 1);
            i = j + 1;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace Text
