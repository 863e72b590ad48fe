#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QString>

#include "Engine/FinanceModels.h"
#include "Models/AppScreenContext.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class Budget;
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;
class TransactionCategory;

// The engine figures the context text quotes for single accounts.
class FinanceFigures {
public:
    virtual ~FinanceFigures() = default;
    // The account's balance at `upTo`, confirmed movements only.
    virtual double balance(const FinanceAccount& account, Date upTo) const = 0;
    // The card's accumulated debt up to `upTo` on the cash basis; never negative.
    virtual double creditCardDebt(const FinanceAccount& card, Date upTo) const = 0;
    // What the card asks to be paid now and what of it is late (CardDebt::owedStatement()).
    virtual OwedCardStatement owedStatement(const FinanceAccount& card) const = 0;
};

class FinanceManager;

// The figures from the engine over one list of movements; balances are read for all accounts
// at once, on first use.
class EngineFinanceFigures : public FinanceFigures {
public:
    EngineFinanceFigures(const FinanceManager& engine, const QList<FinanceTransaction*>& transactions,
        const QList<FinanceAccount*>& accounts);
    double balance(const FinanceAccount& account, Date upTo) const override;
    double creditCardDebt(const FinanceAccount& card, Date upTo) const override;
    OwedCardStatement owedStatement(const FinanceAccount& card) const override;

private:
    const FinanceManager& m_engine;
    QList<FinanceTransaction*> m_transactions;
    QList<FinanceAccount*> m_accounts;
    mutable std::optional<Date> m_balancesDate;
    mutable QHash<const FinanceAccount*, double> m_balances;
};

// Everything the text describes: the records as given and the dashboard figures of the
// current month, in the base currency.
struct FinancialContextInput {
    QList<FinanceTransaction*> allTransactions;
    QList<VirtualTransaction> virtualTransactions;
    QList<FinanceAccount*> accounts;
    QList<TransactionCategory*> categories;
    QList<Budget*> budgets;
    QList<FinanceObjective*> objectives;
    double liquidity = 0;
    double pendingIncome = 0;
    double pendingExpense = 0;
    double balancePrevisto = 0;
    double accrualIncome = 0;
    double accrualExpense = 0;
    double accrualNet = 0;
    double patrimonioNeto = 0;
    QString baseCurrencyCode = QStringLiteral("MXN");
    std::optional<AppScreenContext> screenContext;
    // Converts an amount between currencies for sums across accounts (the caller's exchange
    // rates).
    std::function<double(double, const QString&, const QString&)> convert;
};

// The Spanish plain text that describes the user's finances to a language model. Never
// masked by the privacy setting; each amount is written in its own account's currency and
// sums across accounts in the base currency.
QString generateFinancialContextString(const FinancialContextInput& input, const FinanceFigures& figures);
// How the assistant's texts say a card payment with a late part (`due` and `late` already
// written in the card's currency): what is due, what of it is late since which payment day,
// and that it already bears interest.
QString latePaymentText(const QString& due, const QString& late, Date since);

// Lower-case hexadecimal SHA-256 of the text's UTF-8 bytes: a conversation receives a new
// context message when this differs from its last one.
QString financialContextDigest(const QString& text);
