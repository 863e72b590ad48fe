/*
 * Turns one widget entry into the texts, card maps and links that QML draws. setEntry() replaces
 * the entry and announces it with a single signal, after which the properties are read again from
 * the stored copy. The headline is the one costly value: it is split and formatted on first read,
 * then kept until the next entry. Taps only emit linkRequested, leaving the opening to whoever
 * receives it.
 */
#include "CofreloWidget/FinanceCardWidgetViewModel.h"

#include <cmath>
#include <memory>
#include <string>

#include <unicode/numfmt.h>

#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "Language/Currency.h"
#include "Platform/IcuText.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"

namespace {

const QString missingFigureText = QStringLiteral("—");
// 2^63: hundredths at or beyond it do not fit a signed 64-bit number.
constexpr double hundredthsLimit = 9223372036854775808.0;

QString wholeUnitsText(const AppSettings& settings, qint64 units, const QString& currencyCode)
{
    // The desktop's formats, or the app language's where the desktop has none (C, POSIX): never
    // POSIX patterns ("MX$ 7860").
    const icu::Locale system = SystemLocale::formatLocale();
    const icu::Locale locale = SystemLocale::isPosix(system) ? widgetLocale(settings) : system;
    if (std::unique_ptr<icu::NumberFormat> formatter = Currency::currencyFormatter(locale, currencyCode)) {
        // Cents are appended by splitAmount(), so the formatter must not add its own ".00".
        formatter->setMaximumFractionDigits(0);
        icu::UnicodeString out;
        // The cast picks ICU's 64-bit overload where qint64 and int64_t are different types.
        formatter->format(static_cast<int64_t>(units), out);
        if (out.length() > 0)
            return IcuText::fromIcu(out);
    }
    // Reached when ICU gives no formatter or no text: the symbol followed by plain digits, without
    // grouping.
    return Currency::symbolFor(currencyCode) + QString::number(units);
}

} // namespace

FinanceCardWidgetViewModel::FinanceCardWidgetViewModel(const AppSettings& settings, QObject* parent)
    : WidgetViewModel(settings, parent)
{
}

const FinanceCardWidgetViewModel::AmountSplit& FinanceCardWidgetViewModel::split() const
{
    // integerPart and decimalPart share this result, so both halves come from the same rounding.
    if (!m_split)
        m_split = splitAmount(settings(), m_entry.mainAmount, m_entry.currencyCode);
    return *m_split;
}

FinanceCardWidgetViewModel::AmountSplit FinanceCardWidgetViewModel::splitAmount(const AppSettings& settings, double amount, const QString& currencyCode)
{
    const double scaled = std::fabs(amount) * 100.0;
    // The negated comparison also catches a finite amount whose product overflowed to infinity.
    // Both tests must come before llround, whose result is unspecified for values that do not fit.
    if (!std::isfinite(amount) || !(scaled < hundredthsLimit))
        return { missingFigureText, QString() };
    // std::llround rounds halves away from zero: 7.125 -> 713 hundredths.
    const qint64 hundredths = std::llround(scaled);
    // Splitting after rounding lets cents carry over: 0.999 becomes 100 hundredths, so 1 unit and
    // ".00". The sign is kept apart because -0.50 has 0 units, which cannot hold it; 5 cents are
    // padded to ".05".
    const qint64 units = hundredths / 100;
    const int cents = int(hundredths % 100);
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    const QString centsText = QStringLiteral(".") + QString::number(cents).rightJustified(2, QLatin1Char('0'));
    return { sign + wholeUnitsText(settings, units, currencyCode), centsText };
}

QString FinanceCardWidgetViewModel::overviewLinkFor(AccountingBasis basis)
{
    return QStringLiteral("cofrelo://overview?filter=") + (basis == AccountingBasis::accrual ? QStringLiteral("accrual") : QStringLiteral("cash"));
}

QString FinanceCardWidgetViewModel::accountLinkFor(const QUuid& accountId)
{
    return QStringLiteral("cofrelo://account?id=") + Text::uuidString(accountId);
}

void FinanceCardWidgetViewModel::setEntry(const CardWidgetEntry& entry)
{
    m_entry = entry;
    // Has to precede the signal, or receivers reading the headline at once would get the previous
    // entry's figure.
    m_split.reset();
    emit entryChanged();
}

QString FinanceCardWidgetViewModel::basisText() const
{
    return m_entry.basis == AccountingBasis::accrual ? QStringLiteral("accrual") : QStringLiteral("cash");
}

QString FinanceCardWidgetViewModel::dueText() const
{
    return widgetLoc(settings(), "Por pagar");
}

QString FinanceCardWidgetViewModel::noAccountsText() const
{
    return widgetLoc(settings(), "Sin cuentas");
}

QVariantMap FinanceCardWidgetViewModel::cardMap(const std::optional<WidgetCardAccountData>& card)
{
    // An absent card is an empty map, so QML should test hasCard1 to hasCard3 before using the
    // keys.
    if (!card)
        return {};
    return {
        { QStringLiteral("id"), Text::uuidString(card->id) },
        { QStringLiteral("name"), card->name },
        { QStringLiteral("colorHex"), card->colorHex },
        { QStringLiteral("valueText"), card->valueText },
        { QStringLiteral("isCreditCard"), card->isCreditCard },
        { QStringLiteral("isLiquidated"), card->isLiquidated },
    };
}

void FinanceCardWidgetViewModel::openOverview()
{
    emit linkRequested(overviewLink());
}

void FinanceCardWidgetViewModel::openAccount(const QString& accountId)
{
    // Only the cards of the current entry open.
    for (const auto* card : { &m_entry.account1, &m_entry.account2, &m_entry.account3 }) {
        // The text must equal the form cardMap() gave out under "id". An id left over from a
        // replaced entry matches nothing and the tap is ignored.
        if (*card && Text::uuidString((*card)->id) == accountId) {
            emit linkRequested(accountLinkFor((*card)->id));
            return;
        }
    }
}

#include "moc_FinanceCardWidgetViewModel.cpp"
