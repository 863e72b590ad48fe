/*
 * Holds a card's statement day, payment day and notification switch, filled by load or loadNew and
 * changed by setters that report through formChanged.
 */
#include "Views/Editors/AddAccountView/AccountCardCycleController.h"

#include "Models/FinanceAccount.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"

AccountCardCycleController::AccountCardCycleController(AddAccountViewModel& editor)
    : AccountEditorSection(editor)
{
}

void AccountCardCycleController::load(const FinanceAccount& a)
{
    // An account without stored days gets 1 for the statement and 15 for the payment.
    m_statementDay = a.statementDay.value_or(1);
    m_paymentDay = a.paymentDay.value_or(15);
    m_notify = a.notifyStatementAndPayment;
}

void AccountCardCycleController::loadNew()
{
    // Only the switch is reset; both days keep the values they already hold.
    m_notify = false;
}

void AccountCardCycleController::setStatementDay(int day)
{
    m_statementDay = day;
    formChanged();
}

void AccountCardCycleController::setPaymentDay(int day)
{
    m_paymentDay = day;
    formChanged();
}

QString AccountCardCycleController::cardDatesText() const { return AccountEditorLayout::cardDatesText(m_statementDay, m_paymentDay); }

void AccountCardCycleController::setNotifyStatementAndPayment(bool notify)
{
    m_notify = notify;
    formChanged();
}

#include "moc_AccountCardCycleController.cpp"
