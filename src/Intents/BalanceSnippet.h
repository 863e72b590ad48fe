#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include "Platform/Date.h"

// The values of the projected-balance card: the month (carried, not shown), the balance, the
// month's income and expense totals as magnitudes, and their currency. Amounts are formatted
// in the device's locale and never masked.
struct BalanceSnippet {
    Q_GADGET
    Q_PROPERTY(double balance MEMBER balance)
    Q_PROPERTY(double incomes MEMBER incomes)
    Q_PROPERTY(double expenses MEMBER expenses)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
public:
    Date month;
    double balance = 0;
    double incomes = 0;
    double expenses = 0;
    QString currencyCode = QStringLiteral("MXN");

    // incomes / (incomes + expenses) when the sum is above 0, else 0.
    double incomeShare() const;
    QString amountText(double amount) const;
    // One line for a terminal: "Balance Previsto: <balance> · ↑ <incomes> · ↓ <expenses>".
    QString text() const;

    // The card's values by field name, and back (missing fields keep their defaults).
    QVariantMap values() const;
    static BalanceSnippet fromValues(const QVariantMap& values);
    static QString viewName() { return QStringLiteral("BalanceSnippetView"); }
};
