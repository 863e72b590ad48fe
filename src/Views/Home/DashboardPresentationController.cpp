/*
 * Holds which sheets, pushes and alerts the home screen presents, as flags, optional
 * configurations and account pointers. The flag setters hand their field and signal to one shared
 * helper; the other setters store the value, emit its signal and then notify the screen.
 * Dismissing goes through these same setters, so each closed sheet is announced just as if it had
 * been closed by itself.
 */
#include "Views/Home/DashboardPresentationController.h"

#include "Views/Home/DashboardState.h"

DashboardPresentationController::DashboardPresentationController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardPresentationController::setShowingBudgets(bool showing)
{
    setPresentationFlag(m_showingBudgets, showing, &DashboardPresentationController::showingBudgetsChanged);
}

void DashboardPresentationController::setShowingCategoryExpenses(bool showing)
{
    setPresentationFlag(m_showingCategoryExpenses, showing, &DashboardPresentationController::showingCategoryExpensesChanged);
}

void DashboardPresentationController::setShowingMonthPicker(bool showing)
{
    setPresentationFlag(m_showingMonthPicker, showing, &DashboardPresentationController::showingMonthPickerChanged);
}

void DashboardPresentationController::setShowingPendingWalletReviewsSheet(bool showing)
{
    setPresentationFlag(m_showingPendingWalletReviewsSheet, showing, &DashboardPresentationController::showingPendingWalletReviewsSheetChanged);
}

void DashboardPresentationController::setShowSimulationSheet(bool showing)
{
    setPresentationFlag(m_showSimulationSheet, showing, &DashboardPresentationController::showSimulationSheetChanged);
}

void DashboardPresentationController::setShowingAddAccount(bool showing)
{
    setPresentationFlag(m_showingAddAccount, showing, &DashboardPresentationController::showingAddAccountChanged);
}

void DashboardPresentationController::setShowingAccountDeleteAlert(bool showing)
{
    setPresentationFlag(m_showingAccountDeleteAlert, showing, &DashboardPresentationController::showingAccountDeleteAlertChanged);
}

void DashboardPresentationController::setShowingHiddenVariables(bool showing)
{
    setPresentationFlag(m_showingHiddenVariables, showing, &DashboardPresentationController::showingHiddenVariablesChanged);
}

void DashboardPresentationController::setShowingCalculationExplanation(bool showing)
{
    setPresentationFlag(m_showingCalculationExplanation, showing, &DashboardPresentationController::showingCalculationExplanationChanged);
}

void DashboardPresentationController::setShowingAlertsModal(bool showing)
{
    setPresentationFlag(m_showingAlertsModal, showing, &DashboardPresentationController::showingAlertsModalChanged);
}

void DashboardPresentationController::setEditorHasUnsavedChanges(bool unsaved)
{
    // Not a sheet itself, this flag decides whether dismissing the sheets may close the editors.
    setPresentationFlag(m_editorHasUnsavedChanges, unsaved, &DashboardPresentationController::editorHasUnsavedChangesChanged);
}

void DashboardPresentationController::setTransactionConfig(std::optional<TransactionConfig> prefill)
{
    // Only empty over empty is ignored. A new prefill always replaces the old one and signals,
    // even with equal contents.
    if (!prefill && !m_transactionConfig)
        return;
    // Each prefill gets a fresh id, so two equal prefills in a row can still be told apart;
    // clearing resets it to the null id. Id and prefill are both in place before the signal, so a
    // listener never sees one without the other.
    m_transactionConfigId = prefill ? QUuid::createUuid() : QUuid();
    m_transactionConfig = std::move(prefill);
    emit transactionConfigChanged();
    notifyScreenPresentation();
}

void DashboardPresentationController::setAccountConfig(const std::optional<AccountConfig>& config)
{
    // Configurations are not compared: closing what is already closed is silent, while setting an
    // equal configuration again signals once more.
    if (!config && !m_accountConfig)
        return;
    m_accountConfig = config;
    emit accountConfigChanged();
    notifyScreenPresentation();
}

void DashboardPresentationController::setObjectiveConfig(const std::optional<ObjectiveConfig>& config)
{
    if (!config && !m_objectiveConfig)
        return;
    m_objectiveConfig = config;
    emit objectiveConfigChanged();
    notifyScreenPresentation();
}

void DashboardPresentationController::setAccountToEdit(FinanceAccount* account)
{
    // Compared by address: choosing the same account again does nothing, and changes inside that
    // account are not announced from here.
    if (m_accountToEdit == account)
        return;
    m_accountToEdit = account;
    emit accountToEditChanged();
    notifyScreenPresentation();
}

void DashboardPresentationController::setAccountForDiscrepancy(FinanceAccount* account)
{
    if (m_accountForDiscrepancy == account)
        return;
    m_accountForDiscrepancy = account;
    emit accountForDiscrepancyChanged();
    notifyScreenPresentation();
}

// Closes the sheets listed here and no others: the budgets, category expenses and wallet review
// flags, the account and objective configurations and the discrepancy account keep their values.
void DashboardPresentationController::dismissSheets()
{
    setShowSimulationSheet(false);
    // An editor with unsaved input survives a link, a widget or an intent.
    if (!m_editorHasUnsavedChanges) {
        // The three editors stand or fall together. With unsaved input and a transaction prefill
        // open, the prefill stays while the alerts and the month picker below still close. The
        // unsaved flag is only read here, so it keeps its value after the call.
        setTransactionConfig(std::nullopt);
        setShowingAddAccount(false);
        setAccountToEdit(nullptr);
    }
    setShowingAlertsModal(false);
    setShowingCalculationExplanation(false);
    setShowingMonthPicker(false);
    setShowingHiddenVariables(false);
    setShowingAccountDeleteAlert(false);
}

#include "moc_DashboardPresentationController.cpp"
