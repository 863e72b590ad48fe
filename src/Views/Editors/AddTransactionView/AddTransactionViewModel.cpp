/*
 * Holds the form that adds or edits a movement, a draft or a variable recurring expense. The
 * constructor fills plain fields from the record or prefill; the setters keep fields that exclude
 * one another in step and send formChanged. Saving goes through evaluateDateChangeAndSave, which
 * either saves at once or raises an alert when a fixed series with confirmed occurrences gets a
 * new start day. The answer to the alert stages its moves or deletes in the context, and
 * executeSaveTransaction adds the record's own changes. All of it reaches the store in one commit,
 * or is rolled back.
 */
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"

#include <QScopeGuard>

#include <algorithm>

#include "App/WalletCardMappingManager.h"
#include "Engine/FinanceBalances.h"
#include "Engine/FinanceManager.h"
#include "Engine/MovementStatus.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Editors/AddTransactionView/TransactionEditorChips.h"
#include "Views/Editors/AddTransactionView/TransactionEditorMenus.h"
#include "Views/Editors/AddTransactionView/TransactionEditorPickers.h"
#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"
#include "Views/Editors/EditorsLogging.h"
#include "Views/Styling/ServicesLookup.h"

// Gives the fallback both for no account and for an account with an empty currency code.
QString AddTransactionViewModel::currencyOf(const FinanceAccount* account, const QString& fallback)
{
    return account && !account->currencyCode.isEmpty() ? account->currencyCode : fallback;
}

// endDate is initialised from date, so date must stay declared before it in the class: members are
// initialised in declaration order, not in the order of this list.
AddTransactionViewModel::AddTransactionViewModel(ModelContext& context, AppSettings& settings, TransactionConfig prefill, QObject* parent)
    : QObject(parent)
    , date(Date::now())
    , endDate(date)
    , transactionCurrency(Currency::deviceCurrencyCode())
    , m_context(context)
    , m_settings(settings)
    , m_prefill(std::move(prefill))
{
    const VariableRecurringExpense* v = m_prefill.variableExpenseToEdit;
    const FinanceTransaction* t = m_prefill.transactionToEdit;
    const TransactionConfig& in = m_prefill;

    // The chained conditions set the precedence used below: a variable expense first, then a
    // stored movement, then the prefill.
    type = v ? v->movementType() : t ? t->type() : in.type;
    // A stored record has a kind by definition. A new form has one only if the opener says so, and
    // canSave refuses the form until it is chosen.
    typeChosen = v || t || in.typeChosen;
    title = v ? v->name : t ? t->title : in.title;
    if (v && v->startDate)
        date = *v->startDate;
    else if (in.date)
        date = *in.date;
    // For an edited movement the day, the origin account and the category are read from the
    // prefill, not from the record, so the opener has to pass them along with it.
    FinanceAccount* origin = (v && v->account) ? v->account.get() : in.originAccount;
    TransactionCategory* category = (v && v->category) ? v->category.get() : in.category;
    // A suggested new category is used only in a form that edits nothing and was given no existing
    // category. It lives outside the store, owned by m_pendingCategory, until commit inserts it.
    if (!category && !v && !t && in.newCategory) {
        offerPendingCategory();
        category = m_pendingCategory.get();
    }
    selectedAccount = origin;
    selectedCategory = category;
    destinationAccount = (t && t->destinationAccount) ? t->destinationAccount.get() : in.destinationAccount;
    isVariableRecurring = v ? true : in.isVariableRecurring;
    recurringKind = isVariableRecurring ? RecurringKind::variable : RecurringKind::fixed;
    isFixed = isVariableRecurring ? false : t ? t->isFixed : in.isFixed;
    recurrenceFrequency = v ? v->recurrenceFrequency() : t ? t->recurrenceFrequency() : in.recurrenceFrequency;
    hasEndDate = (v && v->endDate) || (t && t->endDate) ? true : in.hasEndDate;
    // A movement stores the first day after its series, the form shows the last one.
    const std::optional<Date> lastDay = (t && t->endDate) ? std::optional(Calendar::current().addingDays(-1, *t->endDate)) : std::nullopt;
    // A variable expense's end is taken as stored, a movement's is moved back a day, and the
    // prefill comes last. A movement stored with 1 June shows 31 May, and executeSaveTransaction
    // turns that into 1 June again.
    std::optional<Date> resolvedEnd = (v && v->endDate) ? v->endDate : lastDay ? lastDay : in.endDate;
    if (resolvedEnd)
        endDate = *resolvedEnd;
    hasReminders = v ? v->hasReminders : t ? t->hasReminders : in.hasReminders;
    // The movement's own answer counts only when it has one; an unset value takes the prefill's.
    requiresManualConfirmation = (t && t->requiresManualConfirmation) ? *t->requiresManualConfirmation : in.requiresManualConfirmation;
    countImmediately = (t && t->countImmediately) ? *t->countImmediately : in.countImmediately;
    generatesCashback = t ? t->generatesCashback : in.generatesCashback;
    // One payment means no instalments. A count of 0 is raised to 1 with the switch off, while 6
    // turns the switch on and keeps 6.
    const int n = t ? t->installments : in.installments;
    enableInstallments = n > 1;
    installmentsCount = std::max(1, n);
    activeSubmenu = in.activeSubmenu;

    // The origin account decides the typing currency. Without one, a new form uses the base
    // currency, and an edited movement the currency it was typed in, or else its account's.
    const QString base = m_settings.baseCurrencyCode();
    if (origin)
        transactionCurrency = currencyOf(origin, base);
    else if (!t)
        transactionCurrency = base;
    else if (t->originalCurrency)
        transactionCurrency = *t->originalCurrency;
    else
        transactionCurrency = currencyOf(t->account, base);
    applyInitialCurrency();

    // An amount of zero or less opens as an empty field instead of a typed 0.
    const double amount = v ? v->estimatedMonthlyAmount : t ? t->totalAmount : in.amount;
    amountString = amount > 0 ? Currency::formatForEditing(amount) : QString();

    // Keeps resolvedEnd rather than endDate, so that having no end stays distinct from the day
    // endDate holds by default.
    m_initial = { type, title, origin, category, date, isFixed, recurrenceFrequency, resolvedEnd,
        in.requiresManualConfirmation, in.installments, isVariableRecurring };
    // Taken once the fields are filled; any earlier and it would record a half-filled form as the
    // opened one.
    m_openedForm = formValues();

    m_chips = new TransactionEditorChips(*this);
    m_menus = new TransactionEditorMenus(*this);
    m_pickers = new TransactionEditorPickers(*this);
    // Filled before the connection is made, so observeChanges has a state to compare with from its
    // first call.
    m_lastSeen = watched();
    connect(this, &AddTransactionViewModel::formChanged, this, &AddTransactionViewModel::observeChanges);
}

// A flat picture of the form for comparing two moments. Records go in as addresses: choosing
// another account changes the list, renaming the same one does not. A field missing from this list
// can change without the comparison noticing.
QVariantList AddTransactionViewModel::formValues() const
{
    const auto ref = [](const void* record) { return QVariant::fromValue(quintptr(record)); };
    return { type.rawValue(), title, date.timeIntervalSinceReferenceDate(), ref(selectedAccount), ref(destinationAccount),
        ref(selectedCategory), isFixed, enableInstallments, installmentsCount, installmentFrequency.rawValue(), hasReminders,
        requiresManualConfirmation, hasEndDate, endDate.timeIntervalSinceReferenceDate(), recurrenceFrequency.rawValue(),
        countImmediately, generatesCashback, isVariableRecurring, transactionCurrency, int(recurringKind), amountString,
        destinationAmountString, isCustomDestinationAmount };
}

AddTransactionViewModel::~AddTransactionViewModel() = default;

// --- Rules ---

bool AddTransactionViewModel::remindersApply() const
{
    // An instalment plan counts only above one payment: with the switch on and a count of 1, the
    // movement is still a one-off.
    const bool oneOff = !isFixed && !isVariableRecurring && !(enableInstallments && installmentsCount > 1);
    return MovementStatus::keepsReminder(oneOff, date, Clock::now(), Calendar::current());
}

void AddTransactionViewModel::setHasReminders(bool on)
{
    hasReminders = on;
    emit formChanged();
}

void AddTransactionViewModel::setType(TransactionType value)
{
    // Has to be read before typeChosen is set below; afterwards the first choice would look like a
    // change of kind.
    const bool answersTheKind = !typeChosen;
    // Set ahead of the branches because filteredCategories and updateDefaultAccount both read it.
    type = value;
    typeChosen = true;
    if (answersTheKind) {
        // The kind was the one answer asked: the account, the day and the category that were
        // read stay (a category of another kind goes).
        if (selectedCategory && selectedCategory->type() != value)
            selectedCategory = nullptr;
    } else if (m_prefill.asRead) {
        // What a sentence or a model gave keeps its account; the category is the one the
        // description's words give the new kind, or none.
        selectedCategory = TransactionEditorTexts::suggestCategory(type, title, filteredCategories(), false);
    } else {
        // In a form filled by hand, a new kind starts again from its first category, or none if it
        // has none. A new movement also gets the default account for that kind, while an edited
        // one keeps its account.
        const auto categories = filteredCategories();
        selectedCategory = categories.isEmpty() ? nullptr : categories.first();
        if (!isEditing())
            updateDefaultAccount();
    }
    // A transfer neither repeats nor is split into payments, so those choices are cleared and the
    // submenu that offers them closes.
    if (value == TransactionType::transfer) {
        isFixed = false;
        isVariableRecurring = false;
        enableInstallments = false;
        if (activeSubmenu == TransactionSubmenu::recurring || activeSubmenu == TransactionSubmenu::installments)
            activeSubmenu.reset();
    }
    emit formChanged();
}

// Choosing the current kind again does nothing, as running setType would replace the category
// already picked. Text that matches no kind is ignored.
void AddTransactionViewModel::setTypeRaw(const QString& raw)
{
    // The type's handler runs on a change, and on the first choice of a form opened with none.
    if (const auto value = TransactionType::fromRawValue(raw); value && (*value != type || !typeChosen))
        setType(*value);
}

// A count of 1 or less turns the instalments off. More than one rules out a variable expense, but
// leaves isFixed untouched.
void AddTransactionViewModel::setInstallmentsCount(int count)
{
    installmentsCount = count;
    enableInstallments = count > 1;
    if (count > 1)
        isVariableRecurring = false;
    emit formChanged();
}

// A variable expense excludes both the fixed series and instalments, and switches manual
// confirmation on. Going back to fixed does not switch the confirmation off again.
void AddTransactionViewModel::setRecurringKind(RecurringKind kind)
{
    recurringKind = kind;
    if (kind == RecurringKind::variable) {
        isVariableRecurring = true;
        isFixed = false;
        enableInstallments = false;
        requiresManualConfirmation = true;
    } else {
        isFixed = true;
        isVariableRecurring = false;
    }
    emit formChanged();
}

// At most one submenu is open: choosing the open one closes it, and choosing another replaces it.
// The title gives up the focus in both cases.
void AddTransactionViewModel::toggleSubmenu(TransactionSubmenu submenu)
{
    isTitleFocused = false;
    if (activeSubmenu == submenu)
        activeSubmenu.reset();
    else
        activeSubmenu = submenu;
    emit formChanged();
}

// --- Derived values ---

QList<FinanceAccount*> AddTransactionViewModel::accounts() const
{
    // The Wallet review placeholder is no account to choose; a movement already in it keeps it.
    FetchDescriptor<FinanceAccount> d;
    const FinanceAccount* own = m_prefill.transactionToEdit ? m_prefill.transactionToEdit->account.get() : nullptr;
    d.predicate = [own](const FinanceAccount& a) { return !a.isReviewPlaceholder() || &a == own; };
    return m_context.fetch(d);
}

// Fetches on each call for the kind set at that moment. A pending category is not in the context
// yet, so it is not among the results.
QList<TransactionCategory*> AddTransactionViewModel::filteredCategories() const
{
    FetchDescriptor<TransactionCategory> descriptor;
    descriptor.predicate = [this](const TransactionCategory& c) { return c.type() == type; };
    return m_context.fetch(descriptor);
}

bool AddTransactionViewModel::isCrossCurrencyTransfer() const
{
    return type == TransactionType::transfer && selectedAccount && destinationAccount
        && selectedAccount->currencyCode != destinationAccount->currencyCode;
}

// Transfers are left out because their second currency is the destination's, which
// isCrossCurrencyTransfer covers.
bool AddTransactionViewModel::isForeignAmount() const
{
    return type != TransactionType::transfer && selectedAccount && !transactionCurrency.isEmpty()
        && transactionCurrency != selectedAccount->currencyCode;
}

// The stored rate is reused only while the typed amount, the typing currency and the account's
// currency are all unchanged. A movement of 100 stored at a rate of 17 keeps 1700 when only its
// title is edited, whatever the rate is today; typing 120 gives no kept rate, and the save
// converts afresh. Another account with the same currency still keeps it.
std::optional<double> AddTransactionViewModel::keptRate() const
{
    const FinanceTransaction* edited = m_prefill.transactionToEdit;
    if (!edited || !selectedAccount || !edited->exchangeRateUsed || edited->originalCurrency != transactionCurrency
        || edited->originalAmount != Currency::parseAmount(amountString) || !edited->account
        || edited->account->currencyCode != selectedAccount->currencyCode)
        return std::nullopt;
    return edited->exchangeRateUsed;
}

bool AddTransactionViewModel::canSave() const
{
    // Written as a negated comparison so that an amount that is not a number fails too. A category
    // is not required.
    if (!typeChosen || !(Currency::parseAmount(amountString) > 0) || Text::trimmed(title).isEmpty() || !selectedAccount)
        return false;
    if (!endDateProblem().isEmpty())
        return false;
    // Accounts are compared by id, and a transfer from an account to itself is refused.
    if (type == TransactionType::transfer)
        return destinationAccount && destinationAccount->id != selectedAccount->id;
    return true;
}

QStringList AddTransactionViewModel::accountNames() const
{
    QStringList out;
    for (const FinanceAccount* a : accounts())
        out.append(a->name);
    return out;
}

// The position is in a fresh accounts() list, the same call accountNames and
// setSelectedAccountIndex make, so the three must keep using one order. Gives -1 when no account
// is selected.
int AddTransactionViewModel::selectedAccountIndex() const
{
    return int(accounts().indexOf(selectedAccount));
}

void AddTransactionViewModel::setSelectedAccountIndex(int index)
{
    const auto list = accounts();
    if (index < 0 || index >= list.size())
        return;
    // The origin-account handler decides the typing currency.
    selectedAccount = list.at(index);
    emit formChanged();
}

// --- Appearance ---

void AddTransactionViewModel::updateDefaultAccount()
{
    // A transfer's destination is no default for its origin.
    QList<FinanceAccount*> list = accounts();
    if (type == TransactionType::transfer && destinationAccount)
        list.removeAll(destinationAccount);
    auto first = [&list](const std::function<bool(const FinanceAccount*)>& test) -> FinanceAccount* {
        for (FinanceAccount* a : list)
            if (test(a))
                return a;
        return nullptr;
    };
    // Income tries the account last used for income, then the first debit account. Every kind then
    // falls back to the account marked as default, then to the first in the list. With no accounts
    // the selection becomes null.
    FinanceAccount* chosen = nullptr;
    if (type == TransactionType::income) {
        // The id of an account that no longer exists matches nothing, and the search goes on to
        // the next rule.
        const QString last = m_settings.lastIncomeAccountID();
        if (!last.isEmpty())
            chosen = first([&last](const FinanceAccount* a) { return Text::uuidString(a->id) == last; });
        if (!chosen)
            chosen = first([](const FinanceAccount* a) { return a->type() == AccountType::debit; });
    }
    if (!chosen)
        chosen = first([](const FinanceAccount* a) { return bool(a->isDefault); });
    if (!chosen && !list.isEmpty())
        chosen = list.first();
    selectedAccount = chosen;
    // In a new form the typing currency follows the chosen account, so the amount does not start
    // out as a foreign one.
    if (!isEditing() && chosen && !chosen->currencyCode.isEmpty())
        transactionCurrency = chosen->currencyCode;
}

// Keeps the arriving amount in step with the typed one until the user enters their own. The first
// check also guarantees that both accounts exist before they are read below.
void AddTransactionViewModel::updateAutoDestinationAmount()
{
    if (!isCrossCurrencyTransfer() || isCustomDestinationAmount)
        return;
    const double amount = Currency::parseAmount(amountString);
    // Without a positive amount the field is emptied, so no conversion of an earlier amount stays
    // behind.
    destinationAmountString = amount > 0
        ? Currency::formatForEditing(ServicesLookup::exchangeRates(this).convert(amount, selectedAccount->currencyCode, destinationAccount->currencyCode))
        : QString();
}

// --- Start-date check ---

QList<FinanceTransaction*> AddTransactionViewModel::realizedOccurrences() const
{
    // The occurrences are the confirmed movements that name the edited one as their parent; a form
    // that edits no movement has none.
    const FinanceTransaction* series = m_prefill.transactionToEdit;
    if (!series)
        return {};
    const QUuid id = series->id;
    FetchDescriptor<FinanceTransaction> descriptor;
    descriptor.predicate = [id](const FinanceTransaction& t) { return t.isConfirmedOccurrence && t.parentTransactionID == id; };
    return m_context.fetch(descriptor);
}

void AddTransactionViewModel::evaluateDateChangeAndSave()
{
    if (!canSave())
        return;
    const FinanceTransaction* t = m_prefill.transactionToEdit;
    // The stored movement decides, not the form: a series the user has just made non-fixed still
    // goes through the check, and a movement that was not fixed skips it.
    if (!t || !t->isFixed) {
        executeSaveTransaction(false);
        return;
    }
    const Calendar calendar = Calendar::current();
    const DateComponents oldParts = calendar.components(t->date);
    const DateComponents newParts = calendar.components(date);
    // Whole calendar months, ignoring the day: from 15 November 2024 to 3 February 2025 is 12 + (2
    // - 11) = 3.
    const int months = (*newParts.year - *oldParts.year) * 12 + (*newParts.month - *oldParts.month);
    const QList<FinanceTransaction*> realized = realizedOccurrences();
    // A change in the time of day alone, or a series with no confirmed occurrences, needs no
    // question.
    if ((months == 0 && newParts.day == oldParts.day) || realized.isEmpty()) {
        executeSaveTransaction(false);
        return;
    }
    // A later month asks what to do with the earlier payments, answered by
    // deletePreviousPaymentsAndSave or keepPreviousPaymentsAndSave. An earlier month, or another
    // day of the same month, offers to move the payments to the new day, answered by
    // acceptDateChangeAlert.
    if (months > 0) {
        showingForwardAlert = true;
    } else {
        m_pendingShiftDay = *newParts.day;
        // Ids are kept instead of pointers because the answer comes later: the records are fetched
        // again then, and one deleted in between is simply not found.
        m_pendingShiftIds.clear();
        for (const FinanceTransaction* o : realized)
            m_pendingShiftIds.append(o->id);
        (months < 0 ? showingBackwardAlert : showingSameMonthAlert) = true;
    }
    emit formChanged();
}

// Moves each payment to the given day of its own month and keeps its time.
void AddTransactionViewModel::shiftRealizedMovements(const QList<FinanceTransaction*>& movements, int day)
{
    const Calendar calendar = Calendar::current();
    auto moved = [&calendar, day](Date d) -> std::optional<Date> {
        const DateComponents p = calendar.components(d);
        // The day is limited to the month's length: day 31 gives 30 April and 28 February 2025.
        const int clamped = std::min(day, calendar.daysInMonth(*p.year, *p.month));
        return calendar.date(*p.year, *p.month, clamped, *p.hour, *p.minute, *p.second);
    };
    for (FinanceTransaction* m : movements) {
        if (const auto d = moved(m->date))
            m->date = *d;
        if (m->scheduledDate) {
            if (const auto s = moved(*m->scheduledDate))
                m->scheduledDate = *s;
        } else {
            // A payment with no scheduled date takes the date as just moved, so this must come
            // after the change to date above.
            m->scheduledDate = m->date;
        }
    }
}

bool AddTransactionViewModel::acceptDateChangeAlert()
{
    showingBackwardAlert = showingSameMonthAlert = false;
    // With no shift waiting there is nothing to accept, and nothing is saved.
    if (!m_pendingShiftDay)
        return false;
    QList<FinanceTransaction*> movements;
    for (FinanceTransaction* t : m_context.fetch<FinanceTransaction>())
        if (m_pendingShiftIds.contains(t->id))
            movements.append(t);
    shiftRealizedMovements(movements, *m_pendingShiftDay);
    // Cleared before the save, so after a refusal the same shift cannot be accepted twice; the
    // user has to start the save again.
    m_pendingShiftDay.reset();
    m_pendingShiftIds.clear();
    return saveOrDropStaged();
}

bool AddTransactionViewModel::deletePreviousPaymentsAndSave()
{
    showingForwardAlert = false;
    const Calendar calendar = Calendar::current();
    // Whole days are compared, so a payment on the new first day stays: with a start of 10 May,
    // one at 18:00 on 9 May is removed and one at 08:00 on 10 May is kept.
    const Date newStart = calendar.startOfDay(date);
    for (FinanceTransaction* o : realizedOccurrences())
        if (calendar.startOfDay(o->date) < newStart)
            m_context.remove(o);
    return saveOrDropStaged();
}

bool AddTransactionViewModel::saveOrDropStaged()
{
    // The staged moves or deletes go in the series' own save, or not at all.
    if (executeSaveTransaction(false))
        return true;
    // commit rolls back its own failures, but executeSaveTransaction can also refuse earlier, for
    // instance for want of an exchange rate. The staged moves or deletes would then stay in the
    // context and go out with the next save.
    if (m_context.hasChanges())
        m_context.rollback();
    emit formChanged();
    return false;
}

// Passing true ends the old series at the new start and begins a new one linked to it, so the
// payments already made stay with the old series.
bool AddTransactionViewModel::keepPreviousPaymentsAndSave()
{
    showingForwardAlert = false;
    return executeSaveTransaction(true);
}

// Nothing is staged while an alert is showing, so dropping the flags and the waiting shift is
// enough and the context needs no rollback.
void AddTransactionViewModel::cancelDateChange()
{
    showingBackwardAlert = showingSameMonthAlert = showingForwardAlert = false;
    m_pendingShiftDay.reset();
    m_pendingShiftIds.clear();
    emit formChanged();
}

// --- Saving ---

void AddTransactionViewModel::fail(const QString& message)
{
    m_errorMessage = message;
    emit formChanged();
}

// Requires m_prefill.newCategory to be set, which the constructor checks before its call; commit
// calls it only when a pending category had existed.
void AddTransactionViewModel::offerPendingCategory()
{
    const NewCategoryValues& values = *m_prefill.newCategory;
    m_pendingCategory = std::make_unique<TransactionCategory>(values.name, values.type, values.colorHex, values.icon);
}

bool AddTransactionViewModel::commit()
{
    // Worked out before release(), which empties m_pendingCategory and passes the object to the
    // context. If the user picked another category, the pending one is not stored.
    const bool storesPending = m_pendingCategory && selectedCategory == m_pendingCategory.get();
    if (storesPending)
        m_context.insert(m_pendingCategory.release());
    StoreError error;
    if (m_context.save(&error)) {
        m_errorMessage.clear();
        return true;
    }
    m_context.rollback();
    // The pending object was given away above, so an equal one is built and selected for the next
    // attempt. Without this, selectedCategory would still point at the insert that was rolled
    // back.
    if (storesPending) {
        offerPendingCategory();
        selectedCategory = m_pendingCategory.get();
    }
    qCCritical(lcEditors).noquote() << QStringLiteral("Saving movement: ") + error.toString();
    fail(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
    return false;
}

// Works in stages: amount and conversion, then one of three endings, namely a variable expense, a
// draft or a movement. Every refusal returns false and leaves the form open. With
// branchOldTransaction the edited series is ended and a new record made instead of being
// overwritten.
bool AddTransactionViewModel::executeSaveTransaction(bool branchOldTransaction)
{
    if (!canSave() || !selectedAccount)
        return false;
    // A category deleted while the form was open is never linked again.
    if (selectedCategory && selectedCategory->isMarkedDeleted())
        selectedCategory = nullptr;
    FinanceTransaction* edited = m_prefill.transactionToEdit;
    VariableRecurringExpense* editedVariable = m_prefill.variableExpenseToEdit;

    // Amounts in the account's currency, to their minor unit; one that comes to nothing is
    // refused, saying why.
    const double entered = Currency::parseAmount(amountString);
    const std::optional<double> made = Currency::madeAmount(entered, transactionCurrency);
    // canSave only asks for more than zero, so 0.004 in a currency with two decimals gets past it
    // and is stopped here.
    if (!made || *made <= 0) {
        fail(Currency::roundsToNothingText(entered, transactionCurrency));
        return false;
    }
    const double typed = *made;
    const QString accountCurrency = selectedAccount->currencyCode;
    const bool converted = transactionCurrency != accountCurrency;
    double accountAmount = typed;
    std::optional<double> rate;
    if (converted) {
        if (const std::optional<double> kept = keptRate()) {
            // The stored total is taken together with its rate, so an edit that leaves the amount
            // alone does not shift it. keptRate gives a value only for an edited movement, so
            // edited is not null here.
            rate = kept;
            accountAmount = edited->totalAmount;
        } else {
            const ExchangeRateService& rates = ServicesLookup::exchangeRates(this);
            rate = rates.tryConvert(1, transactionCurrency, accountCurrency);
            // Rounded once, when made; the typed amount and the rate are kept as they are.
            const std::optional<double> converted = FinanceBalances::convertedAmount(rates.rates(), typed, transactionCurrency, accountCurrency);
            // In this block converted is the optional amount and hides the flag of the same name
            // outside. Both the rate and the amount are needed, since the movement stores the two.
            if (!rate || !converted) {
                fail(loc("No hay tipo de cambio de %1 a %2. Elige otra moneda o inténtalo más tarde.")
                        .arg(transactionCurrency, accountCurrency));
                return false;
            }
            accountAmount = *converted;
        }
    }

    const bool isTransfer = type == TransactionType::transfer;
    const bool income = type == TransactionType::income;
    // Called only after a successful commit, so a refused save neither changes the remembered
    // income account nor tells the opener. updateDefaultAccount later reads that account.
    auto finish = [this, income] {
        if (income)
            m_settings.setLastIncomeAccountID(Text::uuidString(selectedAccount->id));
        if (m_prefill.onSaved)
            m_prefill.onSaved();
        dismiss();
    };

    // Variable recurring expense.
    if (isVariableRecurring && !isTransfer && !m_prefill.isDraftMode) {
        // The amount stored is the one in the account's currency; the typed amount and its
        // currency are not kept for a forecast. A new object passes to the context with the insert
        // below.
        VariableRecurringExpense* v = editedVariable ? editedVariable : new VariableRecurringExpense();
        v->name = Text::trimmed(title);
        v->estimatedMonthlyAmount = accountAmount;
        v->setMovementType(type);
        v->category = selectedCategory;
        v->account = selectedAccount;
        v->colorHex = selectedCategory ? selectedCategory->colorHex.get() : selectedAccount->colorHex.get();
        v->icon = selectedCategory ? selectedCategory->icon : QStringLiteral("chart.line.uptrend.xyaxis");
        v->startDate = date;
        v->endDate = hasEndDate ? std::optional(endDate) : std::nullopt;
        v->setRecurrenceFrequency(recurrenceFrequency);
        v->hasReminders = remindersOn();
        // A new forecast asks for confirmation; an edited one keeps its setting.
        if (!editedVariable) {
            v->requiresManualConfirmation = true;
            m_context.insert(v);
        }
        // A movement turned into a variable expense is removed in the same save that stores the
        // expense, so the two are not both left in the store.
        if (edited)
            m_context.remove(edited);
        if (!commit())
            return false;
        finish();
        return true;
    }

    // Draft.
    if (m_prefill.isDraftMode) {
        if (m_prefill.onSaveDraft) {
            // An end date counts only for a fixed series. The draft gets the last day as the form
            // shows it, without the extra day a stored movement gets.
            const bool endFlag = isFixed && hasEndDate;
            // The values are positional, so their order must follow the fields of the type that
            // receives them. The amount is in the account's currency; the typed amount and
            // currency are added only when they differ from it.
            m_prefill.onSaveDraft({ type, accountAmount, title, date, selectedAccount, destinationAccount, selectedCategory, isFixed,
                enableInstallments ? installmentsCount : 1, isFixed ? std::optional(recurrenceFrequency) : std::nullopt, endFlag,
                endFlag ? std::optional(endDate) : std::nullopt,
                isFixed ? std::optional(requiresManualConfirmation) : std::nullopt, remindersOn(), countImmediately,
                generatesCashback, converted ? std::optional(typed) : std::nullopt,
                converted ? std::optional(transactionCurrency) : std::nullopt });
        }
        // A draft closes without finish: the remembered income account stays as it is and onSaved
        // is not called.
        dismiss();
        return true;
    }

    // Movement: destination amount of a transfer between currencies.
    std::optional<double> destinationAmount;
    // Between accounts of one currency the destination amount stays empty, and writing that below
    // also clears an amount left from an earlier currency pair.
    if (isTransfer && destinationAccount && selectedAccount->currencyCode != destinationAccount->currencyCode) {
        const double typedDestination = Currency::parseAmount(destinationAmountString);
        // An amount typed by the user wins over the rate. Otherwise accountAmount is converted,
        // not the typed figure, because that is what leaves the origin account.
        if (typedDestination > 0) {
            destinationAmount = Currency::roundedToMinorUnit(typedDestination, destinationAccount->currencyCode);
        } else {
            destinationAmount = FinanceBalances::convertedAmount(
                ServicesLookup::exchangeRates(this).rates(), accountAmount, selectedAccount->currencyCode, destinationAccount->currencyCode);
            if (!destinationAmount) {
                fail(loc("No hay tipo de cambio de %1 a %2. Escribe el monto que llega a la cuenta destino.")
                        .arg(selectedAccount->currencyCode, destinationAccount->currencyCode));
                return false;
            }
        }
    }

    const Calendar calendar = Calendar::current();
    // Sets the same fields on an edited and on a new record, so changing the kind leaves no old
    // values behind: a transfer loses its category, its repetition, its reminder and its
    // instalments.
    auto write = [&](FinanceTransaction& r) {
        r.title = title;
        r.totalAmount = accountAmount;
        r.date = date;
        r.setType(type);
        r.category = isTransfer ? nullptr : selectedCategory;
        r.account = selectedAccount;
        r.destinationAccount = isTransfer ? destinationAccount : nullptr;
        r.isFixed = !isTransfer && isFixed;
        r.installments = (enableInstallments && !isTransfer) ? installmentsCount : 1;
        r.hasReminders = !isTransfer && remindersOn();
        // A fixed series uses its own frequency ahead of the instalments' one; with neither,
        // monthly is stored.
        r.setRecurrenceFrequency(isFixed ? recurrenceFrequency : enableInstallments ? installmentFrequency : RecurrenceFrequency::monthly);
        // The engine ends a series before its end date's day: store the day after the last one.
        r.endDate = (isFixed && hasEndDate) ? std::optional(calendar.addingDays(1, calendar.startOfDay(endDate))) : std::nullopt;
        r.countImmediately = countImmediately;
        r.requiresManualConfirmation = isFixed ? std::optional(requiresManualConfirmation) : std::nullopt;
        r.generatesCashback = generatesCashback;
        r.currencyCode = accountCurrency;
        // Filled only for a converted amount and cleared otherwise. keptRate reads these three
        // fields the next time the movement is edited.
        r.originalAmount = converted ? std::optional(typed) : std::nullopt;
        r.originalCurrency = converted ? std::optional(transactionCurrency) : std::nullopt;
        r.exchangeRateUsed = converted ? rate : std::nullopt;
        r.destinationAmount = destinationAmount;
    };

    FinanceTransaction* record = nullptr;
    if (edited && !branchOldTransaction) {
        record = edited;
        write(*record);
        WalletCardMappingManager::clearResolvedReviewFlags(*record);
    } else {
        // Its last payment is the day before the new start.
        if (edited)
            edited->endDate = calendar.startOfDay(date);
        record = new FinanceTransaction();
        write(*record);
        // Links a branched series to the one it continues; a plain new movement has no parent.
        record->parentTransactionID = edited ? std::optional<QUuid>(edited->id) : std::nullopt;
        m_context.insert(record);
    }
    // Runs before commit, so the changes it makes in the context belong to the same save and are
    // rolled back with it.
    ServicesLookup::engine(this).automation().handleCashback(record, m_context);
    // The reverse of the case above: a variable expense saved as a movement is removed along with
    // the save.
    if (editedVariable)
        m_context.remove(editedVariable);
    if (!commit())
        return false;
    finish();
    return true;
}

void AddTransactionViewModel::dismiss()
{
    // Set before the signals go out, so whoever handles them already sees the editor as dismissed.
    m_dismissed = true;
    emit formChanged();
    emit dismissRequested();
}

#include "moc_AddTransactionViewModel.cpp"
