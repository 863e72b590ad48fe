#include "Services/Import/Deduplication/TransactionHasher.h"

#include <cmath>
#include <string>

#include <QCryptographicHash>
#include <QVarLengthArray>

#include "Platform/CivilDate.h"
#include "Platform/Text.h"

namespace {

// SHA-256 of the bytes as 64 lower-case hexadecimal digits.
QString sha256Hex(QByteArrayView bytes)
{
    QCryptographicHash sha(QCryptographicHash::Sha256);
    sha.addData(bytes);
    const QByteArrayView digest = sha.resultView();
    static constexpr char digits[] = "0123456789abcdef";
    QString hex(digest.size() * 2, Qt::Uninitialized);
    QChar* out = hex.data();
    for (const char byte : digest) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QLatin1Char(digits[value >> 4]);
        *out++ = QLatin1Char(digits[value & 0xF]);
    }
    return hex;
}

} // namespace

QString TransactionHasher::datePart(Date date)
{
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilDate::fromDays(int64_t(std::floor(date.timeIntervalSince1970() / 86400.0)), year, month, day);
    if (year >= 0 && year <= 9999) {
        const auto digit = [](int64_t value) { return QChar(char16_t(u'0' + value % 10)); };
        const QChar text[] = { digit(year / 1000), digit(year / 100), digit(year / 10), digit(year), QLatin1Char('-'),
            digit(month / 10), digit(month), QLatin1Char('-'), digit(day / 10), digit(day) };
        return QString(text, 10);
    }
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString TransactionHasher::amountPart(const ImportDecimal& amount)
{
    const std::string text = decimalTextRounded(boost::multiprecision::abs(amount), 2);
    return text.empty() ? QStringLiteral("0.00") : QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString TransactionHasher::titlePart(const QString& title)
{
    const QString lowered = Text::lowercased(Text::trimmed(title));
    QString collapsed(lowered.size(), Qt::Uninitialized);
    QChar* out = collapsed.data();
    bool inSpace = false;
    // Text below U+0300 (where combining marks begin) is in form C already.
    bool composed = true;
    for (QChar c : lowered) {
        if (c.isSpace()) {
            if (!inSpace)
                *out++ = QLatin1Char(' ');
            inSpace = true;
        } else {
            *out++ = c;
            inSpace = false;
            composed = composed && c.unicode() < 0x300;
        }
    }
    collapsed.truncate(out - collapsed.constData());
    // A decomposed "é" from one exporter is the same title as the composed one of another.
    return composed ? collapsed : Text::normalized(collapsed);
}

QString TransactionHasher::hash(Date date, const ImportDecimal& amount, const QString& title,
    const std::optional<QString>& currencyCode, const std::optional<QString>& accountName,
    const std::optional<QString>& externalID) const
{
    // An expense carries its minus sign, so a charge and its refund differ.
    const QString parts[] = { datePart(date), amount < 0 ? QLatin1Char('-') + amountPart(amount) : amountPart(amount),
        titlePart(title) };
    const std::optional<QString>* optionalParts[] = { &currencyCode, &accountName, &externalID };
    // Joined on the stack: only the UTF-8 bytes and the digest's text are allocated.
    QVarLengthArray<QChar, 256> joined;
    for (const QString& part : parts) {
        joined.append(part.constData(), part.size());
        joined.append(QLatin1Char('|'));
    }
    for (const std::optional<QString>* part : optionalParts) {
        if (*part)
            joined.append((*part)->constData(), (*part)->size());
        if (part != optionalParts[2])
            joined.append(QLatin1Char('|'));
    }
    return sha256Hex(QStringView(joined.constData(), joined.size()).toUtf8());
}

QString TransactionHasher::hashString(const QString& text)
{
    return sha256Hex(text.toUtf8());
}
