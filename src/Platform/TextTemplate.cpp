#include "Platform/TextTemplate.h"

namespace Text {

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
        while (j < n && format.at(j).unicode() >= '0' && format.at(j).unicode() <= '9' && position < 1000)
            position = position * 10 + (format.at(j++).unicode() - '0');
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
