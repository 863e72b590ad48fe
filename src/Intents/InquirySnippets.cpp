/*
 * Turns the inquiry cards into QVariantMap values and back, and works out their share figures.
 * Most cards pass wholly through SnippetValues, which goes by the declared properties. A list of
 * rows and two optional texts are not declared as properties, so the cards that hold them add
 * those entries by hand, under the same key on the way out and on the way in. The ratio methods
 * share one clamping helper.
 */
#include "Intents/InquirySnippets.h"

#include <algorithm>
#include <cmath>

#include <QVariantList>

#include "Intents/SnippetValues.h"

namespace {

// An unset text becomes an invalid QVariant, so its key is still present in the map.
QVariant optionalText(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

// A missing key, an invalid QVariant and an empty text all come out of toString() as an empty
// string, so all three read as unset. A text set to "" therefore does not survive a round trip as
// set.
std::optional<QString> presentText(const QVariantMap& values, const char* key)
{
    const QString value = values.value(QLatin1String(key)).toString();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// `part` over `whole` in 0 ... 1; 0 unless `whole` is positive.
double clampedShare(double part, double whole)
{
    // Written as a negation so that a NaN `whole` is caught too; `whole <= 0` would be false for
    // it.
    if (!(whole > 0))
        return 0;
    const double ratio = part / whole;
    // NaN is tested first because min and max do not order it; infinity over infinity gets here.
    // Otherwise 150 of 100 gives 1.5 and is cut to 1, and -20 of 100 is raised to 0.
    return std::isnan(ratio) ? 0 : std::min(1.0, std::max(0.0, ratio));
}

} // namespace

QVariantMap AvailableMoneySnippet::values() const
{
    QVariantList rows;
    for (const Row& row : accountBreakdown)
        rows.append(SnippetValues::of(row));
    QVariantMap out = SnippetValues::of(*this);
    // The rows have no Q_PROPERTY on the card, so they are put in separately, each as a map of its
    // own.
    out.insert(QStringLiteral("accountBreakdown"), rows);
    return out;
}

AvailableMoneySnippet AvailableMoneySnippet::fromValues(const QVariantMap& values)
{
    AvailableMoneySnippet s = SnippetValues::read<AvailableMoneySnippet>(values);
    // A missing key gives an empty list, which adds no rows.
    for (const QVariant& entry : values.value(QStringLiteral("accountBreakdown")).toList())
        s.accountBreakdown.append(SnippetValues::read<Row>(entry.toMap()));
    return s;
}

QVariantMap CurrentBalanceSnippet::values() const
{
    return SnippetValues::of(*this);
}

CurrentBalanceSnippet CurrentBalanceSnippet::fromValues(const QVariantMap& values)
{
    return SnippetValues::read<CurrentBalanceSnippet>(values);
}

QVariantMap CreditCardDebtSnippet::values() const
{
    return SnippetValues::of(*this);
}

CreditCardDebtSnippet CreditCardDebtSnippet::fromValues(const QVariantMap& values)
{
    return SnippetValues::read<CreditCardDebtSnippet>(values);
}

QVariantMap CreditCardCutoffSnippet::values() const
{
    return SnippetValues::of(*this);
}

CreditCardCutoffSnippet CreditCardCutoffSnippet::fromValues(const QVariantMap& values)
{
    return SnippetValues::read<CreditCardCutoffSnippet>(values);
}

double CreditCardLimitSnippet::usageRatio() const
{
    return clampedShare(currentDebt, creditLimit);
}

QVariantMap CreditCardLimitSnippet::values() const
{
    return SnippetValues::of(*this);
}

CreditCardLimitSnippet CreditCardLimitSnippet::fromValues(const QVariantMap& values)
{
    return SnippetValues::read<CreditCardLimitSnippet>(values);
}

QVariantMap BudgetSnippet::values() const
{
    return SnippetValues::of(*this);
}

QVariantMap ObjectiveSnippet::values() const
{
    return SnippetValues::of(*this);
}

QVariantMap RecurringExpenseSnippet::values() const
{
    QVariantMap out = SnippetValues::of(*this);
    out.insert(QStringLiteral("accountName"), optionalText(accountName));
    out.insert(QStringLiteral("dueDateFormatted"), optionalText(dueDateFormatted));
    return out;
}

double BudgetSnippet::spentRatio() const
{
    return clampedShare(spent, monthlyLimit);
}

BudgetSnippet BudgetSnippet::fromValues(const QVariantMap& values)
{
    return SnippetValues::read<BudgetSnippet>(values);
}

double ObjectiveSnippet::progressRatio() const
{
    return clampedShare(currentAmount, targetAmount);
}

ObjectiveSnippet ObjectiveSnippet::fromValues(const QVariantMap& values)
{
    ObjectiveSnippet s = SnippetValues::read<ObjectiveSnippet>(values);
    // Tested after the read, so a code that is present but empty is replaced as well.
    if (s.currencyCode.isEmpty())
        s.currencyCode = QStringLiteral("MXN");
    return s;
}

RecurringExpenseSnippet RecurringExpenseSnippet::fromValues(const QVariantMap& values)
{
    RecurringExpenseSnippet s = SnippetValues::read<RecurringExpenseSnippet>(values);
    // These keys must stay the same as those written by values().
    s.accountName = presentText(values, "accountName");
    s.dueDateFormatted = presentText(values, "dueDateFormatted");
    return s;
}
