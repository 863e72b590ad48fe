#pragma once

#include <initializer_list>
#include <optional>

#include <QList>
#include <QStringList>
#include <QString>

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
    // Lower-cased canonical names in the lists' order (a budget's is its category's, empty
    // without one); the categories' also folded of diacritics.
    QStringList accountKeys;
    QStringList categoryKeys;
    QStringList foldedCategoryKeys;
    QStringList budgetKeys;
    QStringList objectiveKeys;
    // The rates an amount said in another currency converts at.
    const ExchangeRateService* exchangeRates = nullptr;

    static ProposalRecordLists of(QList<FinanceAccount*> accounts, QList<TransactionCategory*> categories = {},
        QList<Budget*> budgets = {}, QList<FinanceObjective*> objectives = {});
};

// The rules a proposal block reads its proposals with: day texts, recurrence texts, types,
// the cards' matching of accounts and categories and their icons and colours. Names compare
// lower-cased in canonical composed form; "contains" never holds for an empty text.
namespace ProposalRules {

// Lower-cased in canonical composed form.
QString key(const QString& text);
// Whether `text` (already a key) contains any of the UTF-8 words.
bool containsAny(const QString& text, std::initializer_list<const char*> words);
// Whether either key contains the other; never for an empty key.
bool eitherContains(const QString& a, const QString& b);

// A "yyyy-MM-dd" text as the start of that day in the user's time zone; none for no text or
// a text that is not such a day.
std::optional<Date> day(const std::optional<QString>& text);
QString dayText(Date date);

// A proposal's recurrence text: the stored and synonym forms first, then keyword stems;
// monthly for no text or no match.
RecurrenceFrequency parseRecurrenceFrequency(const std::optional<QString>& text);

// "ingreso" and "transferencia" (whole lower-cased text), else expense.
TransactionType movementType(const QString& type);
QString movementTypeText(TransactionType type);
bool isTransfer(const AIProposedTransaction& p);
bool isFixed(const AIProposedTransaction& p);
bool isInstallmentPurchase(const AIProposedTransaction& p);

// The account kind a proposal's free type text names (credit, rewards, digital, loan, cash,
// else debit); the card and the confirmation share it.
AccountType resolvedAccountType(const QString& type);

// The movement card's matches: origin by trimmed equal name, then by either containing the
// other, then the first cash account, then the first account.
FinanceAccount* matchedAccount(const AIProposedTransaction& p, const ProposalRecordLists& records);
// The destination by equal lower-cased name, else the one account a short name fits ("Banco"
// for "Banco Nómina").
FinanceAccount* matchedDestinationAccount(const AIProposedTransaction& p, const ProposalRecordLists& records);
// The category by trimmed equal name, then by either containing the other, then the food and
// travel words of the folded name and title. None for a transfer.
TransactionCategory* matchedCategory(const AIProposedTransaction& p, const ProposalRecordLists& records);

// The confirmation's own matches: no folding and no travel words.
TransactionCategory* confirmationCategory(const AIProposedTransaction& p, const ProposalRecordLists& records);

// The movement card's badge symbol and colour text.
QString resolvedIcon(const AIProposedTransaction& p, const TransactionCategory* matched);
QString resolvedColor(const AIProposedTransaction& p, const TransactionCategory* matched, const QString& themeHex);

// The account card's default colour and icon for a type text, and its one-line summary.
QString defaultAccountColor(const QString& type);
QString defaultAccountIcon(const QString& type);
std::optional<QString> accountDetailsSummary(const AIProposedAccount& a);

} // namespace ProposalRules
