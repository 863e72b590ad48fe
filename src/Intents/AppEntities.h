#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include "Platform/Date.h"

// The app entities that intents take as parameters: copies of a record's values with a
// short status line (`subtitleDetail`), never the records themselves.

struct CreditCardEntity {
    QUuid id;
    QString name;
    std::optional<double> creditLimit;
    std::optional<int> statementDay;
    std::optional<int> paymentDay;
    std::optional<QString> subtitleDetail;
    std::optional<QString> actionTitle;
};

struct BudgetCategoryEntity {
    QUuid id;
    QString name;
    double monthlyLimit = 0;
    std::optional<QString> subtitleDetail;
};

struct FinanceObjectiveEntity {
    QUuid id;
    QString title;
    double targetAmount = 0;
    double currentAmount = 0;
    std::optional<QString> subtitleDetail;
};

// `id` is the 36-character text of the movement's or variable expense's UUID.
struct RecurringExpenseEntity {
    QString id;
    QString name;
    double estimatedMonthlyAmount = 0;
    QString frequencyName;
    std::optional<QString> subtitleDetail;
    std::optional<Date> dueDate;
};
