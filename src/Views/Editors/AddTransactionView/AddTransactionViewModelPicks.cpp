// What the movement editor's pick sheets and conflict alerts write into the form.
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"

#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Editors/AddTransactionView/TransactionEditorChips.h"
#include "Views/Editors/AddTransactionView/TransactionEditorPickers.h"
#include "Views/Editors/EditorPicks.h"

// An id that matches no account leaves the origin and the currency as they were, and the sheet
// closes all the same.
void AddTransactionViewModel::pickOriginAccount(const QString& accountId)
{
    if (FinanceAccount* account = EditorPicks::recordWithId(accounts(), accountId)) {
        selectedAccount = account;
        const FinanceTransaction* edited = m_prefill.transactionToEdit;
        // An edited movement with an original currency, while the form is a transfer, keeps
        // transactionCurrency. Otherwise the currency follows the newly picked account.
        const bool keepsCurrency = edited && edited->originalCurrency && type == TransactionType::transfer;
        if (!keepsCurrency)
            transactionCurrency = currencyOf(account, m_settings.baseCurrencyCode());
    }
    m_pickers->closeSheet(TransactionEditorPickers::Sheet::origin);
}

void AddTransactionViewModel::pickDestinationAccount(const QString& accountId)
{
    FinanceAccount* account = EditorPicks::recordWithId(accounts(), accountId);
    // Picking the origin account as destination is ignored, so the earlier destination stays.
    if (account && account != selectedAccount)
        destinationAccount = account;
    m_pickers->closeSheet(TransactionEditorPickers::Sheet::destination);
}

void AddTransactionViewModel::pickCategory(const QString& categoryId)
{
    if (TransactionCategory* category = EditorPicks::recordWithId(filteredCategories(), categoryId))
        selectedCategory = category;
    m_pickers->closeSheet(TransactionEditorPickers::Sheet::category);
}

void AddTransactionViewModel::categoryEditorSaved(const QString& categoryId)
{
    // Searches the whole store, not filteredCategories, so a saved category is found even when the
    // current filter would leave it out.
    TransactionCategory* saved = EditorPicks::recordWithId(m_context.fetch<TransactionCategory>(), categoryId);
    // This flag tells creating from editing: a new category becomes the selection and closes both
    // sheets, while an edited one only refreshes a selection with the same id.
    if (m_pickers->showingAddCategorySheet()) {
        if (saved) {
            selectedCategory = saved;
            m_pickers->closeSheet(TransactionEditorPickers::Sheet::category);
        }
        m_pickers->closeSheet(TransactionEditorPickers::Sheet::newCategory);
        return;
    }
    if (saved && selectedCategory && selectedCategory->id == saved->id)
        selectedCategory = saved;
    m_pickers->closeSheet(TransactionEditorPickers::Sheet::editCategory);
}

void AddTransactionViewModel::categoryEditorDeleted(const QString& categoryId)
{
    // The deleted mark is tested before the id, so a selected category already marked deleted is
    // dropped whichever id arrives. The id is upper-cased to match the form uuidString gives.
    if (selectedCategory && (selectedCategory->isMarkedDeleted() || Text::uuidString(selectedCategory->id) == categoryId.toUpper()))
        selectedCategory = nullptr;
    m_pickers->closeSheet(TransactionEditorPickers::Sheet::editCategory);
}

void AddTransactionViewModel::switchToRecurring()
{
    m_chips->confirmRecurringConflict();
}

void AddTransactionViewModel::switchToInstallments()
{
    m_chips->confirmInstallmentsConflict();
}
