/*
 * Declares one value type per inquiry card, each a Q_GADGET whose properties mirror its fields, so
 * that generic code can read and fill it by name. A card is filled by its maker, turned into a map
 * with values(), and rebuilt with fromValues(); viewName() gives the name of the view that goes
 * with it. A field without a Q_PROPERTY needs its own lines in both conversions, or it is lost on
 * the way. Ratios and yes/no answers are computed from the fields when asked and are not put in
 * the map.
 */
#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The values of the inquiry intents' cards, as the host hands them to the snippet views of
// Cofrelo.Intents (values() and back, by the properties each card declares; see
// SnippetValues). `currencyCode` is the code the amounts are drawn in.

// One account of the money available now.
struct AvailableMoneyRow {
    // Q_GADGET gives the struct a meta-object without making it a QObject, so it can still be
    // copied and kept in a QList. The macro leaves the access private, which is why `public:`
    // follows the properties.
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
public:
    QString name;
    // The account's balance in its own currency.
    double amount = 0;
    QString currencyCode;
};

// `accountBreakdown` is the one field here without a property; values() and fromValues() carry it
// by hand.
struct AvailableMoneySnippet {
    Q_GADGET
    Q_PROPERTY(double availableAmount MEMBER availableAmount)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
public:
    using Row = AvailableMoneyRow;
    // In `currencyCode`, the base currency.
    double availableAmount = 0;
    // Rows may differ in currency, so their amounts cannot simply be added up to check
    // `availableAmount`.
    QList<Row> accountBreakdown;
    QString currencyCode;

    static QString viewName() { return QStringLiteral("AvailableMoneySnippetView"); }
    QVariantMap values() const;
    static AvailableMoneySnippet fromValues(const QVariantMap& values);
};

// The three amounts are stored separately and nothing here derives the net from the other two, so
// whoever fills the card must keep them in agreement.
struct CurrentBalanceSnippet {
    Q_GADGET
    Q_PROPERTY(double netBalance MEMBER netBalance)
    Q_PROPERTY(double totalAssets MEMBER totalAssets)
    Q_PROPERTY(double totalLiabilities MEMBER totalLiabilities)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
public:
    double netBalance = 0;
    double totalAssets = 0;
    double totalLiabilities = 0;
    QString currencyCode;

    static QString viewName() { return QStringLiteral("CurrentBalanceSnippetView"); }
    QVariantMap values() const;
    static CurrentBalanceSnippet fromValues(const QVariantMap& values);
};

struct CreditCardDebtSnippet {
    Q_GADGET
    Q_PROPERTY(QString cardName MEMBER cardName)
    Q_PROPERTY(double paymentDue MEMBER paymentDue)
    Q_PROPERTY(double totalDebt MEMBER totalDebt)
    Q_PROPERTY(QString paymentDeadlineText MEMBER paymentDeadlineText)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
public:
    QString cardName;
    double paymentDue = 0;
    double totalDebt = 0;
    // A finished text and not a date, so it can be shown but not compared or reformatted.
    QString paymentDeadlineText;
    // The default holds for a card built without a code. Unlike ObjectiveSnippet, fromValues()
    // here does not go on to replace an empty code.
    QString currencyCode = QStringLiteral("MXN");

    static QString viewName() { return QStringLiteral("CreditCardDebtSnippetView"); }
    QVariantMap values() const;
    static CreditCardDebtSnippet fromValues(const QVariantMap& values);
};

// Carries no amounts, hence no currency code.
struct CreditCardCutoffSnippet {
    Q_GADGET
    Q_PROPERTY(QString cardName MEMBER cardName)
    Q_PROPERTY(int statementDay MEMBER statementDay)
    Q_PROPERTY(QString nextCutoffDateFormatted MEMBER nextCutoffDateFormatted)
    Q_PROPERTY(int daysRemaining MEMBER daysRemaining)
public:
    QString cardName;
    // Starts at 1 because a day of the month has no 0.
    int statementDay = 1;
    QString nextCutoffDateFormatted;
    int daysRemaining = 0;

    static QString viewName() { return QStringLiteral("CreditCardCutoffSnippetView"); }
    QVariantMap values() const;
    static CreditCardCutoffSnippet fromValues(const QVariantMap& values);
};

// `availableCredit` is stored as given; usageRatio() looks only at the debt and the limit. A debt
// of 2,500 on a limit of 10,000 gives 0.25, and one of 12,000 gives 1.
struct CreditCardLimitSnippet {
    Q_GADGET
    Q_PROPERTY(QString cardName MEMBER cardName)
    Q_PROPERTY(double creditLimit MEMBER creditLimit)
    Q_PROPERTY(double availableCredit MEMBER availableCredit)
    Q_PROPERTY(double currentDebt MEMBER currentDebt)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
public:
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
    Q_GADGET
    Q_PROPERTY(QString categoryName MEMBER categoryName)
    Q_PROPERTY(double monthlyLimit MEMBER monthlyLimit)
    Q_PROPERTY(double spent MEMBER spent)
    Q_PROPERTY(double remaining MEMBER remaining)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
public:
    QString categoryName;
    double monthlyLimit = 0;
    double spent = 0;
    // Negative when overspent.
    double remaining = 0;
    QString currencyCode;

    // Spent over limit in 0 ... 1; 0 without a positive limit.
    double spentRatio() const;
    // Compares the raw amounts because spentRatio() stops at 1 and cannot tell a budget just used
    // up from one exceeded. With a limit of 1,000, spending 1,000 and 1,200 both give a ratio of
    // 1, but only 1,200 is over. With a limit of 0, spending 50 is over while the ratio is 0.
    bool isOverBudget() const { return spent > monthlyLimit; }
    static QString viewName() { return QStringLiteral("BudgetSnippetView"); }
    QVariantMap values() const;
    static BudgetSnippet fromValues(const QVariantMap& values);
};

struct ObjectiveSnippet {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(double targetAmount MEMBER targetAmount)
    Q_PROPERTY(double currentAmount MEMBER currentAmount)
    Q_PROPERTY(double remainingAmount MEMBER remainingAmount)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
public:
    QString title;
    double targetAmount = 0;
    double currentAmount = 0;
    double remainingAmount = 0;
    QString currencyCode;

    // Saved over target in 0 ... 1; 0 without a positive target.
    double progressRatio() const;
    // Reaching the target exactly counts as completed. A target of 0 with nothing saved is also
    // completed, although progressRatio() is then 0, so the two must not be derived from each
    // other.
    bool isCompleted() const { return currentAmount >= targetAmount; }
    static QString viewName() { return QStringLiteral("ObjectiveSnippetView"); }
    QVariantMap values() const;
    // A missing currency reads as "MXN".
    static ObjectiveSnippet fromValues(const QVariantMap& values);
};

// The account name and due date are std::optional and have no Q_PROPERTY, so a new optional field
// needs matching lines in values() and fromValues().
struct RecurringExpenseSnippet {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(double monthlyCost MEMBER monthlyCost)
    Q_PROPERTY(QString frequencyName MEMBER frequencyName)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
public:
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
