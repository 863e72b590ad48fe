/*
 * Gives the finance models their text forms, equality and hashes. Each hash reads only what the
 * matching equality compares, so equal items land together in a QSet or QHash. A discrepancy
 * action is turned into text by one switch and read back by trying that same switch.
 */
#include "Engine/FinanceModels.h"

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Text.h"

QString discrepancyActionRawValue(DiscrepancyActionType type)
{
    switch (type) {
    case DiscrepancyActionType::confirmOccurrence: return QStringLiteral("confirmOccurrence");
    case DiscrepancyActionType::confirmInstallment: return QStringLiteral("confirmInstallment");
    case DiscrepancyActionType::deleteUnconfirmedTransaction: return QStringLiteral("deleteUnconfirmedTransaction");
    case DiscrepancyActionType::applyPendingYield: return QStringLiteral("applyPendingYield");
    }
    return {};
}

std::optional<DiscrepancyActionType> discrepancyActionFromRawValue(const QString& text)
{
    // A new action needs a place in this list as well as a case in the switch, or its text is not
    // read back. Unknown text gives no action.
    for (auto type : { DiscrepancyActionType::confirmOccurrence, DiscrepancyActionType::confirmInstallment,
             DiscrepancyActionType::deleteUnconfirmedTransaction, DiscrepancyActionType::applyPendingYield })
        if (discrepancyActionRawValue(type) == text)
            return type;
    return std::nullopt;
}

size_t qHash(const DiscrepancyCandidateItem& item, size_t seed)
{
    return qHash(item.id, seed);
}

bool TDCPaymentBreakdownItem::operator==(const TDCPaymentBreakdownItem& other) const
{
    // Movements are compared by id, so two objects of one stored movement are equal, and a missing
    // one equals only another missing one.
    const auto identity = [](const FinanceTransaction* t) { return t ? std::optional<QUuid>(t->id) : std::nullopt; };
    return id == other.id && title == other.title && subtitle == other.subtitle && date == other.date && amount == other.amount
        && isIncomeOrPayment == other.isIncomeOrPayment && categoryIcon == other.categoryIcon
        && categoryColorHex == other.categoryColorHex && identity(originalTransaction) == identity(other.originalTransaction);
}

size_t qHash(const TDCPaymentBreakdownItem& item, size_t seed)
{
    // The has_value() flag tells an absent subtitle from an empty one, as equality does.
    return qHashMulti(seed, item.id, item.title, item.subtitle.value_or(QString()), item.subtitle.has_value(),
        item.date.timeIntervalSinceReferenceDate(), item.amount, item.isIncomeOrPayment, item.categoryIcon, item.categoryColorHex,
        item.originalTransaction ? item.originalTransaction->id : QUuid());
}

QString TDCPaymentBreakdown::id() const
{
    // Without an account the text starts with the dash.
    return (account ? Text::uuidString(account->id) : QString()) + QLatin1Char('-')
        + Text::shortestDouble(targetMonth.timeIntervalSince1970());
}
