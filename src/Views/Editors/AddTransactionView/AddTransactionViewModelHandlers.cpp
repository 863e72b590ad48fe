// The movement editor's appearance, change handlers, submenu and focus rules, and the delete
// of the edited movement.
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"

#include <QScopeGuard>

#include "Engine/MovementDeletion.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Editors/AddTransactionView/TransactionEditorChips.h"
#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"
#include "Views/Editors/EditorsLogging.h"

// --- Appearance ---

void AddTransactionViewModel::onAppear()
{
    // What the appearance fills in is where the form starts; its writes count as changes.
    m_lastSeen = watched();
    // From here observeChanges() queues handlers; the snapshot taken just before makes the values
    // the appearance writes next differ from it.
    m_appeared = true;
    m_rebaselineAfterHandlers = true;
    // Runs when onAppear() returns, whichever branch filled the form, so m_openedForm records the
    // filled values and hasUnsavedChanges() starts out false.
    const auto opened = qScopeGuard([this] {
        m_openedForm = formValues();
        emit formChanged();
    });
    if (const FinanceTransaction* t = m_prefill.transactionToEdit)
        loadEditedMovement(*t);
    else
        applyInitialValues();
}

void AddTransactionViewModel::loadEditedMovement(const FinanceTransaction& t)
{
    // Fields are written directly rather than through setters such as setType() or
    // setInstallmentsCount(), so the record's stored combination is loaded as it is.
    type = t.type();
    title = t.title;
    date = t.date;
    selectedAccount = t.account;
    destinationAccount = t.destinationAccount;
    selectedCategory = t.category;
    isFixed = t.isFixed;
    enableInstallments = t.installments > 1;
    // A stored count below 1 shows as 1, while the plan switch above needs more than 1: 0 gives
    // plan off and count 1, 6 gives plan on and count 6.
    installmentsCount = std::max(1, t.installments.get());
    if (t.installments > 1)
        installmentFrequency = t.recurrenceFrequency();
    hasReminders = t.hasReminders;
    requiresManualConfirmation = t.requiresManualConfirmation.value_or(true);
    // The amount in its original currency wins over the total, matching the currency chosen below.
    // An expense of 20 USD booked as 18 EUR opens as 20 with USD.
    amountString = Currency::formatForEditing(t.originalAmount.value_or(t.totalAmount));
    recurrenceFrequency = t.recurrenceFrequency();
    if (t.originalCurrency)
        transactionCurrency = *t.originalCurrency;
    else if (t.account)
        transactionCurrency = t.account->currencyCode;
    else
        transactionCurrency = m_settings.baseCurrencyCode();
    if (t.endDate) {
        // The record keeps the day after the series; the form shows its last day.
        hasEndDate = true;
        // A series stored as ending on 1 July shows 30 June here.
        endDate = Calendar::current().addingDays(-1, *t.endDate);
    }
    countImmediately = t.countImmediately.value_or(false);
    generatesCashback = t.generatesCashback;
    recurringKind = isVariableRecurring ? RecurringKind::variable : RecurringKind::fixed;
    if (t.destinationAmount) {
        destinationAmountString = Currency::formatForEditing(*t.destinationAmount);
        // A stored destination amount counts as custom until one of the accounts is replaced by
        // one in another currency.
        isCustomDestinationAmount = true;
    } else {
        updateAutoDestinationAmount();
    }
}

void AddTransactionViewModel::applyInitialValues()
{
    const Initial& in = m_initial;
    if (!in.title.isEmpty())
        title = in.title;
    if (in.category)
        selectedCategory = in.category;
    // An origin given by the opener brings its own currency. Without one, an account already
    // selected gives its currency unless its code is empty, and with neither the default account
    // is looked up, except for a form opened as read.
    if (in.originAccount) {
        selectedAccount = in.originAccount;
        transactionCurrency = currencyOf(in.originAccount, m_settings.baseCurrencyCode());
    } else if (!selectedAccount) {
        // An origin a read sentence or proposal did not tell (a transfer's, or one several
        // accounts fit) is asked for.
        if (!m_prefill.asRead)
            updateDefaultAccount();
    } else if (!selectedAccount->currencyCode.isEmpty()) {
        transactionCurrency = selectedAccount->currencyCode;
    }
    // Has to follow the account branches above, which may write transactionCurrency and would
    // otherwise replace the opener's currency.
    applyInitialCurrency();
    // Set before the category is suggested further down, because both the suggestion and its type
    // check use it.
    type = in.type;
    // The two recurring flags exclude each other: a variable one clears isFixed whatever the
    // initial values say.
    if (in.isVariableRecurring) {
        isVariableRecurring = true;
        isFixed = false;
    } else {
        isFixed = in.isFixed;
    }
    recurringKind = isVariableRecurring ? RecurringKind::variable : RecurringKind::fixed;
    recurrenceFrequency = in.recurrenceFrequency;
    requiresManualConfirmation = in.requiresManualConfirmation;
    if (in.installments > 1) {
        enableInstallments = true;
        installmentsCount = in.installments;
    }
    if (in.date)
        date = *in.date;
    if (in.endDate) {
        hasEndDate = true;
        // Taken as the last day of the series without the one-day shift that loadEditedMovement()
        // applies to a stored end date.
        endDate = *in.endDate;
    }
    // What a sentence or a model opens keeps the category it gave, or none; another opener's new
    // movement gets the one its description's words give, else the first of its kind.
    if (!selectedCategory && type != TransactionType::transfer && !m_prefill.asRead)
        selectedCategory = TransactionEditorTexts::suggestCategory(type, title, filteredCategories(), true);
    // Comes last so that it works from the final type, accounts, currency and amount.
    updateAutoDestinationAmount();
}

void AddTransactionViewModel::applyInitialCurrency()
{
    // Only a new movement takes the opener's currency; an edited movement, an edited variable
    // expense or an empty code leaves transactionCurrency as it is. It runs once during the
    // appearance and again after the first queued origin handler, which may have overwritten it.
    if (!isEditing() && !m_prefill.variableExpenseToEdit && m_prefill.currency && !m_prefill.currency->isEmpty())
        transactionCurrency = *m_prefill.currency;
}

void AddTransactionViewModel::onDisappear()
{
    m_chips->cancelCashbackLine();
}

void AddTransactionViewModel::setDelayFactory(const EditorDelayFactory& factory)
{
    m_chips->setDelayFactory(factory);
}

// --- Change handlers ---

AddTransactionViewModel::Watched AddTransactionViewModel::watched() const
{
    // The values are matched to the fields of Watched by position. The two accounts share a type,
    // so swapping them would still compile and would run the wrong handlers.
    return { selectedAccount, destinationAccount, amountString, isTitleFocused };
}

void AddTransactionViewModel::observeChanges()
{
    const Watched now = watched();
    // The snapshot is replaced even before the appearance, so a change is seen by one look only
    // and early writes never reach a handler later.
    const Watched before = std::exchange(m_lastSeen, now);
    if (!m_appeared)
        return;
    const bool origin = now.origin != before.origin;
    const bool destination = now.destination != before.destination;
    const bool amount = now.amount != before.amount;
    // Only gaining the focus counts, since the handler closes the submenu; losing it leaves the
    // submenu alone.
    const bool focused = now.titleFocused && !before.titleFocused;
    // The flag is used up by the first look after the appearance, even when that look finds
    // nothing to handle.
    const bool rebaseline = std::exchange(m_rebaselineAfterHandlers, false);
    if (!origin && !destination && !amount && !focused)
        return;
    // Queued, so the code that wrote the values finishes before any handler runs. Both snapshots
    // are captured by value because m_lastSeen may have moved on by then, and with this as the
    // context object the call is dropped if the editor is destroyed first.
    QMetaObject::invokeMethod(this, [this, before, now, origin, destination, amount, focused, rebaseline] {
        if (origin)
            originAccountChanged(before.origin, now.origin);
        // The account the appearance chose does not undo the currency the opener gave.
        if (rebaseline)
            applyInitialCurrency();
        if (destination)
            destinationAccountChanged(before.destination, now.destination);
        if (amount)
            updateAutoDestinationAmount();
        if (focused)
            activeSubmenu.reset();
        // What the handlers derive from the appearance's own writes belongs to the opened form;
        // without this second baseline an untouched editor could report unsaved changes.
        if (rebaseline)
            m_openedForm = formValues();
        emit formChanged();
    }, Qt::QueuedConnection);
}

void AddTransactionViewModel::originAccountChanged(FinanceAccount* previous, FinanceAccount* current)
{
    if (current) {
        const FinanceTransaction* edited = m_prefill.transactionToEdit;
        // The currency follows the account for a new movement, an edited one without an original
        // currency, or a transfer that does not cross currencies. An edited expense with USD as
        // its original currency keeps USD when moved to a EUR account.
        const bool follows = !edited || !edited->originalCurrency
            || (type == TransactionType::transfer && !isCrossCurrencyTransfer());
        if (follows)
            transactionCurrency = currencyOf(current, m_settings.baseCurrencyCode());
    }
    // A destination amount typed for another pair of currencies no longer holds.
    if (previous && current && previous->currencyCode != current->currencyCode)
        isCustomDestinationAmount = false;
    // Runs after the custom flag is settled above, so the recalculation sees its new value.
    updateAutoDestinationAmount();
}

void AddTransactionViewModel::destinationAccountChanged(FinanceAccount* previous, FinanceAccount* current)
{
    // Even when the destination changes, the currency is taken from the origin account; the new
    // destination only matters for the comparison below.
    if (type == TransactionType::transfer && !isCrossCurrencyTransfer() && selectedAccount)
        transactionCurrency = currencyOf(selectedAccount, m_settings.baseCurrencyCode());
    // A first pick has no previous account and leaves a custom amount alone, as does a change
    // between accounts with the same currency.
    if (previous && current && previous->currencyCode != current->currencyCode)
        isCustomDestinationAmount = false;
    updateAutoDestinationAmount();
}

// --- Submenus and focus ---

void AddTransactionViewModel::toggleSubmenuNamed(const QString& name)
{
    // Accepts the same names that activeSubmenuName() returns; any other name does nothing.
    if (name == QLatin1String("date"))
        toggleSubmenu(TransactionSubmenu::date);
    else if (name == QLatin1String("recurring"))
        toggleSubmenu(TransactionSubmenu::recurring);
    else if (name == QLatin1String("installments"))
        toggleSubmenu(TransactionSubmenu::installments);
}

QString AddTransactionViewModel::activeSubmenuName() const
{
    if (!activeSubmenu)
        return {};
    switch (*activeSubmenu) {
    case TransactionSubmenu::date: return QStringLiteral("date");
    case TransactionSubmenu::recurring: return QStringLiteral("recurring");
    case TransactionSubmenu::installments: return QStringLiteral("installments");
    }
    return {};
}

void AddTransactionViewModel::setTitleFocused(bool focused)
{
    // Setting the same focus again sends no notification.
    if (isTitleFocused == focused)
        return;
    isTitleFocused = focused;
    emit formChanged();
}

void AddTransactionViewModel::tapAmount()
{
    // Written directly instead of through setTitleFocused(), so focus and submenu change under a
    // single notification.
    isTitleFocused = false;
    activeSubmenu.reset();
    emit formChanged();
}

QString AddTransactionViewModel::endDateProblem() const
{
    // The end date counts only for a recurring form, so a leftover one on a one-off or an
    // instalment plan raises no problem.
    const bool usesEndDate = isFixed || (isVariableRecurring && type != TransactionType::transfer);
    if (!usesEndDate || !hasEndDate)
        return {};
    const Calendar calendar = Calendar::current();
    // Whole days are compared, so a series may end on the day it starts: 10 March to 10 March
    // passes, 10 March to 9 March does not.
    if (calendar.startOfDay(endDate) < calendar.startOfDay(date))
        return loc("La fecha de finalización es anterior a la fecha del movimiento.");
    return {};
}

// --- Delete ---

void AddTransactionViewModel::requestDelete()
{
    if (!m_prefill.transactionToEdit)
        return;
    m_showingDeleteConfirmation = true;
    emit formChanged();
}

void AddTransactionViewModel::cancelDelete()
{
    m_showingDeleteConfirmation = false;
    emit formChanged();
}

QString AddTransactionViewModel::deleteConfirmationMessage() const
{
    const FinanceTransaction* t = m_prefill.transactionToEdit;
    // Reads the stored record, not the form, so switching the kind in the editor does not change
    // the warning. A fixed record gets the series text even if it also has instalments.
    if (t && t->isFixed)
        return loc("Se eliminará toda la serie junto con sus pagos registrados. Esta acción no se puede deshacer.");
    if (t && t->installments > 1)
        return loc("Se eliminará toda la compra a plazos junto con sus pagos registrados. Esta acción no se puede deshacer.");
    return loc("Esta acción no se puede deshacer.");
}

bool AddTransactionViewModel::confirmDelete()
{
    m_showingDeleteConfirmation = false;
    const FinanceTransaction* edited = m_prefill.transactionToEdit;
    if (!edited) {
        emit formChanged();
        return false;
    }
    // Acted on by id: the record is looked up again in the context.
    FinanceTransaction* record = m_context.fetchById<FinanceTransaction>(edited->id);
    // The deletions are only staged in the context here; the single save below writes them
    // together.
    MovementDeletion::deleteWithDependents(m_context, record);
    StoreError error;
    if (!m_context.save(&error)) {
        // Drops the staged deletions, which a later save of the same context would otherwise carry
        // out. The editor stays open with the error.
        m_context.rollback();
        qCCritical(lcEditors).noquote() << QStringLiteral("Deleting movement: ") + error.toString();
        fail(loc("No se pudo eliminar el movimiento. Inténtalo de nuevo."));
        return false;
    }
    dismiss();
    return true;
}
