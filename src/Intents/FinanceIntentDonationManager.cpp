/*
 * Turns financial records into donation entries, kept in memory in call order. The public methods
 * pick an intent name, copy the record's values into an entity, compose a status line and hand all
 * three to one appending helper. Card and budget donations also need movements, which come from
 * the caller's list or, failing that, from the store set on the object. The general pass reuses
 * the single-item methods and alone is held back by the time of its previous run.
 */
#include "Intents/FinanceIntentDonationManager.h"

#include <cmath>

#include "App/AppServices.h"
#include "Engine/BudgetRules.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/FinanceManager.h"
#include "Intents/EntityTexts.h"
#include "Intents/FinanceEntityQueries.h"
#include "Intents/IntentHelpers.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

// The new object has no store yet. Until setStore is called, a card or budget donation made
// without a movement list works from no movements at all.
std::shared_ptr<FinanceIntentDonationManager> AppServices::makeDonations()
{
    return std::make_shared<FinanceIntentDonationManager>();
}

QString FinanceIntentDonationManager::wholeNumber(double value)
{
    // 2^63: the first magnitude a signed 64-bit number cannot hold.
    if (!std::isfinite(value) || std::fabs(value) >= 9223372036854775808.0)
        return QStringLiteral("—");
    // The cast drops the fraction, so 1234.9 gives "1234" and -0.5 gives "0". It must stay behind
    // the range test, because converting an infinite, NaN or too large double to an integer is
    // undefined behaviour.
    return QString::number(qint64(value));
}

QList<FinanceTransaction*> FinanceIntentDonationManager::resolvedTransactions(const std::optional<QList<FinanceTransaction*>>& transactions) const
{
    // A list that is present but empty is an answer in itself, meaning no movements; only an
    // absent optional leads to the store.
    if (transactions)
        return *transactions;
    // A null store and a store without an opened container end the same way, with the empty list
    // below.
    if (ModelContainer* container = m_store ? m_store->opened() : nullptr)
        return container->mainContext().fetch<FinanceTransaction>();
    return {};
}

void FinanceIntentDonationManager::record(const QString& intent, Entity entity, const QString& statusLine)
{
    // Entries are not merged: donating the same record twice leaves two entries.
    m_donations.append({ intent, std::move(entity), statusLine });
}

void FinanceIntentDonationManager::donateAvailableMoney()
{
    // std::monostate stands for an inquiry that takes no record, and its status line stays empty.
    record(QStringLiteral("GetAvailableMoneyIntent"), std::monostate {}, {});
}

void FinanceIntentDonationManager::donateCurrentBalance()
{
    record(QStringLiteral("GetCurrentBalanceIntent"), std::monostate {}, {});
}

void FinanceIntentDonationManager::donateCreditCard(FinanceAccount& account, const std::optional<QList<FinanceTransaction*>>& transactions)
{
    // The type is tested before the movements are resolved, so an account of another type costs no
    // fetch and records nothing.
    if (account.type() != AccountType::credit)
        return;
    const QList<FinanceTransaction*> list = resolvedTransactions(transactions);
    // The statement that has cut and is still due, as the payment inquiry answers.
    const double debt = CardDebt::creditCardDebtAtCutoff(&account, list, CardCycles::owedStatementMonth(Clock::now(), &account), false, nullptr);
    // Zero and negative debt both read as nothing pending; the amount appears only when something
    // is owed.
    const QString status = debt > 0 ? Text::formatted(loc("Por pagar: %@"), { EntityTexts::dollars(debt) }) : loc("Sin pago pendiente");
    // An account without a credit limit is donated with a limit of 0. The status goes into the
    // entity as well as into the donation itself, so the two always agree.
    CreditCardEntity entity { account.id, account.name, account.creditLimit.value_or(0), account.statementDay, account.paymentDay, status,
        std::nullopt };
    record(QStringLiteral("GetCreditCardPaymentIntent"), entity, status);
}

FinanceSummaries::Spending FinanceIntentDonationManager::currentMonthSpending(const FinanceManager& engine, const std::optional<QList<FinanceTransaction*>>& transactions) const
{
    // Spending is measured over the calendar month the clock is in, whatever dates the movements
    // carry.
    const Date month = Calendar::current().startOfMonth(Clock::now());
    return BudgetRules::monthSpending(engine, resolvedTransactions(transactions), month, IntentHelpers::baseCurrencyCode(engine.settings()));
}

void FinanceIntentDonationManager::donateBudget(const FinanceManager& engine, const Budget& budget, const std::optional<QList<FinanceTransaction*>>& transactions)
{
    // This projects the whole month for a single budget. For several budgets donateBudgets shares
    // one projection between them.
    const FinanceSummaries::Spending spending = currentMonthSpending(engine, transactions);
    recordBudget(budget, BudgetRules::spentByCategory(spending), spending);
}

void FinanceIntentDonationManager::donateBudgets(const FinanceManager& engine, const QList<Budget*>& budgets, const std::optional<QList<FinanceTransaction*>>& transactions)
{
    // Leaving here avoids fetching and projecting the month's movements when there is nothing to
    // donate.
    if (budgets.isEmpty())
        return;
    const FinanceSummaries::Spending spending = currentMonthSpending(engine, transactions);
    const QHash<QString, double> byCategory = BudgetRules::spentByCategory(spending);
    // Null entries are skipped; the others keep the order of the list.
    for (const Budget* budget : budgets)
        if (budget)
            recordBudget(*budget, byCategory, spending);
}

void FinanceIntentDonationManager::recordBudget(
    const Budget& budget, const QHash<QString, double>& byCategory, const FinanceSummaries::Spending& spending)
{
    const TransactionCategory* category = budget.category;
    // A budget without a category is presented under the fixed name "General", which does not go
    // through loc.
    const QString name = category ? category->name.get() : QStringLiteral("General");
    const double limit = budget.monthlyLimit;
    const QString status = EntityTexts::budgetStatus(limit, BudgetRules::budgetSpent(budget, byCategory, spending));
    record(QStringLiteral("GetBudgetStatusIntent"), BudgetCategoryEntity { budget.id, name, limit, status }, status);
}

void FinanceIntentDonationManager::donateObjective(const FinanceObjective& objective)
{
    // When the remaining amount is negative, say -200, the status reports zero still to save,
    // while the saved amount is shown in full.
    const double remaining = std::max(0.0, objective.remainingAmount());
    const QString status
        = QStringLiteral("Faltan ") + EntityTexts::dollars(remaining) + QStringLiteral(" • Ahorrado: ") + EntityTexts::dollars(objective.currentAmount);
    record(QStringLiteral("GetObjectiveProgressIntent"),
        FinanceObjectiveEntity { objective.id, objective.title, objective.targetAmount, objective.currentAmount, status }, status);
}

void FinanceIntentDonationManager::donateRecurringExpense(const FinanceTransaction& transaction)
{
    if (!transaction.isFixed)
        return;
    const RecurrenceFrequency frequency = transaction.recurrenceFrequency();
    // Amounts are compared per month: an installment of 500 with a multiplier of 2 is donated as
    // 1000. The status shows that monthly figure followed by the original frequency in
    // parentheses.
    const double monthly = transaction.installmentAmount() * frequency.monthlyMultiplier();
    const QString status = EntityTexts::dollars(monthly) + QStringLiteral("/mes (") + frequency.rawValue() + QLatin1Char(')');
    record(QStringLiteral("GetRecurringExpenseIntent"),
        RecurringExpenseEntity { Text::uuidString(transaction.id), transaction.title, monthly, frequency.rawValue(), status, std::nullopt },
        status);
}

void FinanceIntentDonationManager::donateVariableExpense(const VariableRecurringExpense& variableExpense)
{
    const RecurringExpenseEntity entity = RecurringExpenseQuery::variableEntity(variableExpense);
    // Dereferencing subtitleDetail requires variableEntity to have filled it. The intent is the
    // one used for fixed expenses, so both kinds share one inquiry.
    record(QStringLiteral("GetRecurringExpenseIntent"), entity, *entity.subtitleDetail);
}

void FinanceIntentDonationManager::donateAllGeneral(const QList<FinanceAccount*>& accounts, const QList<Budget*>& /*budgets*/,
    const QList<FinanceObjective*>& /*objectives*/, const std::optional<QList<FinanceTransaction*>>& transactions, bool force)
{
    const Date now = Clock::now();
    // A clock set back (a negative difference) also waits.
    if (!force && m_lastDonationDate && now.timeIntervalSince(*m_lastDonationDate) < generalPassInterval)
        return;
    // Forced passes set this time too and so restart the wait. After a pass at second 0, an
    // unforced call at 599 returns early and one at 600 runs.
    m_lastDonationDate = now;
    // Resolved once here and handed on as a present list, even when empty, so that the card
    // donations below do not fetch again for each card.
    const QList<FinanceTransaction*> list = resolvedTransactions(transactions);
    donateAvailableMoney();
    donateCurrentBalance();
    for (FinanceAccount* account : accounts)
        if (account->type() == AccountType::credit && !account->isHidden)
            donateCreditCard(*account, list);
}
