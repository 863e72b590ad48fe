#pragma once

#include <optional>
#include <variant>

#include <QList>
#include <QString>

#include "Engine/FinanceManager.h"
#include "Intents/AppEntities.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class Budget;
class FinanceContainerProvider;
class FinanceAccount;
class FinanceManager;
class FinanceObjective;
class FinanceTransaction;
class VariableRecurringExpense;

// Tells the intent host which inquiries the user is likely to ask, each prefilled with one of
// the user's records and a live status line. Donations are recorded (intent, entity, status
// line) from copies of the record values taken at the call; nothing reaches the caller,
// failures included. Main thread only. One per program (AppServices).
class FinanceIntentDonationManager {
public:
    FinanceIntentDonationManager() = default;

    static constexpr double generalPassInterval = 600;

    using Entity = std::variant<std::monostate, CreditCardEntity, BudgetCategoryEntity, FinanceObjectiveEntity, RecurringExpenseEntity>;
    struct Donation {
        // The inquiry intent's type name ("GetCreditCardPaymentIntent").
        QString intent;
        Entity entity;
        // The entity's status line; empty for the parameterless inquiries.
        QString statusLine;
    };

    void donateAvailableMoney();
    void donateCurrentBalance();
    // Only for credit-card accounts. Without a movement list, every movement of the shared
    // container is read (none when there is no container).
    void donateCreditCard(FinanceAccount& account, const std::optional<QList<FinanceTransaction*>>& transactions = std::nullopt);
    void donateBudget(const FinanceManager& engine, const Budget& budget, const std::optional<QList<FinanceTransaction*>>& transactions = std::nullopt);
    // donateBudget for each budget in order, the movements read and the current month
    // projected once for the whole pass.
    void donateBudgets(const FinanceManager& engine, const QList<Budget*>& budgets, const std::optional<QList<FinanceTransaction*>>& transactions = std::nullopt);
    void donateObjective(const FinanceObjective& objective);
    // Only for fixed recurring movements.
    void donateRecurringExpense(const FinanceTransaction& transaction);
    void donateVariableExpense(const VariableRecurringExpense& variableExpense);
    // At most once every 600 seconds unless forced: the two parameterless inquiries, then one
    // card inquiry per visible credit card, in the given order. Budgets and objectives are not
    // donated here (their screens donate them).
    void donateAllGeneral(const QList<FinanceAccount*>& accounts, const QList<Budget*>& budgets, const QList<FinanceObjective*>& objectives,
        const std::optional<QList<FinanceTransaction*>>& transactions = std::nullopt, bool force = false);

    // The whole part of an amount, toward zero, in plain digits; "—" for what is not a finite
    // number within the signed 64-bit range.
    static QString wholeNumber(double value);

    // The store whose movements a donation reads when it is given none (not owned; empty: none).
    void setStore(FinanceContainerProvider* store) { m_store = store; }
    std::optional<Date> lastDonationDate() const { return m_lastDonationDate; }
    const QList<Donation>& donations() const { return m_donations; }

private:
    FinanceSummaries::Spending currentMonthSpending(const FinanceManager& engine, const std::optional<QList<FinanceTransaction*>>& transactions) const;
    void recordBudget(const Budget& budget, const QHash<QString, double>& byCategory, const FinanceSummaries::Spending& spending);
    QList<FinanceTransaction*> resolvedTransactions(const std::optional<QList<FinanceTransaction*>>& transactions) const;
    void record(const QString& intent, Entity entity, const QString& statusLine);

    QList<Donation> m_donations;
    std::optional<Date> m_lastDonationDate;
    FinanceContainerProvider* m_store = nullptr;
};
