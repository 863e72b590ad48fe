/*
 * Declares a read-only set of header properties for QML, with no data members behind them: the
 * getters compute from the attached screen and the signals tell bindings when to read again. The
 * screen arrives through `screenAttached`, which wires its signals to this object's and announces
 * the values once straight away. One private method announces the figures together, and the
 * period's slide direction is signalled apart.
 */
#pragma once

#include <QString>

#include "Views/Home/DashboardSection.h"

// The header's figures, texts and flags, derived from the screen's engine figures and period
// (`DashboardDerived`) on every read. Owned by the screen (`headerFigures`); each value's signal
// fires when the recompute applies new figures (the period's slide direction: when the period
// moves).
class DashboardHeaderFiguresController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home screen")
    Q_PROPERTY(QString mainHeaderTitle READ mainHeaderTitle NOTIFY mainHeaderTitleChanged)
    Q_PROPERTY(double mainHeaderAmount READ mainHeaderAmount NOTIFY mainHeaderAmountChanged)
    Q_PROPERTY(QString mainHeaderAmountText READ mainHeaderAmountText NOTIFY mainHeaderAmountTextChanged)
    Q_PROPERTY(double balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(double projectedPatrimonio READ projectedPatrimonio NOTIFY projectedPatrimonioChanged)
    Q_PROPERTY(double libreDeDeudaAmount READ libreDeDeudaAmount NOTIFY libreDeDeudaAmountChanged)
    Q_PROPERTY(double deudaAcumuladaTDCs READ deudaAcumuladaTDCs NOTIFY deudaAcumuladaTDCsChanged)
    Q_PROPERTY(int targetMonthCompare READ targetMonthCompare NOTIFY targetMonthCompareChanged)
    Q_PROPERTY(QString currentPeriodDateString READ currentPeriodDateString NOTIFY currentPeriodDateStringChanged)
    Q_PROPERTY(QString abbreviatedPeriodDateString READ abbreviatedPeriodDateString NOTIFY abbreviatedPeriodDateStringChanged)
    Q_PROPERTY(QString compactPeriodDateString READ compactPeriodDateString NOTIFY compactPeriodDateStringChanged)
    Q_PROPERTY(bool periodSlidesForward READ periodSlidesForward NOTIFY periodSlidesForwardChanged)
    Q_PROPERTY(bool hasAnyCreditCard READ hasAnyCreditCard NOTIFY hasAnyCreditCardChanged)
    Q_PROPERTY(bool hasActiveCreditCardWithDebt READ hasActiveCreditCardWithDebt NOTIFY hasActiveCreditCardWithDebtChanged)
    Q_PROPERTY(bool hasAnyCreditCardOverLimit READ hasAnyCreditCardOverLimit NOTIFY hasAnyCreditCardOverLimitChanged)
    Q_PROPERTY(bool hasAnyCreditCardHighUtilization READ hasAnyCreditCardHighUtilization NOTIFY hasAnyCreditCardHighUtilizationChanged)
    Q_PROPERTY(bool hasPeriodCreditPaymentShortfall READ hasPeriodCreditPaymentShortfall NOTIFY hasPeriodCreditPaymentShortfallChanged)
    Q_PROPERTY(bool hasEverRegisteredIncome READ hasEverRegisteredIncome NOTIFY hasEverRegisteredIncomeChanged)
    Q_PROPERTY(bool isUserInInitialSetupOrMissingIncome READ isUserInInitialSetupOrMissingIncome NOTIFY isUserInInitialSetupOrMissingIncomeChanged)
    Q_PROPERTY(bool hasPendingTransactions READ hasPendingTransactions NOTIFY hasPendingTransactionsChanged)
public:
    // Attaches no screen by itself; until one is attached the getters answer with defaults such as
    // 0, false or a null text.
    explicit DashboardHeaderFiguresController(QObject* parent = nullptr);

    // The getters are const and keep no result, so two reads around a recompute may differ. Values
    // that must agree with each other should be read together after the signals.
    QString mainHeaderTitle() const;
    double mainHeaderAmount() const;
    // The ready-made text that goes with `mainHeaderAmount`. Both are derived separately, so
    // neither is parsed from or built on the other here.
    QString mainHeaderAmountText() const;
    double balance() const;
    double projectedPatrimonio() const;
    double libreDeDeudaAmount() const;
    double deudaAcumuladaTDCs() const;
    // A `ComparisonResult` cast to int, so QML code comparing it depends on that enum's numeric
    // values.
    int targetMonthCompare() const;
    QString currentPeriodDateString() const;
    QString abbreviatedPeriodDateString() const;
    QString compactPeriodDateString() const;
    // Follows the direction of the last month transition and not the figures, hence its separate
    // notification.
    bool periodSlidesForward() const;
    // The flags from here on are false without a screen, so a false answer does not prove that the
    // figures have been worked out.
    bool hasAnyCreditCard() const;
    bool hasActiveCreditCardWithDebt() const;
    bool hasAnyCreditCardOverLimit() const;
    bool hasAnyCreditCardHighUtilization() const;
    bool hasPeriodCreditPaymentShortfall() const;
    bool hasEverRegisteredIncome() const;
    bool isUserInInitialSetupOrMissingIncome() const;
    // Unlike the flags above, this one is answered by the screen rather than by
    // `DashboardDerived`.
    bool hasPendingTransactions() const;

signals:
    // A signal here means the value may have changed, not that it has: no previous value is stored
    // to compare with.
    void mainHeaderTitleChanged();
    void mainHeaderAmountChanged();
    void mainHeaderAmountTextChanged();
    void balanceChanged();
    void projectedPatrimonioChanged();
    void libreDeDeudaAmountChanged();
    void deudaAcumuladaTDCsChanged();
    void targetMonthCompareChanged();
    void currentPeriodDateStringChanged();
    void abbreviatedPeriodDateStringChanged();
    void compactPeriodDateStringChanged();
    // Sent when the period moves and when a screen is attached. It is the one signal in this list
    // that new figures do not trigger.
    void periodSlidesForwardChanged();
    void hasAnyCreditCardChanged();
    void hasActiveCreditCardWithDebtChanged();
    void hasAnyCreditCardOverLimitChanged();
    void hasAnyCreditCardHighUtilizationChanged();
    void hasPeriodCreditPaymentShortfallChanged();
    void hasEverRegisteredIncomeChanged();
    void isUserInInitialSetupOrMissingIncomeChanged();
    void hasPendingTransactionsChanged();

private:
    // Runs with a null pointer as well, in which case nothing is connected but the signals still
    // go out.
    void screenAttached(DashboardState* screen) override;
    // The figures moved: every derived value may have changed.
    void figuresMoved();
};
