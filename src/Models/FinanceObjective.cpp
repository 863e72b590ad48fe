/*
 * Holds a savings objective's values and derives its progress and remaining amount from
 * targetAmount and currentAmount. The current amount is itself stored, so it follows the
 * contributions only when recalculateCurrentAmount() is called.
 */
#include "Models/FinanceObjective.h"

#include <algorithm>

#include "Models/ObjectiveProgressEntry.h"

FinanceObjective::FinanceObjective() = default;

FinanceObjective::FinanceObjective(const QString& title_, double targetAmount_, double currentAmount_, const QString& icon_,
    const QString& colorHex_, Date creationDate_, std::optional<Date> deadline_, const QString& currencyCode_)
{
    title = title_;
    targetAmount = targetAmount_;
    currentAmount = currentAmount_;
    icon = icon_;
    colorHex = colorHex_;
    creationDate = creationDate_;
    deadline = deadline_;
    currencyCode = currencyCode_;
}

const EntityDescriptor& FinanceObjective::entityDescriptor()
{
    using O = FinanceObjective;
    static const auto entity = EntityBuilder<O>("FinanceObjective")
                                   COFRELO_FINANCE_OBJECTIVE_FIELDS(COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK)
                                       .toMany("progressEntries", &O::progressEntries, "objective", DeleteRule::cascade)
                                       .build();
    return *entity;
}

double FinanceObjective::progressPercentage() const
{
    // Written as a negation so that a NaN target also gives 0, along with zero and negative ones.
    if (!(targetAmount > 0))
        return 0;
    return std::min(currentAmount / targetAmount, 1.0);
}

double FinanceObjective::remainingAmount() const
{
    const double remaining = targetAmount - currentAmount;
    return remaining < 0 ? 0 : remaining;
}

void FinanceObjective::recalculateCurrentAmount()
{
    double sum = 0;
    for (const ObjectiveProgressEntry* entry : progressEntries)
        sum += entry->amount;
    // Contributions of 500 and -800 give 0, not -300. The sum replaces the old value, including an
    // amount passed to the constructor: with no entries the result is 0.
    currentAmount = std::max(0.0, sum);
}
