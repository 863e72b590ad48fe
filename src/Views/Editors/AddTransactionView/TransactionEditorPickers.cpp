/*
 * Turns the movement editor's form into what its pills, chips and selection sheets show, and
 * remembers which sheet is open. The form itself stays in m_editor: the getters read it afresh,
 * and a pick is written back through it, so there is no second copy to keep in step. Opening or
 * closing a sheet changes a flag here and then calls notify(), which raises the editor's
 * formChanged; the constructor ties that signal to changed, on which the properties are read
 * again. The option lists are rebuilt at each read, and a tapped row number is looked up in a
 * fresh list.
 */
#include "Views/Editors/AddTransactionView/TransactionEditorPickers.h"

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Text.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

QVariantMap chip(const QString& name, const QString& icon, const QString& colorHex)
{
    return { { QStringLiteral("name"), name }, { QStringLiteral("icon"), icon }, { QStringLiteral("colorHex"), colorHex } };
}

// Needs a non-null account; the callers test the pointer or take it from the editor's list.
QVariantMap accountChip(const FinanceAccount* a)
{
    return chip(a->name, a->icon, a->colorHex);
}

QVariantMap accountRow(const FinanceAccount* a)
{
    // Starts from the pill's map, so an account looks the same in the list as when chosen. The id
    // goes in as text because chooseAccount and chooseDestination read it back as a string.
    QVariantMap row = accountChip(a);
    row.insert(QStringLiteral("id"), Text::uuidString(a->id));
    row.insert(QStringLiteral("currencyCode"), a->currencyCode);
    return row;
}

} // namespace

TransactionEditorPickers::TransactionEditorPickers(AddTransactionViewModel& editor)
    : QObject(&editor)
    , m_editor(editor)
{
    // The editor is both QObject parent and signal source, so m_editor stays valid for as long as
    // this object is its child.
    connect(&editor, &AddTransactionViewModel::formChanged, this, &TransactionEditorPickers::changed);
    // Rates that arrive while the editor is open change its conversion line.
    ServicesLookup::followRates(*this, [this] { emit changed(); });
}

void TransactionEditorPickers::notify()
{
    // Raised on the editor and not as changed() directly: the connection made in the constructor
    // brings it back here, and other listeners of the form hear of the sheet flags too.
    emit m_editor.formChanged();
}

// --- Chosen records ---

QVariantMap TransactionEditorPickers::originPill() const
{
    if (const FinanceAccount* a = m_editor.selectedAccount)
        return accountChip(a);
    // With no account chosen the pill takes the app's theme colour, while the empty destination
    // pill has a fixed one.
    return chip(loc("Seleccionar cuenta"), QStringLiteral("creditcard.fill"), m_editor.settings().appThemeColor());
}

QVariantMap TransactionEditorPickers::destinationPill() const
{
    if (const FinanceAccount* a = m_editor.destinationAccount)
        return accountChip(a);
    return chip(loc("Destino"), QStringLiteral("arrow.down.right.circle.fill"), QStringLiteral("#007AFF"));
}

bool TransactionEditorPickers::showsCategoryChip() const
{
    return m_editor.type != TransactionType::transfer;
}

QVariantMap TransactionEditorPickers::categoryChip() const
{
    if (const TransactionCategory* c = m_editor.selectedCategory)
        return chip(c->name, c->icon, c->colorHex);
    return chip(loc("Categoría"), QStringLiteral("tray.fill"), QStringLiteral("#FF9F0A"));
}

// --- Amount and currency ---

QString TransactionEditorPickers::currencySymbol() const
{
    return TransactionEditorTexts::currencySymbol(m_editor.transactionCurrency);
}

bool TransactionEditorPickers::currencyChipEnabled() const
{
    // An expense or income can be typed in another currency at any time; a transfer only when its
    // two accounts differ in currency.
    return m_editor.type != TransactionType::transfer || m_editor.isCrossCurrencyTransfer();
}

QString TransactionEditorPickers::amountSign() const
{
    if (m_editor.type == TransactionType::expense)
        return QStringLiteral("-");
    // A transfer gets an empty sign, since it is neither spending nor income.
    return m_editor.type == TransactionType::income ? QStringLiteral("+") : QString();
}

QString TransactionEditorPickers::amountText() const
{
    // The zero is for display only; amountString itself stays empty.
    return m_editor.amountString.isEmpty() ? QStringLiteral("0") : m_editor.amountString;
}

bool TransactionEditorPickers::showsConversionLine() const
{
    return m_editor.isCrossCurrencyTransfer() || m_editor.isForeignAmount();
}

QString TransactionEditorPickers::conversionText() const
{
    if (!showsConversionLine())
        return {};
    // A transfer's origin into its destination, else the typed currency into the account's.
    const bool transfer = m_editor.isCrossCurrencyTransfer();
    // The accounts are dereferenced without a test here, so the early return above is what
    // protects these two lines. Any change to showsConversionLine() must keep that true.
    const QString from = transfer ? m_editor.selectedAccount->currencyCode : m_editor.transactionCurrency;
    const QString to = transfer ? m_editor.destinationAccount->currencyCode : m_editor.selectedAccount->currencyCode;
    // A kept rate is asked for only outside transfers. When there is one, the line shows that
    // figure and no approximation note; otherwise the current table is used with the movement's
    // date, and the note may follow.
    if (const std::optional<double> kept = transfer ? std::nullopt : m_editor.keptRate())
        return TransactionEditorTexts::conversionLine(from, to, kept);
    return TransactionEditorTexts::conversionLine(ServicesLookup::exchangeRates(this), from, to, m_editor.date);
}

// --- Sheets ---

QVariantList TransactionEditorPickers::accountOptions() const
{
    // A transfer's destination is never offered as its origin.
    const bool transfer = m_editor.type == TransactionType::transfer;
    QVariantList out;
    // Compared by id, not by pointer. With no destination yet, or outside a transfer, the whole
    // list is offered.
    for (const FinanceAccount* a : m_editor.accounts())
        if (!transfer || !m_editor.destinationAccount || a->id != m_editor.destinationAccount->id)
            out.append(accountRow(a));
    return out;
}

QVariantList TransactionEditorPickers::destinationOptions() const
{
    QVariantList out;
    // The origin is left out whatever the movement's type, so the two ends of a transfer cannot be
    // picked as the same account from this list.
    for (const FinanceAccount* a : m_editor.accounts())
        if (!m_editor.selectedAccount || a->id != m_editor.selectedAccount->id)
            out.append(accountRow(a));
    return out;
}

QVariantList TransactionEditorPickers::categoryOptions() const
{
    QVariantList out;
    for (const TransactionCategory* c : m_editor.filteredCategories()) {
        QVariantMap row = chip(c->name, c->icon, c->colorHex);
        // Category rows carry an id like account rows, but no currencyCode.
        row.insert(QStringLiteral("id"), Text::uuidString(c->id));
        out.append(row);
    }
    return out;
}

void TransactionEditorPickers::openAccountSheet()
{
    // Focus leaves the title in the same step that opens the sheet, so one notification publishes
    // both changes.
    m_editor.isTitleFocused = false;
    m_accountSheet = true;
    notify();
}

void TransactionEditorPickers::openDestinationSheet()
{
    m_editor.isTitleFocused = false;
    m_destinationSheet = true;
    notify();
}

void TransactionEditorPickers::openCategorySheet()
{
    m_editor.isTitleFocused = false;
    m_categorySheet = true;
    notify();
}

void TransactionEditorPickers::openCurrencyPicker()
{
    // The chip's rule is checked again here, so a call made while it is disabled opens nothing and
    // leaves the title's focus alone.
    if (!currencyChipEnabled())
        return;
    m_editor.isTitleFocused = false;
    m_currencyPicker = true;
    notify();
}

void TransactionEditorPickers::chooseAccount(int row)
{
    // The list is rebuilt with the same filter as the one shown, so the row must come from the
    // current accountOptions. A row outside it passes an empty id on: with three rows, both -1 and
    // 3 do.
    const QVariantList rows = accountOptions();
    m_editor.pickOriginAccount(row >= 0 && row < rows.size() ? rows.at(row).toMap().value(QStringLiteral("id")).toString() : QString());
}

void TransactionEditorPickers::chooseDestination(int row)
{
    const QVariantList rows = destinationOptions();
    m_editor.pickDestinationAccount(row >= 0 && row < rows.size() ? rows.at(row).toMap().value(QStringLiteral("id")).toString() : QString());
}

void TransactionEditorPickers::chooseCategory(int row)
{
    const QVariantList rows = categoryOptions();
    m_editor.pickCategory(row >= 0 && row < rows.size() ? rows.at(row).toMap().value(QStringLiteral("id")).toString() : QString());
}

void TransactionEditorPickers::openNewCategory()
{
    // Copied at opening, so a later change of the form's type does not alter the preset of the
    // category being created.
    m_newCategoryType = m_editor.typeRaw();
    m_addCategorySheet = true;
    notify();
}

void TransactionEditorPickers::editCategory(const QString& categoryId)
{
    m_categoryToEdit = categoryId;
    notify();
}

void TransactionEditorPickers::closeCategoryEditor()
{
    // One editor serves both creating and editing, so both states are cleared. The category list
    // beneath keeps its own flag and stays open.
    m_addCategorySheet = false;
    m_categoryToEdit.clear();
    notify();
}

void TransactionEditorPickers::closeSheet(Sheet sheet)
{
    switch (sheet) {
    case Sheet::origin: m_accountSheet = false; break;
    case Sheet::destination: m_destinationSheet = false; break;
    case Sheet::category: m_categorySheet = false; break;
    case Sheet::currency: m_currencyPicker = false; break;
    case Sheet::newCategory: m_addCategorySheet = false; break;
    // Editing has no flag of its own: a non-empty id means open, so clearing the id closes it.
    case Sheet::editCategory: m_categoryToEdit.clear(); break;
    }
    notify();
}

void TransactionEditorPickers::chooseCurrency(const QString& code)
{
    // Only codes of the catalogue; the movement's currency alone, never the app's base currency.
    for (const Currency& c : Currency::allCurrencies()) {
        if (c.code == code) {
            m_editor.transactionCurrency = code;
            break;
        }
    }
    // The picker closes even when the code was not found; the movement then keeps the currency it
    // had.
    m_currencyPicker = false;
    notify();
}

void TransactionEditorPickers::closeSheets()
{
    // Covers the four selection sheets. The category editor's state is left as it is and is
    // cleared by closeCategoryEditor or closeSheet.
    m_accountSheet = m_destinationSheet = m_categorySheet = m_currencyPicker = false;
    notify();
}

#include "moc_TransactionEditorPickers.cpp"
