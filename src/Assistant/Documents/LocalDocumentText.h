#pragma once

#include <charconv>
#include <initializer_list>
#include <optional>

#include <QRegularExpression>
#include <QString>

#include "Platform/Text.h"

// Small text helpers the local document readers share.
namespace local_document {

// A pattern with Unicode properties on (\d, \s, \b and letters beyond ASCII).
inline QRegularExpression documentPattern(const char* text, QRegularExpression::PatternOptions extra = {})
{
    QRegularExpression re(QString::fromUtf8(text), QRegularExpression::UseUnicodePropertiesOption | extra);
    re.optimize();
    return re;
}

// Lower-cased and composed: keyword tests are substring tests on this form.
inline QString key(const QString& text)
{
    return Text::normalized(Text::lowercased(text));
}

inline bool containsAny(const QString& key, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* w : words)
        if (key.contains(QStringView(w)))
            return true;
    return false;
}

// A plain decimal ("1234.50"); nothing unless the whole text reads.
inline std::optional<double> decimal(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty() || text.size() != bytes.size())
        return std::nullopt;
    double value = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Removes every character that is no letter, mark or number from both ends.
inline QString trimToLettersAndNumbers(const QString& text)
{
    const QList<uint> ucs4 = text.toUcs4();
    auto keeps = [](uint c) {
        const QChar::Category cat = QChar::category(char32_t(c));
        return QChar::isLetterOrNumber(char32_t(c)) || cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
            || cat == QChar::Mark_Enclosing;
    };
    qsizetype begin = 0;
    qsizetype end = ucs4.size();
    while (begin < end && !keeps(ucs4[begin]))
        ++begin;
    while (end > begin && !keeps(ucs4[end - 1]))
        --end;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()) + begin, end - begin);
}

inline int letterCount(const QString& text)
{
    int count = 0;
    for (uint c : text.toUcs4())
        if (QChar::isLetter(char32_t(c)))
            ++count;
    return count;
}

} // namespace local_document
