#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Models/AppScreenContext.h"
#include "Platform/Date.h"

// The copy of the user's finances handed to the assistant with one request. Plain values:
// a request keeps its own copy while the store changes underneath.
struct AITransactionDTO {
    QUuid id;
    QString title;
    std::optional<QString> ticketStoreName;
    double amount = 0;
    QString type; // stored movement type text ("Gasto", "Ingreso", ...)
    std::optional<QString> categoryName;
    std::optional<QString> accountName;
    Date date;
    bool isFixed = false;
    bool isConfirmedOccurrence = false;
    bool isActiveRecurring = false;
    std::optional<QString> recurrenceFrequency; // stored frequency text
    std::optional<Date> endDate;
    bool needsAccountReview = false;
    bool needsCategoryReview = false;
};

struct AIAccountDTO {
    QUuid id;
    QString name;
    QString type; // stored account type text
    double balance = 0;
    bool isHidden = false;
    std::optional<double> creditLimit;
    std::optional<double> debt;
    std::optional<int> statementDay;
    std::optional<int> paymentDay;
    std::optional<double> pagoExigible;
    bool yieldEnabled = false;
    std::optional<double> yieldRate; // percent per year
};

struct AICategoryDTO {
    QString name;
    QString type;
};

struct AIBudgetDTO {
    QString categoryName;
    double monthlyLimit = 0;
    double spent = 0;
};

struct AIVariableExpenseDTO {
    double estimatedMonthlyAmount = 0;
};

struct AIInstallmentDTO {
    QUuid id;
    QString title;
    double monthlyAmount = 0;
    double totalAmount = 0;
    int currentInstallment = 0;
    int totalInstallments = 0;
    double remainingAmount = 0;
    std::optional<QString> accountName;
};

struct AIObjectiveDTO {
    QUuid id;
    QString title;
    double targetAmount = 0;
    double currentAmount = 0;
    std::optional<Date> deadline;
};

struct AIContextData {
    QList<AITransactionDTO> transactions;
    QList<AIAccountDTO> accounts;
    QList<AICategoryDTO> categories;
    QList<AIBudgetDTO> budgets;
    QList<AIVariableExpenseDTO> variableExpenses;
    QList<AIObjectiveDTO> objectives;
    QList<AIInstallmentDTO> installments;
    QString baseCurrencyCode = QStringLiteral("MXN");
    QStringList activeDashboardAlerts;
    bool includeLongTermInRecurringMonthly = false;
    std::optional<AppScreenContext> screenContext;
};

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
