#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Intents/InquirySnippets.h"

class AppSettings;

// The inquiry cards' texts and states, computed once from the values the intent handed over
// (made by the host before the view loads, so every property is constant). Amounts go
// through SnippetFormatters::currency over the given settings and follow the hidden-amounts
// setting. A field shown as it
// came is read from the card itself (`snippet`).

// The money available now: the total and up to four account rows ({name, amountText}).
class AvailableMoneySnippetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the intent host with the intent's result.")
    Q_PROPERTY(QString totalText READ totalText CONSTANT)
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
public:
    static constexpr int maximumRows = 4;
    explicit AvailableMoneySnippetViewModel(const AppSettings& settings, const QVariantMap& values = {}, QObject* parent = nullptr);
    QString totalText() const;
    QVariantList rows() const;

private:
    const AppSettings& m_settings;
    AvailableMoneySnippet m_snippet;
};

// Net worth: the net figure (red below 0) and the assets and debts tiles.
class CurrentBalanceSnippetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the intent host with the intent's result.")
    Q_PROPERTY(QString netText READ netText CONSTANT)
    Q_PROPERTY(bool netIsNegative READ netIsNegative CONSTANT)
    Q_PROPERTY(QString assetsText READ assetsText CONSTANT)
    Q_PROPERTY(QString liabilitiesText READ liabilitiesText CONSTANT)
public:
    explicit CurrentBalanceSnippetViewModel(const AppSettings& settings, const QVariantMap& values = {}, QObject* parent = nullptr);
    QString netText() const;
    bool netIsNegative() const { return m_snippet.netBalance < 0; }
    QString assetsText() const;
    QString liabilitiesText() const;

private:
    const AppSettings& m_settings;
    CurrentBalanceSnippet m_snippet;
};

// A card's payment: settled (nothing due) or to pay, the amount, the deadline line and the total.
class CreditCardDebtSnippetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the intent host with the intent's result.")
    Q_PROPERTY(CreditCardDebtSnippet snippet READ snippet CONSTANT)
    Q_PROPERTY(bool isSettled READ isSettled CONSTANT)
    Q_PROPERTY(QString badgeText READ badgeText CONSTANT)
    Q_PROPERTY(QString paymentText READ paymentText CONSTANT)
    Q_PROPERTY(QString totalText READ totalText CONSTANT)
public:
    explicit CreditCardDebtSnippetViewModel(const AppSettings& settings, const QVariantMap& values = {}, QObject* parent = nullptr);
    // The card's own fields, for the texts shown as they came.
    const CreditCardDebtSnippet& snippet() const { return m_snippet; }
    bool isSettled() const { return m_snippet.paymentDue <= 0; }
    // "Liquidada" or "Por Pagar".
    QString badgeText() const;
    QString paymentText() const;
    // "Total: " and the whole debt.
    QString totalText() const;

private:
    const AppSettings& m_settings;
    CreditCardDebtSnippet m_snippet;
};

// A card's next cut-off: the countdown badge, the date and the day it repeats on.
class CreditCardCutoffSnippetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the intent host with the intent's result.")
    Q_PROPERTY(CreditCardCutoffSnippet snippet READ snippet CONSTANT)
    Q_PROPERTY(QString badgeText READ badgeText CONSTANT)
    Q_PROPERTY(QString footerText READ footerText CONSTANT)
public:
    explicit CreditCardCutoffSnippetViewModel(const AppSettings& settings, const QVariantMap& values = {}, QObject* parent = nullptr);
    // The card's own fields, for the texts shown as they came.
    const CreditCardCutoffSnippet& snippet() const { return m_snippet; }
    // "¡Corte hoy!", "Corta mañana" or "Faltan <n> días".
    QString badgeText() const;
    // "Corta cada día <d> del mes".
    QString footerText() const;

private:
    CreditCardCutoffSnippet m_snippet;
};

// A card's limit: the usage badge ("<percent truncated>% usado"), the bar's share (red above
// 0.7), the line, the available credit and the debt.
class CreditCardLimitSnippetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the intent host with the intent's result.")
    Q_PROPERTY(CreditCardLimitSnippet snippet READ snippet CONSTANT)
    Q_PROPERTY(QString badgeText READ badgeText CONSTANT)
    Q_PROPERTY(double usageRatio READ usageRatio CONSTANT)
    Q_PROPERTY(bool usageIsHigh READ usageIsHigh CONSTANT)
    Q_PROPERTY(QString limitText READ limitText CONSTANT)
    Q_PROPERTY(QString availableText READ availableText CONSTANT)
    Q_PROPERTY(QString usedText READ usedText CONSTANT)
public:
    static constexpr double highUsage = 0.7;
    explicit CreditCardLimitSnippetViewModel(const AppSettings& settings, const QVariantMap& values = {}, QObject* parent = nullptr);
    // The card's own fields, for the texts shown as they came.
    const CreditCardLimitSnippet& snippet() const { return m_snippet; }
    QString badgeText() const;
    double usageRatio() const { return m_snippet.usageRatio(); }
    bool usageIsHigh() const { return usageRatio() > highUsage; }
    QString limitText() const;
    QString availableText() const;
    QString usedText() const;

private:
    const AppSettings& m_settings;
    CreditCardLimitSnippet m_snippet;
};

// A budget this month: on target or exceeded, what is left (or the excess, as a positive
// amount), the spent share of the limit and the spent and limit figures.
class BudgetSnippetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the intent host with the intent's result.")
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    Q_PROPERTY(bool isOverBudget READ isOverBudget CONSTANT)
    Q_PROPERTY(QString badgeText READ badgeText CONSTANT)
    Q_PROPERTY(QString amountLabel READ amountLabel CONSTANT)
    Q_PROPERTY(QString remainingText READ remainingText CONSTANT)
    Q_PROPERTY(double spentRatio READ spentRatio CONSTANT)
    Q_PROPERTY(QString spentText READ spentText CONSTANT)
    Q_PROPERTY(QString limitText READ limitText CONSTANT)
public:
    explicit BudgetSnippetViewModel(const AppSettings& settings, const QVariantMap& values = {}, QObject* parent = nullptr);
    // "Presupuesto: " and the category.
    QString titleText() const;
    bool isOverBudget() const { return m_snippet.isOverBudget(); }
    // "Excedido" or "En Meta".
    QString badgeText() const;
    // "Monto excedido" or "Disponible para gastar".
    QString amountLabel() const;
    QString remainingText() const;
    double spentRatio() const { return m_snippet.spentRatio(); }
    QString spentText() const;
    QString limitText() const;

private:
    const AppSettings& m_settings;
    BudgetSnippet m_snippet;
};

// An objective: the percentage (truncated) or the completed mark, what is missing, the saved
// share and the saved and target figures, all in the objective's currency.
class ObjectiveSnippetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the intent host with the intent's result.")
    Q_PROPERTY(ObjectiveSnippet snippet READ snippet CONSTANT)
    Q_PROPERTY(bool isCompleted READ isCompleted CONSTANT)
    Q_PROPERTY(QString badgeText READ badgeText CONSTANT)
    Q_PROPERTY(QString amountLabel READ amountLabel CONSTANT)
    Q_PROPERTY(QString remainingText READ remainingText CONSTANT)
    Q_PROPERTY(double progressRatio READ progressRatio CONSTANT)
    Q_PROPERTY(QString savedText READ savedText CONSTANT)
    Q_PROPERTY(QString targetText READ targetText CONSTANT)
public:
    explicit ObjectiveSnippetViewModel(const AppSettings& settings, const QVariantMap& values = {}, QObject* parent = nullptr);
    // The card's own fields, for the texts shown as they came.
    const ObjectiveSnippet& snippet() const { return m_snippet; }
    bool isCompleted() const { return m_snippet.isCompleted(); }
    // "¡Completado!" or "<percent>%".
    QString badgeText() const;
    // "¡Meta alcanzada!" or "Falta para tu objetivo".
    QString amountLabel() const;
    QString remainingText() const;
    double progressRatio() const { return m_snippet.progressRatio(); }
    // "Ahorrado: " and the saved amount.
    QString savedText() const;
    // "Meta: " and the target.
    QString targetText() const;

private:
    const AppSettings& m_settings;
    ObjectiveSnippet m_snippet;
};

// A recurring commitment: its frequency badge, the monthly cost, and the due-date and account
// lines when the intent knew them.
class RecurringExpenseSnippetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the intent host with the intent's result.")
    Q_PROPERTY(RecurringExpenseSnippet snippet READ snippet CONSTANT)
    Q_PROPERTY(QString costText READ costText CONSTANT)
    Q_PROPERTY(QString dueDateText READ dueDateText CONSTANT)
    Q_PROPERTY(QString accountText READ accountText CONSTANT)
public:
    explicit RecurringExpenseSnippetViewModel(const AppSettings& settings, const QVariantMap& values = {}, QObject* parent = nullptr);
    // The card's own fields, for the texts shown as they came.
    const RecurringExpenseSnippet& snippet() const { return m_snippet; }
    // The cost and " / mes".
    QString costText() const;
    // "Próximo vencimiento: " and the date; empty without one.
    QString dueDateText() const;
    // "Cobrado a: " and the account; empty without one.
    QString accountText() const;

private:
    const AppSettings& m_settings;
    RecurringExpenseSnippet m_snippet;
};
