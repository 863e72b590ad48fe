#include "Services/Import/Deduplication/TransactionHasher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QCryptographicHash>

#include "Platform/CivilDate.h"
#include "Platform/Text.h"

QString TransactionHasher::datePart(Date date)
{
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilDate::fromDays(int64_t(std::floor(date.timeIntervalSince1970() / 86400.0)), year, month, day);
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString TransactionHasher::amountPart(const ImportDecimal& amount)
{
    if (!boost::multiprecision::isfinite(amount))
        return QStringLiteral("0.00");
    const ImportDecimal scaled = boost::multiprecision::abs(amount) * 100;
    ImportDecimal cents = boost::multiprecision::floor(scaled);
    const ImportDecimal fraction = scaled - cents;
    const auto integerText = [](const ImportDecimal& value) {
        const std::string text = decimalText(value);
        return QString::fromLatin1(text.data(), qsizetype(text.size())).section(QLatin1Char('.'), 0, 0);
    };
    QString digits = integerText(cents);
    const bool odd = !digits.isEmpty() && digits.back().digitValue() % 2 != 0;
    static const ImportDecimal half = decimalFromText("0.5");
    if (fraction > half || (fraction == half && odd))
        digits = integerText(cents + 1);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return QStringLiteral("0.00");
    digits = digits.rightJustified(3, QLatin1Char('0'));
    digits.insert(digits.size() - 2, QLatin1Char('.'));
    return digits;
}

QString TransactionHasher::titlePart(const QString& title)
{
    const QString lowered = Text::lowercased(Text::trimmed(title));
    QString collapsed;
    collapsed.reserve(lowered.size());
    bool inSpace = false;
    for (QChar c : lowered) {
        if (c.isSpace()) {
            if (!inSpace)
                collapsed.append(QLatin1Char(' '));
            inSpace = true;
        } else {
            collapsed.append(c);
            inSpace = false;
        }
    }
    // A decomposed "é" from one exporter is the same title as the composed one of another.
    return Text::normalized(collapsed);
}

QString TransactionHasher::hash(Date date, const ImportDecimal& amount, const QString& title,
    const std::optional<QString>& currencyCode, const std::optional<QString>& accountName,
    const std::optional<QString>& externalID) const
{
    const QChar bar = QLatin1Char('|');
    const QString joined = datePart(date) + bar + amountPart(amount) + bar + titlePart(title) + bar
        + currencyCode.value_or(QString()) + bar + accountName.value_or(QString()) + bar
        + externalID.value_or(QString());
    return hashString(joined);
}

QString TransactionHasher::hashString(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}
