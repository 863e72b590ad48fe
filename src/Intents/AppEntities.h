#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include "Platform/Date.h"

// How the intent host shows one entity: a title, an optional subtitle and an optional
// symbol name.
struct EntityDisplayRepresentation {
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> image;
    bool operator==(const EntityDisplayRepresentation&) const = default;
};

// The app entities that intents take as parameters: copies of a record's values with a
// short status line (`subtitleDetail`), never the records themselves. Amounts in their texts
// are whole numbers after a fixed "$", whatever the currency.

struct CreditCardEntity {
    QUuid id;
    QString name;
    std::optional<double> creditLimit;
    std::optional<int> statementDay;
    std::optional<int> paymentDay;
    std::optional<QString> subtitleDetail;
    std::optional<QString> actionTitle;

    static QString typeDisplayName() { return QStringLiteral("Tarjeta de Crédito"); }
    // The action title when set (even empty), else the name; the status line when set and
    // not empty, else the limit and cut-off day.
    EntityDisplayRepresentation displayRepresentation() const;
    bool operator==(const CreditCardEntity&) const = default;
};

struct BudgetCategoryEntity {
    QUuid id;
    QString name;
    double monthlyLimit = 0;
    std::optional<QString> subtitleDetail;

    static QString typeDisplayName() { return QStringLiteral("Presupuesto por Categoría"); }
    // The status line when set (even empty), else "Límite: $<limit>/mes".
    EntityDisplayRepresentation displayRepresentation() const;
    bool operator==(const BudgetCategoryEntity&) const = default;
};

struct FinanceObjectiveEntity {
    QUuid id;
    QString title;
    double targetAmount = 0;
    double currentAmount = 0;
    std::optional<QString> subtitleDetail;

    static QString typeDisplayName() { return QStringLiteral("Objetivo de Ahorro"); }
    // The status line when set, else "Faltan $<remaining> • Meta: $<target>".
    EntityDisplayRepresentation displayRepresentation() const;
    bool operator==(const FinanceObjectiveEntity&) const = default;
};

// `id` is the 36-character text of the movement's or variable expense's UUID.
struct RecurringExpenseEntity {
    QString id;
    QString name;
    double estimatedMonthlyAmount = 0;
    QString frequencyName;
    std::optional<QString> subtitleDetail;
    std::optional<Date> dueDate;

    static QString typeDisplayName() { return QStringLiteral("Gasto Recurrente"); }
    // The status line when set and not empty, else the due date and amount, else the amount
    // per month and the frequency.
    EntityDisplayRepresentation displayRepresentation() const;
    bool operator==(const RecurringExpenseEntity&) const = default;
};
