/*
 * Holds the form of a variable forecast, income or expense, and creates, updates or deletes its
 * record in the store. Accounts, the category and the edited record are remembered by id and
 * fetched again when needed, so a record deleted elsewhere shows up as missing. onAppear must run
 * first, since it loads the edited record or picks defaults; setters then change the form and call
 * refresh(), which updates this object and its two helpers. save() checks the form, converts the
 * amount to the account's currency, writes and commits; success ends in dismiss(), failure in an
 * error message with the form still open.
 */
#include "Views/Editors/AddVariableExpenseView/AddVariableExpenseViewModel.h"

#include <QGuiApplication>

#include "Engine/FinanceBalances.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"
#include "Views/Editors/AddVariableExpenseView/VariableExpenseBackground.h"
#include "Views/Editors/AddVariableExpenseView/VariableExpenseSheets.h"
#include "Views/Editors/EditorsLogging.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/WalletCards/MotionObserver.h"

namespace {

// Queries the store at each call. The name order matters beyond display: the default account and
// category are the first of these lists.
template<class Record>
QList<Record*> byName(ModelContext& context)
{
    FetchDescriptor<Record> descriptor;
    descriptor.sortBy.append(SortDescriptor<Record>::by(&Record::name));
    return context.fetch(descriptor);
}

// Gives null both for an empty id and for an id whose record is gone, so callers must test the
// result.
template<class Record>
Record* withId(ModelContext& context, const std::optional<QUuid>& id)
{
    if (!id)
        return nullptr;
    FetchDescriptor<Record> descriptor;
    // Holding the id by reference is fine because the fetch runs before this function returns.
    descriptor.predicate = [&id](const Record& r) { return r.id == *id; };
    descriptor.fetchLimit = 1;
    const QList<Record*> found = context.fetch(descriptor);
    return found.isEmpty() ? nullptr : found.first();
}

QVariantMap chipMap(const QString& name, const QString& icon, const QString& colorHex)
{
    return { { QStringLiteral("name"), name }, { QStringLiteral("icon"), icon }, { QStringLiteral("colorHex"), colorHex } };
}

} // namespace

// Keeps the edited record's id and not its pointer. m_endDate is copied from m_startDate, and
// members are initialised in the order of their declaration, so m_startDate has to stay declared
// before it. The form is still blank after this; onAppear fills it.
AddVariableExpenseViewModel::AddVariableExpenseViewModel(ModelContext& context, AppSettings& settings,
    VariableRecurringExpense* expenseToEdit, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_settings(settings)
    , m_editedId(expenseToEdit ? std::optional<QUuid>(expenseToEdit->id) : std::nullopt)
    , m_startDate(Date::now())
    , m_endDate(m_startDate)
{
    m_motion = new MotionObserver(this);
    // Both helpers must exist before the store's signal is connected below, because refresh() uses
    // them without a null test.
    m_sheets = new VariableExpenseSheets(*this);
    m_background = new VariableExpenseBackground(*this);
    connect(&m_context, &ModelContext::objectsDidChange, this, &AddVariableExpenseViewModel::refresh);
    // Rates that arrive while the editor is open change its conversion line.
    ServicesLookup::followRates(*this, [this] { m_tracker.emitChanges(*this); });
    m_tracker.emitChanges(*this);
}

AddVariableExpenseViewModel::~AddVariableExpenseViewModel() = default;

// The common end of the setters, and the answer to store changes, so that values derived from
// fetched records are looked at again after either.
void AddVariableExpenseViewModel::refresh()
{
    m_tracker.emitChanges(*this);
    m_sheets->refresh();
    m_background->refresh();
}

// --- Form ---

void AddVariableExpenseViewModel::setName(const QString& value)
{
    m_name = value;
    refresh();
}

void AddVariableExpenseViewModel::setAmountString(const QString& value)
{
    m_amountString = value;
    refresh();
}

void AddVariableExpenseViewModel::setMovementType(TransactionType value)
{
    const bool changed = value != m_movementType;
    m_movementType = value;
    // The new type is stored first because applyCategoryRule compares against it. Setting the same
    // type again leaves the category untouched.
    if (changed)
        applyCategoryRule();
    refresh();
}

void AddVariableExpenseViewModel::setMovementTypeRaw(const QString& raw)
{
    // A text that names no type is ignored and the form keeps its current one.
    if (const auto value = TransactionType::fromRawValue(raw))
        setMovementType(*value);
}

// Keeps the category in step with the movement's type. A category of the right type stays; one of
// the other type gives way to the first by name of the new type, or to none if that type has no
// categories.
void AddVariableExpenseViewModel::applyCategoryRule()
{
    const TransactionCategory* current = selectedCategory();
    if (!current || current->type() == m_movementType) {
        // The id may point to a deleted record, so it is dropped. No substitute is chosen here: a
        // movement without a category is allowed.
        if (!current)
            m_categoryId.reset();
        return;
    }
    const QList<TransactionCategory*> matching = filteredCategories();
    m_categoryId = matching.isEmpty() ? std::nullopt : std::optional<QUuid>(matching.first()->id);
}

FinanceAccount* AddVariableExpenseViewModel::selectedAccount() const
{
    return withId<FinanceAccount>(m_context, m_accountId);
}

void AddVariableExpenseViewModel::setSelectedAccount(FinanceAccount* account)
{
    m_accountId = account ? std::optional<QUuid>(account->id) : std::nullopt;
    // The typed currency follows the account, but the amount's digits are not converted. Clearing
    // the account, or choosing one without a currency code, leaves the currency as it was.
    if (account && !account->currencyCode.isEmpty())
        m_transactionCurrency = account->currencyCode;
    refresh();
}

TransactionCategory* AddVariableExpenseViewModel::selectedCategory() const
{
    return withId<TransactionCategory>(m_context, m_categoryId);
}

void AddVariableExpenseViewModel::setSelectedCategory(TransactionCategory* category)
{
    m_categoryId = category ? std::optional<QUuid>(category->id) : std::nullopt;
    refresh();
}

void AddVariableExpenseViewModel::setTransactionCurrency(const QString& code)
{
    m_transactionCurrency = code;
    refresh();
}

void AddVariableExpenseViewModel::setHasStartDate(bool value)
{
    m_hasStartDate = value;
    refresh();
}

void AddVariableExpenseViewModel::setStartDate(Date value)
{
    m_startDate = value;
    refresh();
}

void AddVariableExpenseViewModel::pickStartDay(int year, int month, int day)
{
    // Changes the calendar day and keeps the time of day already in m_startDate.
    setStartDate(TransactionEditorTexts::onDay(m_startDate, year, month, day));
}

QString AddVariableExpenseViewModel::activeSubmenuName() const
{
    return m_activeSubmenu ? QStringLiteral("date") : QString();
}

void AddVariableExpenseViewModel::toggleDateSubmenu()
{
    // The title gives up focus whether the submenu opens or closes.
    m_titleFocused = false;
    if (m_activeSubmenu)
        m_activeSubmenu.reset();
    else
        m_activeSubmenu = VariableExpenseSubmenu::date;
    refresh();
}

void AddVariableExpenseViewModel::closeSubmenu()
{
    m_activeSubmenu.reset();
    refresh();
}

void AddVariableExpenseViewModel::setTitleFocused(bool focused)
{
    m_titleFocused = focused;
    refresh();
}

VariableRecurringExpense* AddVariableExpenseViewModel::expenseToEdit() const
{
    return withId<VariableRecurringExpense>(m_context, m_editedId);
}

// --- Derived values ---

QList<FinanceAccount*> AddVariableExpenseViewModel::accounts() const
{
    return byName<FinanceAccount>(m_context);
}

QList<TransactionCategory*> AddVariableExpenseViewModel::categories() const
{
    return byName<TransactionCategory>(m_context);
}

// The accounts offered for a choice. selectedAccount() does not go through this filter, so a
// forecast already tied to a hidden account still shows and keeps it.
QList<FinanceAccount*> AddVariableExpenseViewModel::visibleAccounts() const
{
    QList<FinanceAccount*> out;
    for (FinanceAccount* a : accounts())
        if (!a->isHidden && !a->isReviewPlaceholder())
            out.append(a);
    return out;
}

QList<TransactionCategory*> AddVariableExpenseViewModel::filteredCategories() const
{
    QList<TransactionCategory*> out;
    for (TransactionCategory* c : categories())
        if (c->type() == m_movementType)
            out.append(c);
    return out;
}

QString AddVariableExpenseViewModel::themeHex() const
{
    // The chosen account's colour comes first; without an account, income has a fixed colour and
    // an expense takes the app's theme.
    if (const FinanceAccount* a = selectedAccount())
        return a->colorHex;
    return isIncome() ? QString::fromLatin1(incomeFallbackHex) : m_settings.appThemeColor();
}

bool AddVariableExpenseViewModel::canSave() const
{
    // A name of blanks alone does not count, and an amount of 0 is refused. An account and a
    // category are not required.
    return !Text::trimmed(m_name).isEmpty() && Currency::parseAmount(m_amountString) > 0;
}

QString AddVariableExpenseViewModel::currencySymbol() const
{
    return TransactionEditorTexts::currencySymbol(m_transactionCurrency);
}

QString AddVariableExpenseViewModel::amountSign() const
{
    return m_movementType == TransactionType::expense ? QStringLiteral("-") : QStringLiteral("+");
}

QString AddVariableExpenseViewModel::amountText() const
{
    return m_amountString.isEmpty() ? QStringLiteral("0") : m_amountString;
}

// The currency the amount is stored in: the account's, or the base currency when there is no
// account or it has no code. The conversion line and save() both use it, so what is announced and
// what is written share one target.
QString AddVariableExpenseViewModel::heldCurrency() const
{
    const FinanceAccount* account = selectedAccount();
    return account && !account->currencyCode.isEmpty() ? QString(account->currencyCode) : m_settings.baseCurrencyCode();
}

QString AddVariableExpenseViewModel::conversionText() const
{
    const QString held = heldCurrency();
    // Stays empty until onAppear has filled the form, since the currency before that is not yet
    // the record's. It is also empty when no conversion is needed.
    if (!m_appeared || m_transactionCurrency == held)
        return QString();
    // Converted once, when saved, at the table of that day.
    return TransactionEditorTexts::conversionLine(ServicesLookup::exchangeRates(this), m_transactionCurrency, held, Date::now());
}

QString AddVariableExpenseViewModel::descriptionPlaceholder() const
{
    return isIncome() ? loc("Descripción (ej. Freelance, Ventas)") : loc("Descripción (ej. Despensa, Gasolina)");
}

QVariantMap AddVariableExpenseViewModel::accountChip() const
{
    if (const FinanceAccount* a = selectedAccount())
        return chipMap(a->name, a->icon, a->colorHex);
    return chipMap(loc("Seleccionar cuenta"), QStringLiteral("creditcard.fill"),
        isIncome() ? QString::fromLatin1(incomeFallbackHex) : m_settings.appThemeColor());
}

QVariantMap AddVariableExpenseViewModel::categoryChip() const
{
    if (const TransactionCategory* c = selectedCategory())
        return chipMap(c->name, c->icon, c->colorHex);
    return chipMap(loc("Categoría"), QStringLiteral("tray.fill"),
        QString::fromLatin1(isIncome() ? incomeFallbackHex : expenseFallbackHex));
}

QVariantMap AddVariableExpenseViewModel::startDateParts() const
{
    return TransactionEditorTexts::dayParts(m_startDate);
}

QString AddVariableExpenseViewModel::startDateChipText() const
{
    // Switching the date off hides the day but leaves m_startDate alone, so switching it on again
    // brings the same day back.
    return m_hasStartDate ? TransactionEditorTexts::formatDateButton(m_startDate) : loc("Sin fecha límite");
}

// --- Appearance ---

void AddVariableExpenseViewModel::onAppear()
{
    // Runs once. A second appearance would load the record again and overwrite what has been typed
    // since.
    if (m_appeared)
        return;
    m_appeared = true;
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Motion starts at once if the application is active, or if there is no GUI application to ask
    // about its state.
    if (!app || app->applicationState() == Qt::ApplicationActive)
        m_motion->start();
    if (m_editedId) {
        // If the record is gone by now the form stays blank, and save() later reports it as no
        // longer existing. The defaults are not applied, as this is still an edit.
        if (const VariableRecurringExpense* expense = expenseToEdit())
            loadEditedExpense(*expense);
    } else {
        chooseDefaults();
    }
    refresh();
}

// Writes the fields directly and not through the setters: setMovementType would apply the category
// rule before the category is loaded, and each setter would refresh a half-filled form. onAppear
// refreshes once at the end.
void AddVariableExpenseViewModel::loadEditedExpense(const VariableRecurringExpense& expense)
{
    m_name = expense.name;
    m_movementType = expense.movementType();
    const FinanceAccount* account = expense.account.get();
    m_accountId = account ? std::optional<QUuid>(account->id) : std::nullopt;
    m_categoryId = expense.category ? std::optional<QUuid>(expense.category->id) : std::nullopt;
    // Loaded in the form the amount field edits, so parseAmount can read it again on saving.
    m_amountString = Currency::formatForEditing(expense.estimatedMonthlyAmount);
    // The stored amount is in the account's currency, or in the base currency without one.
    if (account && !account->currencyCode.isEmpty())
        m_transactionCurrency = account->currencyCode;
    else
        m_transactionCurrency = m_settings.baseCurrencyCode();
    // Without a stored start the switch and the day keep their present values; the end date below
    // works the same way.
    if (expense.startDate) {
        m_hasStartDate = true;
        m_startDate = *expense.startDate;
    }
    m_recurrenceFrequency = expense.recurrenceFrequency();
    m_hasReminders = expense.hasReminders;
    if (expense.endDate) {
        m_hasEndDate = true;
        m_endDate = *expense.endDate;
    }
    // Comes last because it needs both type and category. A stored category of the other type is
    // replaced in the form here, and in the record only when it is saved.
    applyCategoryRule();
}

// Fills only what is still empty, so an account or category set before the editor appeared is
// kept. With no matching category or no visible account, that choice stays empty.
void AddVariableExpenseViewModel::chooseDefaults()
{
    if (!selectedCategory()) {
        const QList<TransactionCategory*> matching = filteredCategories();
        m_categoryId = matching.isEmpty() ? std::nullopt : std::optional<QUuid>(matching.first()->id);
    }
    if (!selectedAccount()) {
        const QList<FinanceAccount*> visible = visibleAccounts();
        if (!visible.isEmpty()) {
            const FinanceAccount* first = visible.first();
            m_accountId = first->id;
            // The form takes the first account's currency, so a new movement starts without a
            // conversion.
            if (!first->currencyCode.isEmpty())
                m_transactionCurrency = first->currencyCode;
        }
    }
}

// --- Saving ---

void AddVariableExpenseViewModel::fail(const QString& message)
{
    m_errorMessage = message;
    refresh();
}

// Saves what is pending in the context; the caller must have made its changes already. `what` goes
// to the log with the store's error, while `message` is the text shown to the person.
bool AddVariableExpenseViewModel::commit(const QString& what, const QString& message)
{
    StoreError error;
    if (m_context.save(&error)) {
        m_errorMessage.clear();
        return true;
    }
    // The failed change must not stay pending, or a later save of the same context could write it
    // after the person was told it failed.
    m_context.rollback();
    qCCritical(lcEditors).noquote() << what + QStringLiteral(": ") + error.toString();
    fail(message);
    return false;
}

// The checks that can refuse come before the first write to a record, so a refusal leaves the
// store's objects untouched. The order is validity, existence, category, conversion, writing,
// commit.
bool AddVariableExpenseViewModel::save()
{
    if (!canSave())
        return false;
    VariableRecurringExpense* edited = nullptr;
    if (m_editedId) {
        edited = expenseToEdit();
        // Without this stop a null `edited` would fall into the insert branch below and create a
        // new movement in place of the deleted one.
        if (!edited) {
            fail(loc("Este movimiento ya no existe."));
            return false;
        }
    }
    // A category of the other type never reaches the record.
    applyCategoryRule();
    FinanceAccount* account = selectedAccount();
    TransactionCategory* category = selectedCategory();

    // The amount is kept in the account's currency (the base currency without one).
    const double typed = Currency::parseAmount(m_amountString);
    const QString target = heldCurrency();
    double amount = typed;
    if (m_transactionCurrency != target) {
        // The table in force now is used, not one for the start date. Typing 10 USD for an account
        // in MXN, at 20 MXN per USD, stores 200.
        const std::optional<double> converted
            = FinanceBalances::convertedAmount(ServicesLookup::exchangeRates(this).rates(), typed, m_transactionCurrency, target);
        // Saving the typed figure unconverted would record it in the wrong currency, so a missing
        // rate stops the save and leaves the form as typed.
        if (!converted) {
            fail(loc("No hay tipo de cambio de %1 a %2. Elige otra moneda o inténtalo más tarde.").arg(m_transactionCurrency, target));
            return false;
        }
        amount = *converted;
    }

    const bool income = isIncome();
    // The category's colour wins, then the account's, then a fixed one for the type. The icon
    // below has no account step: without a category it goes straight to the type's own.
    const QString colorHex = category ? category->colorHex
        : account                     ? account->colorHex
                                      : QString::fromLatin1(income ? incomeFallbackHex : expenseFallbackHex);
    const QString icon = category ? category->icon : QString::fromLatin1(income ? incomeFallbackIcon : expenseFallbackIcon);
    // The switch decides, not the date: m_startDate holds a day even when off, and then nothing is
    // stored. The end date follows the same rule.
    const std::optional<Date> start = m_hasStartDate ? std::optional(m_startDate) : std::nullopt;
    const std::optional<Date> end = m_hasEndDate ? std::optional(m_endDate) : std::nullopt;

    if (edited) {
        edited->name = Text::trimmed(m_name);
        edited->setMovementType(m_movementType);
        edited->estimatedMonthlyAmount = amount;
        edited->category = category;
        edited->account = account;
        edited->colorHex = colorHex;
        edited->icon = icon;
        edited->startDate = start;
        edited->endDate = end;
        edited->setRecurrenceFrequency(m_recurrenceFrequency);
        edited->hasReminders = m_hasReminders;
        // Its confirmation setting stays as stored.
    } else {
        // A new movement starts with manual confirmation on and no hidden months; this form does
        // not offer either setting here.
        m_context.insert(new VariableRecurringExpense({ .name = Text::trimmed(m_name),
            .estimatedMonthlyAmount = amount,
            .movementType = m_movementType,
            .category = category,
            .account = account,
            .colorHex = colorHex,
            .icon = icon,
            .startDate = start,
            .endDate = end,
            .recurrenceFrequency = m_recurrenceFrequency,
            .hasReminders = m_hasReminders,
            .requiresManualConfirmation = true,
            .hiddenMonths = std::nullopt }));
    }
    if (!commit(QStringLiteral("Saving a variable forecast"), loc("No se pudieron guardar los cambios. Inténtalo de nuevo.")))
        return false;
    // Reached only after a successful commit; on failure the editor stays open with the message.
    dismiss();
    return true;
}

// --- Deleting ---

void AddVariableExpenseViewModel::requestDelete()
{
    // A movement not yet saved, or one deleted meanwhile, has nothing to delete, so no question is
    // asked.
    if (!expenseToEdit())
        return;
    m_showingDeleteConfirmation = true;
    refresh();
}

void AddVariableExpenseViewModel::cancelDelete()
{
    m_showingDeleteConfirmation = false;
    refresh();
}

QString AddVariableExpenseViewModel::deleteConfirmationMessage() const
{
    const VariableRecurringExpense* expense = expenseToEdit();
    // The record can vanish while the question is open; the name is then left empty.
    return Text::formatted(loc("¿Estás seguro de que deseas eliminar '%@'? Esta acción no se puede deshacer."),
        { expense ? expense->name.get() : QString() });
}

bool AddVariableExpenseViewModel::confirmDelete()
{
    // Lowered before anything can fail, so the question is closed on each path out.
    m_showingDeleteConfirmation = false;
    VariableRecurringExpense* expense = expenseToEdit();
    // Already gone: this returns false without an error message, and the editor is not dismissed.
    if (!expense) {
        refresh();
        return false;
    }
    m_context.remove(expense);
    // A failed commit rolls the removal back and has already refreshed through fail(), so nothing
    // more is needed here.
    if (!commit(QStringLiteral("Deleting a variable forecast"), loc("No se pudo eliminar el movimiento. Inténtalo de nuevo.")))
        return false;
    dismiss();
    return true;
}

void AddVariableExpenseViewModel::dismiss()
{
    // The flag is set and published before the signal, so whoever handles dismissRequested already
    // finds the editor marked as dismissed.
    m_dismissed = true;
    refresh();
    emit dismissRequested();
}

#include "moc_AddVariableExpenseViewModel.cpp"
