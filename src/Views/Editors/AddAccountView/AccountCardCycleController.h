#pragma once

#include <QString>

#include "Views/Editors/AddAccountView/AccountEditorSection.h"

class FinanceAccount;

// A credit card's cycle: its statement and payment days, their text on the date button, and
// whether the two days are reminded.
class AccountCardCycleController : public AccountEditorSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddAccountViewModel.")
    Q_PROPERTY(int statementDay READ statementDay WRITE setStatementDay NOTIFY statementDayChanged)
    Q_PROPERTY(int paymentDay READ paymentDay WRITE setPaymentDay NOTIFY paymentDayChanged)
    // "15/5".
    Q_PROPERTY(QString cardDatesText READ cardDatesText NOTIFY cardDatesTextChanged)
    Q_PROPERTY(bool notifyStatementAndPayment READ notifyStatementAndPayment WRITE setNotifyStatementAndPayment NOTIFY notifyStatementAndPaymentChanged)

public:
    explicit AccountCardCycleController(AddAccountViewModel& editor);

    // The edited account's cycle (on appearance); a new account starts without reminders.
    void load(const FinanceAccount& account);
    void loadNew();

    int statementDay() const { return m_statementDay; }
    void setStatementDay(int day);
    int paymentDay() const { return m_paymentDay; }
    void setPaymentDay(int day);
    QString cardDatesText() const;
    bool notifyStatementAndPayment() const { return m_notify; }
    void setNotifyStatementAndPayment(bool notify);

signals:
    void statementDayChanged();
    void paymentDayChanged();
    void cardDatesTextChanged();
    void notifyStatementAndPaymentChanged();

private:
    int m_statementDay = 1;
    int m_paymentDay = 15;
    bool m_notify = false;
};
