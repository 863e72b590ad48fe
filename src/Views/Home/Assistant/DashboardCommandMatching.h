#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class TransactionCategory;

// What the home screen needs to act on a proposal: the user's own account and category for the
// names it gives (through the sentence reader's own matching), and the record types a
// proposal's texts name. The sentence itself is read by the one reader (`FastActionParser`).
namespace DashboardCommandMatching {

// The accounts as the sentence reader takes them, in store order.
QList<AIAccountDTO> readerAccounts(const QList<FinanceAccount*>& accounts);

FinanceAccount* findMatchingAccount(const std::optional<QString>& named, const QList<FinanceAccount*>& accounts);
TransactionCategory* findMatchingCategory(const std::optional<QString>& named, const std::optional<QString>& description,
    TransactionType type, const QList<TransactionCategory*>& categories);

// The account the instant parser takes as the user's cash: the first of the cash type (a
// cashback account is not cash), else one named like a wallet, else "Cartera".
QString cashAccountName(const QList<FinanceAccount*>& accounts);

// A proposal's type texts.
TransactionType movementType(const QString& typeText);
AccountType accountType(const QString& typeText);
RecurrenceFrequency recurrence(const std::optional<QString>& frequencyText);
// A "yyyy-MM-dd" text as the start of that day in the user's calendar, within the sane range.
std::optional<Date> readDay(const QString& text);

} // namespace DashboardCommandMatching
