#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QVariantMap>

// The values of the inquiry intents' cards, as the host hands them to the snippet views of
// Cofrelo.Intents (values() and back). `currencyCode` is the code the amounts are drawn in.

struct AvailableMoneySnippet {
    struct Row {
        QString name;
        // The account's balance in its own currency.
        double amount = 0;
        QString currencyCode;
    };
    // In `currencyCode`, the base currency.
    double availableAmount = 0;
    QList<Row> accountBreakdown;
    QString currencyCode;

    static QString viewName() { return QStringLiteral("AvailableMoneySnippetView"); }
    QVariantMap values() const;
    static AvailableMoneySnippet fromValues(const QVariantMap& values);
};

struct CurrentBalanceSnippet {
    double netBalance = 0;
    double totalAssets = 0;
    double totalLiabilities = 0;
    QString currencyCode;

    static QString viewName() { return QStringLiteral("CurrentBalanceSnippetView"); }
    QVariantMap values() const;
    static CurrentBalanceSnippet fromValues(const QVariantMap& values);
};

struct CreditCardDebtSnippet {
    QString cardName;
    double paymentDue = 0;
    double totalDebt = 0;
    QString paymentDeadlineText;
    QString currencyCode = QStringLiteral("MXN");

    static QString viewName() { return QStringLiteral("CreditCardDebtSnippetView"); }
    QVariantMap values() const;
    static CreditCardDebtSnippet fromValues(const QVariantMap& values);
};

struct CreditCardCutoffSnippet {
    QString cardName;
    int statementDay = 1;
    QString nextCutoffDateFormatted;
    int daysRemaining = 0;

    static QString viewName() { return QStringLiteral("CreditCardCutoffSnippetView"); }
    QVariantMap values() const;
    static CreditCardCutoffSnippet fromValues(const QVariantMap& values);
};

struct CreditCardLimitSnippet {
    QString cardName;
    double creditLimit = 0;
    double availableCredit = 0;
    double currentDebt = 0;
    QString currencyCode = QStringLiteral("MXN");

    // Debt over limit in 0 ... 1; 0 without a positive limit.
    double usageRatio() const;
    static QString viewName() { return QStringLiteral("CreditCardLimitSnippetView"); }
    QVariantMap values() const;
    static CreditCardLimitSnippet fromValues(const QVariantMap& values);
};

struct BudgetSnippet {
    QString categoryName;
    double monthlyLimit = 0;
    double spent = 0;
    // Negative when overspent.
    double remaining = 0;
    QString currencyCode;

    // Spent over limit in 0 ... 1; 0 without a positive limit.
    double spentRatio() const;
    bool isOverBudget() const { return spent > monthlyLimit; }
    static QString viewName() { return QStringLiteral("BudgetSnippetView"); }
    QVariantMap values() const;
    static BudgetSnippet fromValues(const QVariantMap& values);
};

struct ObjectiveSnippet {
    QString title;
    double targetAmount = 0;
    double currentAmount = 0;
    double remainingAmount = 0;
    QString currencyCode;

    // Saved over target in 0 ... 1; 0 without a positive target.
    double progressRatio() const;
    bool isCompleted() const { return currentAmount >= targetAmount; }
    static QString viewName() { return QStringLiteral("ObjectiveSnippetView"); }
    QVariantMap values() const;
    // A missing currency reads as "MXN".
    static ObjectiveSnippet fromValues(const QVariantMap& values);
};

struct RecurringExpenseSnippet {
    QString title;
    double monthlyCost = 0;
    QString frequencyName;
    std::optional<QString> accountName;
    std::optional<QString> dueDateFormatted;
    QString currencyCode;

    static QString viewName() { return QStringLiteral("RecurringExpenseSnippetView"); }
    QVariantMap values() const;
    // An empty account or due-date text reads as none.
    static RecurringExpenseSnippet fromValues(const QVariantMap& values);
};
