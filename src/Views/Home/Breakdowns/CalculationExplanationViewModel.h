#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class DashboardState;

// The step-by-step explanation of the projected month-end balance over the home screen's
// cached figures: where today's liquidity came from, what is pending and the result. Inputs
// are fixed at creation; the texts follow amount masking.
class CalculationExplanationViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString startingLiquidityText READ startingLiquidityText NOTIFY contentChanged)
    Q_PROPERTY(QString processedIncomeText READ processedIncomeText NOTIFY contentChanged)
    Q_PROPERTY(QString processedExpenseText READ processedExpenseText NOTIFY contentChanged)
    Q_PROPERTY(QString currentLiquidityText READ currentLiquidityText NOTIFY contentChanged)
    Q_PROPERTY(QString liquiditySentence READ liquiditySentence NOTIFY contentChanged)
    Q_PROPERTY(QString pendingIncomeText READ pendingIncomeText NOTIFY contentChanged)
    Q_PROPERTY(QString pendingExpenseText READ pendingExpenseText NOTIFY contentChanged)
    Q_PROPERTY(bool showsVariableNote READ showsVariableNote CONSTANT)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY contentChanged)
    Q_PROPERTY(QString resultColor READ resultColor CONSTANT)
    Q_PROPERTY(QString formulaText READ formulaText NOTIFY contentChanged)
    Q_PROPERTY(QVariantList clarificationItems READ clarificationItems NOTIFY contentChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY isDismissedChanged)
public:
    struct Inputs {
        double currentLiquidity = 0;
        double pendingIncome = 0;
        double pendingExpense = 0;
        double totalVariableEstimate = 0;
        bool showVariableEstimates = true;
        double balance = 0;
        double totalIncome = 0;
        double totalExpense = 0;
    };
    // The home screen's figures of the displayed period.
    static Inputs inputsFrom(const DashboardState& screen);

    explicit CalculationExplanationViewModel(QObject* parent = nullptr);
    explicit CalculationExplanationViewModel(const Inputs& inputs, QObject* parent = nullptr);

    // Income received and expenses paid so far (at least 0), and the balance they started from.
    double processedIncome() const;
    double processedExpense() const;
    double startingLiquidity() const;

    QString startingLiquidityText() const { return formatCurrency(startingLiquidity()); }
    QString processedIncomeText() const;
    QString processedExpenseText() const;
    QString currentLiquidityText() const { return formatCurrency(m_in.currentLiquidity); }
    QString liquiditySentence() const;
    QString pendingIncomeText() const;
    QString pendingExpenseText() const;
    bool showsVariableNote() const;
    QString balanceText() const { return formatCurrency(m_in.balance); }
    // Green from 0 up, red below; decided on the real balance.
    QString resultColor() const;
    QString formulaText() const;
    // The month totals' clarification rows: icon, title and description.
    QVariantList clarificationItems() const;
    bool isDismissed() const { return m_dismissed; }

    // "Entendido".
    Q_INVOKABLE void dismiss();

signals:
    void contentChanged();
    void isDismissedChanged();

private:
    static QString formatCurrency(double amount);

    Inputs m_in;
    bool m_dismissed = false;
};
