#pragma once

#include <initializer_list>
#include <optional>

#include <QList>
#include <QStringList>
#include <QString>

#include "Assistant/FastActions/MovementResolution.h"
#include "Models/AIProposedAccount.h"
#include "Models/AIProposedTransaction.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class Budget;
class ExchangeRateService;
class FinanceAccount;
class FinanceObjective;
class TransactionCategory;

// The stored records a block's cards and its confirmation look names up in, in store order,
// with their names as the rules compare them, worked out once.
struct ProposalRecordLists {
    QList<FinanceAccount*> accounts;
    QList<TransactionCategory*> categories;
    QList<Budget*> budgets;
    QList<FinanceObjective*> objectives;
    // Names in the one name form, in the lists' order (a budget's is its category's, empty
    // without one).
    QStringList accountKeys;
    QStringList categoryKeys;
    QStringList budgetKeys;
    QStringList objectiveKeys;
    // The rates an amount said in another currency converts at.
    const ExchangeRateService* exchangeRates = nullptr;

    static ProposalRecordLists of(QList<FinanceAccount*> accounts, QList<TransactionCategory*> categories = {},
        QList<Budget*> budgets = {}, QList<FinanceObjective*> objectives = {});
};

// What a proposal block reads its proposals with: day texts, the one resolver's reading of a
// movement, the cards' icons and colours. Names compare in the one name form (`Text::nameKey`);
// "contains" never holds for an empty text.
namespace ProposalRules {

// The one name form (`Text::nameKey`).
QString key(const QString& text);
// Whether `text` (already a key) contains any of the UTF-8 words.
bool containsAny(const QString& text, std::initializer_list<const char*> words);
// Whether either key contains the other; never for an empty key.
bool eitherContains(const QString& a, const QString& b);

// A proposal's due day (a series' last day, an objective's deadline) as the one resolver reads it
// (`MovementResolution::dueDay`); none for no text.
std::optional<Date> day(const std::optional<QString>& text);
QString dayText(Date date);

bool isTransfer(const AIProposedTransaction& p);
bool isFixed(const AIProposedTransaction& p);
bool isInstallmentPurchase(const AIProposedTransaction& p);

// The movement as the one resolver reads it against the block's records: the card, its edit
// sheet and its confirmation take it as it is.
MovementResolution::Resolved resolved(const AIProposedTransaction& p, const ProposalRecordLists& records);

// The movement card's badge symbol and colour text.
QString resolvedIcon(const AIProposedTransaction& p, const TransactionCategory* matched);
QString resolvedColor(const AIProposedTransaction& p, const TransactionCategory* matched, const QString& themeHex);

// The account card's default colour and icon for a type text, and its one-line summary.
QString defaultAccountColor(const QString& type);
QString defaultAccountIcon(const QString& type);
std::optional<QString> accountDetailsSummary(const AIProposedAccount& a);

} // namespace ProposalRules
