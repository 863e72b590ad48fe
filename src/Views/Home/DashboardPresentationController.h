#pragma once

#include <optional>

#include "Views/Home/DashboardSection.h"
#include "Views/Home/SheetConfigurations.h"

class FinanceAccount;

// The home screen's sheet, alert and push requests: the editors and their prefills, the account
// editor, the discrepancy check, the simulation, the alerts, the month picker, the calculation
// explanation, the wallet reviews, the hidden estimates, the budgets and the category expenses. Owned by the
// screen (`presentation`); a change reaches the screen's sheets through its presentation signal.
// Two-way flags: a closing sheet writes false back.
class DashboardPresentationController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home screen")
    Q_PROPERTY(bool showingBudgets READ showingBudgets WRITE setShowingBudgets NOTIFY showingBudgetsChanged)
    Q_PROPERTY(bool showingCategoryExpenses READ showingCategoryExpenses WRITE setShowingCategoryExpenses NOTIFY showingCategoryExpensesChanged)
    Q_PROPERTY(bool showingMonthPicker READ showingMonthPicker WRITE setShowingMonthPicker NOTIFY showingMonthPickerChanged)
    Q_PROPERTY(bool showingPendingWalletReviewsSheet READ showingPendingWalletReviewsSheet WRITE setShowingPendingWalletReviewsSheet NOTIFY showingPendingWalletReviewsSheetChanged)
    Q_PROPERTY(bool showSimulationSheet READ showSimulationSheet WRITE setShowSimulationSheet NOTIFY showSimulationSheetChanged)
    Q_PROPERTY(bool showingAddAccount READ showingAddAccount WRITE setShowingAddAccount NOTIFY showingAddAccountChanged)
    Q_PROPERTY(bool showingAccountDeleteAlert READ showingAccountDeleteAlert WRITE setShowingAccountDeleteAlert NOTIFY showingAccountDeleteAlertChanged)
    Q_PROPERTY(bool showingHiddenVariables READ showingHiddenVariables WRITE setShowingHiddenVariables NOTIFY showingHiddenVariablesChanged)
    Q_PROPERTY(bool showingCalculationExplanation READ showingCalculationExplanation WRITE setShowingCalculationExplanation NOTIFY showingCalculationExplanationChanged)
    Q_PROPERTY(bool showingAlertsModal READ showingAlertsModal WRITE setShowingAlertsModal NOTIFY showingAlertsModalChanged)
    // The open movement, account or objective editor holds input not saved yet (its host writes it).
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges WRITE setEditorHasUnsavedChanges NOTIFY editorHasUnsavedChangesChanged)
public:
    explicit DashboardPresentationController(QObject* parent = nullptr);

    // The budgets screen pushed over this one.
    bool showingBudgets() const { return m_showingBudgets; }
    void setShowingBudgets(bool showing);
    bool showingCategoryExpenses() const { return m_showingCategoryExpenses; }
    void setShowingCategoryExpenses(bool showing);
    bool showingMonthPicker() const { return m_showingMonthPicker; }
    void setShowingMonthPicker(bool showing);
    bool showingPendingWalletReviewsSheet() const { return m_showingPendingWalletReviewsSheet; }
    void setShowingPendingWalletReviewsSheet(bool showing);
    bool showSimulationSheet() const { return m_showSimulationSheet; }
    void setShowSimulationSheet(bool showing);
    bool showingAddAccount() const { return m_showingAddAccount; }
    void setShowingAddAccount(bool showing);
    bool showingAccountDeleteAlert() const { return m_showingAccountDeleteAlert; }
    void setShowingAccountDeleteAlert(bool showing);
    bool showingHiddenVariables() const { return m_showingHiddenVariables; }
    void setShowingHiddenVariables(bool showing);
    bool showingCalculationExplanation() const { return m_showingCalculationExplanation; }
    void setShowingCalculationExplanation(bool showing);
    bool showingAlertsModal() const { return m_showingAlertsModal; }
    void setShowingAlertsModal(bool showing);
    // While true a return to the root leaves the open editor in place.
    bool editorHasUnsavedChanges() const { return m_editorHasUnsavedChanges; }
    void setEditorHasUnsavedChanges(bool unsaved);

    // The editors opened with a prefill; a new value presents a new editor.
    const std::optional<TransactionConfig>& transactionConfig() const { return m_transactionConfig; }
    // Made afresh with each movement prefill set.
    QUuid transactionConfigId() const { return m_transactionConfigId; }
    void setTransactionConfig(std::optional<TransactionConfig> prefill);
    const std::optional<AccountConfig>& accountConfig() const { return m_accountConfig; }
    void setAccountConfig(const std::optional<AccountConfig>& config);
    const std::optional<ObjectiveConfig>& objectiveConfig() const { return m_objectiveConfig; }
    void setObjectiveConfig(const std::optional<ObjectiveConfig>& config);
    FinanceAccount* accountToEdit() const { return m_accountToEdit; }
    void setAccountToEdit(FinanceAccount* account);
    FinanceAccount* accountForDiscrepancy() const { return m_accountForDiscrepancy; }
    void setAccountForDiscrepancy(FinanceAccount* account);

    // The return to the root: every request closes, except the editors while one holds unsaved
    // input, the pushed category expenses (the screen's reset closes them) and the wallet reviews.
    void dismissSheets();

signals:
    void showingBudgetsChanged();
    void showingCategoryExpensesChanged();
    void showingMonthPickerChanged();
    void showingPendingWalletReviewsSheetChanged();
    void showSimulationSheetChanged();
    void showingAddAccountChanged();
    void showingAccountDeleteAlertChanged();
    void showingHiddenVariablesChanged();
    void showingCalculationExplanationChanged();
    void showingAlertsModalChanged();
    void editorHasUnsavedChangesChanged();
    void transactionConfigChanged();
    void accountConfigChanged();
    void objectiveConfigChanged();
    void accountToEditChanged();
    void accountForDiscrepancyChanged();

private:
    void screenAttached(DashboardState*) override {}

    bool m_showingBudgets = false;
    bool m_showingCategoryExpenses = false;
    bool m_showingMonthPicker = false;
    bool m_showingPendingWalletReviewsSheet = false;
    bool m_showSimulationSheet = false;
    bool m_showingAddAccount = false;
    bool m_showingAccountDeleteAlert = false;
    bool m_showingHiddenVariables = false;
    bool m_showingCalculationExplanation = false;
    bool m_showingAlertsModal = false;
    bool m_editorHasUnsavedChanges = false;
    std::optional<TransactionConfig> m_transactionConfig;
    QUuid m_transactionConfigId;
    std::optional<AccountConfig> m_accountConfig;
    std::optional<ObjectiveConfig> m_objectiveConfig;
    FinanceAccount* m_accountToEdit = nullptr;
    FinanceAccount* m_accountForDiscrepancy = nullptr;
};
