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

bool isFixed(const AIProposedTransaction& p);
bool isInstallmentPurchase(const AIProposedTransaction& p);

// The movement as the one resolver reads it against the block's records: the card, its edit
// sheet and its confirmation take it as it is.
MovementResolution::Resolved resolved(const AIProposedTransaction& p, const ProposalRecordLists& records);

// The kind of category a proposal's type text names, as the one resolver reads a movement's:
// income, else expense.
TransactionType categoryType(const QString& type);

// The movement card's badge symbol and colour text and its amount's colour, from the resolved
// type and category.
QString resolvedIcon(const AIProposedTransaction& p, const MovementResolution::Resolved& r);
QString resolvedColor(const AIProposedTransaction& p, const MovementResolution::Resolved& r, const QString& themeHex);
QString amountColor(const MovementResolution::Resolved& r);

// The colour and icon an account of the type is stored with when the proposal gives none: the
// account card shows what its confirmation stores.
struct AccountLook {
    QString color;
    QString icon;
};
AccountLook accountLook(AccountType type);
// The account card's one-line summary, by the resolved account type.
std::optional<QString> accountDetailsSummary(const AIProposedAccount& a);

} // namespace ProposalRules
