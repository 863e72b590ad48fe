#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Models/AIProposedTransaction.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class TransactionCategory;

// The model-free reading of a home-screen command: question or order, the user's own account
// and category for the names it gives, the keyword rules of a proposal's texts, and a local
// movement extractor. Keywords are plain substrings of the lower-cased text, tried in table
// order (first hit wins), without accent folding; an empty needle matches nothing.
namespace DashboardCommandMatching {

// A question or conversation for the assistant (true) or an order to record something.
bool isConversationalOrQuestion(const QString& text);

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

// One movement read from a short money command by fixed patterns, dated `today`; none when it
// holds no amount above 0. `accounts` in store order.
std::optional<AIProposedTransaction> tryExtractTransactionLocally(const QString& text, const QList<FinanceAccount*>& accounts,
    const QString& today);

} // namespace DashboardCommandMatching
