/*
 * Turns the movement editor's form into the pills, chips, option lists and amount texts of its
 * screen, and writes the user's picks back into that form. The chosen values live in the editor;
 * the state kept here is which sheets are open. Options are rebuilt from the editor's lists on
 * each request and a pick comes back as a row number, so each choose method must index the same
 * list, in the same order, as its options method. Changes are announced through the editor's
 * formChanged, which the constructor relays as changed.
 */
#include "Views/Finance/AddTransactionView/TransactionEditorPickers.h"

#include "Managers/Currency.h"
#include "Managers/ExchangeRateService.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Views/Finance/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Finance/AddTransactionView/TransactionEditorTexts.h"

namespace {

// Accounts, categories and placeholders share these three keys, so a reader of a pill need not
// know whether something is chosen yet.
QVariantMap chip(const QString& name, const QString& icon, const QString& colorHex)
{
    return { { QStringLiteral("name"), name }, { QStringLiteral("icon"), icon }, { QStringLiteral("colorHex"), colorHex } };
}

QVariantMap accountChip(const FinanceAccount* a)
{
    return chip(a->name, a->icon, a->colorHex);
}

} // namespace

// The editor is also the QObject parent and deletes this object along with itself, which is why a
// plain reference to it is enough.
TransactionEditorPickers::TransactionEditorPickers(AddTransactionViewModel& editor)
    : QObject(&editor)
    , m_editor(editor)
{
    connect(&editor, &AddTransactionViewModel::formChanged, this, &TransactionEditorPickers::changed);
}

// Emits on the editor rather than here: its own properties refresh, and the relay set up in the
// constructor then reaches this object's listeners.
void TransactionEditorPickers::notify()
{
    emit m_editor.formChanged();
}

// --- Chosen records ---

QVariantMap TransactionEditorPickers::originPill() const
{
    if (const FinanceAccount* a = m_editor.selectedAccount)
        return accountChip(a);
    return chip(loc("Seleccionar cuenta"), QStringLiteral("creditcard.fill"), AppSettings::shared().appThemeColor());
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
    // A code that is not in the catalogue falls through to "$".
    for (const Currency& c : Currency::allCurrencies())
        if (c.code == m_editor.transactionCurrency)
            return c.symbol;
    return QStringLiteral("$");
}

bool TransactionEditorPickers::currencyChipEnabled() const
{
    // Expenses and incomes can change currency freely, a transfer only when it is cross-currency.
    // openCurrencyPicker() repeats this test, so a call made while the chip is disabled does
    // nothing.
    return m_editor.type != TransactionType::transfer || m_editor.isCrossCurrencyTransfer();
}

QString TransactionEditorPickers::amountSign() const
{
    // A transfer gets no sign, as it is neither expense nor income.
    if (m_editor.type == TransactionType::expense)
        return QStringLiteral("-");
    return m_editor.type == TransactionType::income ? QStringLiteral("+") : QString();
}

QString TransactionEditorPickers::amountText() const
{
    // The "0" is for display only; the form's amount stays empty.
    return m_editor.amountString.isEmpty() ? QStringLiteral("0") : m_editor.amountString;
}

bool TransactionEditorPickers::showsConversionLine() const
{
    return m_editor.isCrossCurrencyTransfer();
}

QString TransactionEditorPickers::conversionText() const
{
    // Must come before the account reads: both pointers are dereferenced below, which relies on
    // isCrossCurrencyTransfer() being true only with both accounts set.
    if (!showsConversionLine())
        return {};
    const QString from = m_editor.selectedAccount->currencyCode;
    const QString to = m_editor.destinationAccount->currencyCode;
    // Converts 1 unit, so the line shows the rate and does not depend on the typed amount.
    return TransactionEditorTexts::conversionLine(from, to, ExchangeRateService::shared().tryConvert(1, from, to));
}

// --- Sheets ---

QVariantList TransactionEditorPickers::accountOptions() const
{
    QVariantList out;
    for (const FinanceAccount* a : m_editor.accounts())
        out.append(accountChip(a));
    return out;
}

QVariantList TransactionEditorPickers::destinationOptions() const
{
    QVariantList out;
    // With accounts A, B and C and B as origin, the rows are A and C, so row 1 means C.
    for (const FinanceAccount* a : m_editor.accounts())
        if (a != m_editor.selectedAccount)
            out.append(accountChip(a));
    return out;
}

QVariantList TransactionEditorPickers::categoryOptions() const
{
    QVariantList out;
    for (const TransactionCategory* c : m_editor.filteredCategories())
        out.append(chip(c->name, c->icon, c->colorHex));
    return out;
}

QVariantList TransactionEditorPickers::currencyOptions() const
{
    QVariantList out;
    for (const Currency& c : Currency::allCurrencies())
        out.append(QVariantMap { { QStringLiteral("code"), c.code }, { QStringLiteral("name"), c.name },
            { QStringLiteral("symbol"), c.symbol } });
    return out;
}

void TransactionEditorPickers::openAccountSheet()
{
    // Focus and sheet flag both change before the single notification, so listeners never see one
    // without the other.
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
    if (!currencyChipEnabled())
        return;
    m_editor.isTitleFocused = false;
    m_currencyPicker = true;
    notify();
}

void TransactionEditorPickers::chooseAccount(int row)
{
    const auto list = m_editor.accounts();
    // A row outside the list keeps the earlier choice, yet the sheet still closes.
    if (row >= 0 && row < list.size())
        m_editor.selectedAccount = list.at(row);
    m_accountSheet = false;
    notify();
}

void TransactionEditorPickers::chooseDestination(int row)
{
    QList<FinanceAccount*> list = m_editor.accounts();
    // Drops the origin just as destinationOptions() does; without this, each row from the origin
    // onwards would pick the wrong account.
    list.removeAll(m_editor.selectedAccount);
    if (row >= 0 && row < list.size())
        m_editor.destinationAccount = list.at(row);
    m_destinationSheet = false;
    notify();
}

void TransactionEditorPickers::chooseCategory(int row)
{
    const auto list = m_editor.filteredCategories();
    if (row >= 0 && row < list.size())
        m_editor.selectedCategory = list.at(row);
    m_categorySheet = false;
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
    m_currencyPicker = false;
    notify();
}

void TransactionEditorPickers::closeSheets()
{
    // One notification covers all four flags, whichever sheet was open.
    m_accountSheet = m_destinationSheet = m_categorySheet = m_currencyPicker = false;
    notify();
}

#include "moc_TransactionEditorPickers.cpp"
