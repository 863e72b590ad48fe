#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Models/AppScreenContext.h"
#include "Platform/Date.h"

// The copy of the user's finances handed to the assistant with one request. Plain values:
// a request keeps its own copy while the store changes underneath. Amounts are as stored, in
// the currency of their record (`currencyCode`; empty means the context's base currency).
struct AITransactionDTO {
    QUuid id;
    QString title;
    std::optional<QString> ticketStoreName;
    double amount = 0; // an instalment purchase's whole price
    QString type; // stored movement type text ("Gasto", "Ingreso", "Transferencia")
    std::optional<QString> categoryName;
    std::optional<QString> accountName; // a transfer's origin
    std::optional<QString> accountTypeRaw; // stored type text of that account
    std::optional<QString> destinationAccountName;
    Date date;
    bool isFixed = false;
    bool isConfirmedOccurrence = false;
    // A live series: fixed, not an occurrence, active, not completed, not ended by today.
    bool isActiveRecurring = false;
    // A transfer, a loan's payment or a payment into a loan or card account: a commitment by
    // what it moves (FinancialRiskAnalysisEngine::isCommitment reads it with the names).
    bool paysCommitment = false;
    std::optional<QString> recurrenceFrequency; // stored frequency text
    std::optional<Date> endDate;
    std::optional<qint64> installments;
    std::optional<double> installmentAmount; // only with 2 or more instalments
    bool needsAccountReview = false;
    bool needsCategoryReview = false;
    QString currencyCode; // the account's currency
};

struct AIAccountDTO {
    AIAccountDTO() = default;
    // Balances, spending and the card's debts are kept rounded to cents (halves away from
    // zero); limits and rates as given.
    AIAccountDTO(QUuid id, QString name, QString type, double balance, double initialBalance, bool isHidden,
        std::optional<double> creditLimit, std::optional<double> debt, std::optional<qint64> statementDay,
        std::optional<qint64> paymentDay, std::optional<double> pagoExigible, std::optional<double> futureInstallmentsDebt,
        std::optional<QString> activeInstallmentsDescription, std::optional<double> annualInterestRate, bool yieldEnabled,
        std::optional<double> yieldRate, std::optional<QString> rewardUnitTypeRaw, std::optional<QString> rewardUnitName,
        std::optional<double> estimatedPointValueInCurrency, double currentPeriodSpent, QString currencyCode = {});

    QUuid id;
    QString name;
    QString type; // stored account type text
    double balance = 0;
    double initialBalance = 0;
    bool isHidden = false;
    std::optional<double> creditLimit;
    std::optional<double> debt; // cards: outstanding debt up to the current month
    std::optional<qint64> statementDay;
    std::optional<qint64> paymentDay;
    std::optional<double> pagoExigible; // cards: the statement that has cut and is still due
    std::optional<double> futureInstallmentsDebt; // cards: debt minus pagoExigible
    double lateAmount = 0; // cards: of the debt, what a payment day gone left unpaid (CardDebt::owedStatement)
    std::optional<Date> lateSince; // cards: the payment day the late amount missed
    std::optional<QString> activeInstallmentsDescription;
    std::optional<double> annualInterestRate; // percent
    bool yieldEnabled = false;
    std::optional<double> yieldRate; // percent per year
    std::optional<QString> rewardUnitTypeRaw; // "Dinero" or "Puntos"
    std::optional<QString> rewardUnitName;
    std::optional<double> estimatedPointValueInCurrency;
    double currentPeriodSpent = 0;
    QString currencyCode;
};

struct AICategoryDTO {
    QString name;
    QString type;
};

struct AIBudgetDTO {
    QString categoryName; // "Desconocida" when the budget has none
    double monthlyLimit = 0;
    double spent = 0;
};

struct AIVariableExpenseDTO {
    QString name;
    double estimatedMonthlyAmount = 0;
    std::optional<QString> categoryName;
};

struct AIInstallmentDTO {
    AIInstallmentDTO() = default;
    // Amounts rounded to cents; without a paid amount it is the instalments up to the current
    // one, without a remaining amount what is left of the total (never below 0).
    AIInstallmentDTO(QUuid id, QString title, double monthlyAmount, double totalAmount, qint64 currentInstallment,
        qint64 totalInstallments, std::optional<double> remainingAmount, std::optional<double> paidAmount,
        std::optional<QString> accountName);

    QUuid id;
    QString title;
    double monthlyAmount = 0;
    double totalAmount = 0;
    qint64 currentInstallment = 0;
    qint64 totalInstallments = 0;
    double remainingAmount = 0;
    double paidAmount = 0;
    std::optional<QString> accountName;
};

struct AIObjectiveDTO {
    QUuid id;
    QString title;
    double targetAmount = 0;
    double currentAmount = 0;
    std::optional<Date> deadline;
    QString currencyCode;
    std::optional<double> lastContributionAmount;
    std::optional<Date> lastContributionDate;
};

// A live series of the person's and the one of its occurrences that waits for a confirmation
// (WaitingOccurrences::waitingDate), as the sentence reader finds it by name.
struct AISeriesDTO {
    QUuid id;
    QString title;
    QString type; // stored movement type text
    std::optional<QString> accountName;
    std::optional<QString> destinationAccountName;
    std::optional<QString> categoryName;
    // The waiting occurrence's date and amount; no date when none waits.
    std::optional<Date> waitingDate;
    double waitingAmount = 0;
    // The currency its amounts are in; empty when neither it nor its account names one.
    QString currencyCode;
};

struct AIContextData {
    QString summaryString;
    QList<AITransactionDTO> transactions;
    QList<AIAccountDTO> accounts;
    QList<AIBudgetDTO> budgets;
    QList<AIVariableExpenseDTO> variableExpenses;
    QList<AIObjectiveDTO> objectives;
    QList<AICategoryDTO> categories;
    QList<AIInstallmentDTO> installments;
    QList<AISeriesDTO> series;
    // What was spent up to today, as the expenses breakdown counts it (FinanceSummaries'
    // spending): one entry per expense occurrence, a series' occurrences and a plan's
    // instalments each once, never the series or the purchase itself, no capture waiting for
    // its review, no day after today. Each carries its movement's fields with the occurrence's
    // date and its amount in the base currency (`currencyCode` empty); an occurrence of a
    // series or plan has `isConfirmedOccurrence` set. Every spending figure reads it.
    QList<AITransactionDTO> spending;
    QString baseCurrencyCode = QStringLiteral("MXN");
    double liquidity = 0;
    double pendingIncomeCash = 0;
    double pendingExpenseCash = 0;
    double balancePrevistoCash = 0;
    double accrualIncome = 0;
    double accrualExpense = 0;
    double accrualNet = 0;
    double patrimonioNeto = 0;
    double totalCreditDebt = 0;
    double averageMonthlyHistoricalBurn = 0;
    double committedMonthlyBurn = 0;
    double totalBudgetedMonthly = 0;
    QStringList activeDashboardAlerts;
    bool includeLongTermInRecurringMonthly = false;
    std::optional<AppScreenContext> screenContext;
};

// The one read-only copy that every tool of a request shares.
using SharedAIContext = std::shared_ptr<const AIContextData>;

// One assistant reply with the texts shown when the user inspects it.
struct AIChatResponse {
    QString text;
    QString modelName;
    QString debugPrompt;
    QString debugSystemPrompt;
    QString debugContext;
    QList<QUuid> referencedTransactionIds;
    QList<QUuid> referencedObjectiveIds;
};
