/*
 * Turns taps in the account, category and currency sheets into changes of the form. Only the open
 * flags, the preset type and the id of the category being edited live here; rows and check marks
 * are rebuilt from the editor on every read. A tap first updates its flags and then calls the
 * editor, through a setter or refresh(), never this object's own refresh().
 */
#include "Views/Editors/AddVariableExpenseView/VariableExpenseSheets.h"

#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "Views/Editors/AddVariableExpenseView/AddVariableExpenseViewModel.h"
#include "Views/Editors/EditorPicks.h"

namespace {

// Shape shared by both lists. The id goes out as text, the form in which a tapped row's id comes
// back to chooseAccount() or chooseCategory().
QVariantMap row(const QUuid& id, const QString& name, const QString& icon, const QString& colorHex, bool checked)
{
    return { { QStringLiteral("id"), Text::uuidString(id) }, { QStringLiteral("name"), name }, { QStringLiteral("icon"), icon },
        { QStringLiteral("colorHex"), colorHex }, { QStringLiteral("checked"), checked } };
}

} // namespace

VariableExpenseSheets::VariableExpenseSheets(AddVariableExpenseViewModel& editor)
    : QObject(&editor)
    , m_editor(editor)
{
    refresh();
}

QVariantList VariableExpenseSheets::accountOptions() const
{
    const FinanceAccount* selected = m_editor.selectedAccount();
    QVariantList out;
    for (const FinanceAccount* a : m_editor.visibleAccounts()) {
        // Matched by id, not by pointer; with no account selected, no row is checked.
        QVariantMap r = row(a->id, a->name, a->icon, a->colorHex, selected && selected->id == a->id);
        r.insert(QStringLiteral("currencyCode"), a->currencyCode);
        out.append(r);
    }
    return out;
}

bool VariableExpenseSheets::noAccountChecked() const
{
    return m_editor.selectedAccount() == nullptr;
}

QVariantList VariableExpenseSheets::categoryOptions() const
{
    const TransactionCategory* selected = m_editor.selectedCategory();
    QVariantList out;
    for (const TransactionCategory* c : m_editor.filteredCategories())
        out.append(row(c->id, c->name, c->icon, c->colorHex, selected && selected->id == c->id));
    return out;
}

bool VariableExpenseSheets::noCategoryChecked() const
{
    return m_editor.selectedCategory() == nullptr;
}

// --- Account sheet ---

void VariableExpenseSheets::openAccountSheet()
{
    m_accountSheet = true;
    m_editor.refresh();
}

void VariableExpenseSheets::chooseNoAccount()
{
    m_accountSheet = false;
    m_editor.setSelectedAccount(nullptr);
}

// The id is looked up among the visible accounts again, so one that has left the list since it was
// drawn closes the sheet and keeps the present selection.
void VariableExpenseSheets::chooseAccount(const QString& accountId)
{
    m_accountSheet = false;
    if (FinanceAccount* account = EditorPicks::recordWithId(m_editor.visibleAccounts(), accountId))
        m_editor.setSelectedAccount(account);
    else
        m_editor.refresh();
}

// --- Category sheet ---

void VariableExpenseSheets::openCategorySheet()
{
    m_categorySheet = true;
    m_editor.setTitleFocused(false);
}

void VariableExpenseSheets::chooseNoCategory()
{
    m_categorySheet = false;
    m_editor.setSelectedCategory(nullptr);
}

void VariableExpenseSheets::chooseCategory(const QString& categoryId)
{
    m_categorySheet = false;
    if (TransactionCategory* category = EditorPicks::recordWithId(m_editor.filteredCategories(), categoryId))
        m_editor.setSelectedCategory(category);
    else
        m_editor.refresh();
}

// The type is copied at this moment as the preset for the new category. The category sheet's flag
// is left alone, so that sheet stays open underneath.
void VariableExpenseSheets::openNewCategory()
{
    m_newCategoryType = m_editor.movementTypeRaw();
    m_addCategorySheet = true;
    m_editor.refresh();
}

void VariableExpenseSheets::editCategory(const QString& categoryId)
{
    // Searches categories of every type, not just the form's. An unknown id leaves the current
    // value in place.
    if (EditorPicks::recordWithId(m_editor.categories(), categoryId))
        m_categoryToEdit = categoryId;
    m_editor.refresh();
}

void VariableExpenseSheets::categoryEditorSaved(const QString& categoryId)
{
    // Looked up among all categories, because the saved one may now have a type that the form's
    // filtered list leaves out.
    TransactionCategory* saved = EditorPicks::recordWithId(m_editor.categories(), categoryId);
    const TransactionCategory* selected = m_editor.selectedCategory();
    // This flag tells a new category from an edited one, so it has to be tested before it is
    // cleared.
    if (m_addCategorySheet) {
        m_addCategorySheet = false;
        // If the id is not found, only the category editor closes; the category sheet and the
        // selection stay.
        if (saved) {
            m_categorySheet = false;
            m_editor.setSelectedCategory(saved);
        }
    } else {
        m_categoryToEdit.clear();
        if (saved && selected && selected->id == saved->id)
            m_editor.setSelectedCategory(saved);
    }
    // Runs after the selection is set, so it also covers a category saved with the other type: on
    // a "Gasto" form, a new "Ingreso" category gives way to the first expense category, or to
    // none.
    m_editor.applyCategoryRule();
    m_editor.refresh();
}

void VariableExpenseSheets::categoryEditorDeleted(const QString& categoryId)
{
    m_categoryToEdit.clear();
    const TransactionCategory* selected = m_editor.selectedCategory();
    // Compares ids instead of looking the record up, as a deleted category could no longer be
    // found in the store.
    if (selected && Text::parseUuid(categoryId) == selected->id)
        m_editor.setSelectedCategory(nullptr);
    else
        m_editor.refresh();
}

void VariableExpenseSheets::closeCategoryEditor()
{
    m_addCategorySheet = false;
    m_categoryToEdit.clear();
    m_editor.refresh();
}

// --- Currency sheet ---

void VariableExpenseSheets::openCurrencyPicker()
{
    m_currencyPicker = true;
    m_editor.refresh();
}

void VariableExpenseSheets::chooseCurrency(const QString& code)
{
    m_currencyPicker = false;
    for (const Currency& c : Currency::allCurrencies()) {
        // Only an exact code from the known list reaches the form; any other closes the picker and
        // keeps the currency.
        if (c.code == code) {
            m_editor.setTransactionCurrency(code);
            return;
        }
    }
    m_editor.refresh();
}

void VariableExpenseSheets::closeSheets()
{
    // The category editor's own state is not touched here; closeCategoryEditor() clears that and
    // in turn leaves the category sheet open.
    m_accountSheet = m_categorySheet = m_currencyPicker = false;
    m_editor.refresh();
}

#include "moc_VariableExpenseSheets.cpp"
