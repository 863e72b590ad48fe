#pragma once

#include <QString>

#include "Views/Finance/FinanceDashboardView/DashboardSection.h"

// The home screen's header: the basis switch, the period line (which opens the month picker
// in the commitments basis) and the headline figure. Values are read from the screen's state
// once per change of it; each property signals only when its own value changed.
class DashboardHeaderController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString basis READ basis WRITE setBasis NOTIFY basisChanged)
    Q_PROPERTY(bool isAccrual READ isAccrual NOTIFY isAccrualChanged)
    Q_PROPERTY(QString currentPeriodDateString READ currentPeriodDateString NOTIFY currentPeriodDateStringChanged)
    Q_PROPERTY(QString mainHeaderTitle READ mainHeaderTitle NOTIFY mainHeaderTitleChanged)
    Q_PROPERTY(QString mainHeaderAmountText READ mainHeaderAmountText NOTIFY mainHeaderAmountTextChanged)
public:
    explicit DashboardHeaderController(QObject* parent = nullptr);

    QString basis() const { return m_basis; }
    void setBasis(const QString& raw);
    bool isAccrual() const { return m_isAccrual; }
    QString currentPeriodDateString() const { return m_period; }
    QString mainHeaderTitle() const { return m_title; }
    QString mainHeaderAmountText() const { return m_amount; }

    // The period line was tapped: the month picker opens on the shown month (commitments only).
    Q_INVOKABLE void openMonthPicker();

signals:
    void basisChanged();
    void isAccrualChanged();
    void currentPeriodDateStringChanged();
    void mainHeaderTitleChanged();
    void mainHeaderAmountTextChanged();

private:
    void screenAttached(FinanceDashboardViewModel* screen) override;
    void refresh();

    QString m_basis = QStringLiteral("Caja");
    bool m_isAccrual = false;
    QString m_period;
    QString m_title;
    QString m_amount;
};
