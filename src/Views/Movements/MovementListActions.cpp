/*
 * Turns the taps made in the movements list into dialogs and then into store changes. A request
 * method copies the tapped occurrence or receipt into a payload, raises one dialog flag and emits
 * dialogsChanged; the button methods lower the flag and pass the kept payload to a store action.
 * Store actions look their records up again by id, return skipped when nothing fits, and otherwise
 * finish in commit(), which saves once or rolls back. The custom date sheet adds a chosen date and
 * a separately browsable month to this state. A request must come before its button method,
 * because a button without a payload changes nothing and returns false.
 */
#include "Views/Movements/MovementListActions.h"

#include <cmath>

#include <QTimeZone>
#include <QVariantMap>

#include "Engine/FinanceManager.h"
#include "Engine/MovementDeletion.h"
#include "Engine/MovementStatus.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Movements/MovementsLogging.h"
#include "Views/Movements/MovementList.h"
#include "Views/Movements/MovementListModel.h"
#include "Views/Movements/MovementRowPresenter.h"

// Copies values and ids only, so the ref holds no pointer to the record. An occurrence without a
// stored record leaves transactionId empty, and the actions that look up a movement then skip it.
OccurrenceRef OccurrenceRef::from(const VirtualTransaction& occurrence)
{
    OccurrenceRef ref;
    ref.occurrenceId = occurrence.id;
    if (const FinanceTransaction* record = occurrence.originalTransaction) {
        ref.transactionId = record->id;
        ref.isSeries = record->isFixed;
        // A fixed series is never also marked as a purchase. A record with 12 instalments that is
        // not fixed gives true; one with a single instalment gives false.
        ref.isPurchase = !record->isFixed && record->installments > 1;
    }
    ref.variableExpenseId = occurrence.variableExpenseID;
    ref.title = occurrence.title;
    ref.amount = occurrence.amount;
    ref.date = occurrence.date;
    ref.scheduledDate = occurrence.scheduledDate;
    ref.currentInstallment = occurrence.currentInstallment;
    ref.totalInstallments = occurrence.totalInstallments;
    ref.isVariableEstimate = occurrence.isVariableEstimate;
    ref.isPendingConfirmation = occurrence.isPendingConfirmation;
    return ref;
}

// The month is derived from the date member initialised just above it. Members are initialised in
// declaration order, so m_customConfirmationDate must stay declared before m_customMonth in the
// class.
MovementListActions::MovementListActions(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_customConfirmationDate(Date::now())
    , m_customMonth(Calendar::current().startOfMonth(m_customConfirmationDate))
{
}

// --- Dialog state ---

bool MovementListActions::setFlag(bool& flag, bool value)
{
    // Writing the value a flag already has emits nothing, so a QML binding that echoes the
    // property back does not set off another round of updates. The result tells whether the flag
    // changed.
    if (flag == value)
        return false;
    flag = value;
    emit dialogsChanged();
    return true;
}

// Lowering a flag here or in the setters below leaves the payload in place, so a button method can
// still act after the dialog has closed itself.
void MovementListActions::setShowingDeleteConfirmation(bool value) { setFlag(m_showingDeleteConfirmation, value); }
void MovementListActions::setShowingFixedOptions(bool value) { setFlag(m_showingFixedOptions, value); }
void MovementListActions::setShowingInstallmentOptions(bool value) { setFlag(m_showingInstallmentOptions, value); }
void MovementListActions::setShowingTicketDeleteAlert(bool value) { setFlag(m_showingTicketDeleteAlert, value); }
void MovementListActions::setShowingCustomDatePicker(bool value) { setFlag(m_showingCustomDatePicker, value); }

// Also turns the calendar to the month of the new date, so the selected day is visible even if
// another month was being browsed.
void MovementListActions::setCustomConfirmationDate(Date date)
{
    m_customConfirmationDate = date;
    m_customMonth = Calendar::current().startOfMonth(date);
    emit dialogsChanged();
}

// Goes through milliseconds since the epoch, so the same instant is handed to QML, expressed in
// UTC.
QDateTime MovementListActions::customConfirmationDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(m_customConfirmationDate.msecsSinceEpoch(), Qt::UTC);
}

void MovementListActions::setCustomConfirmationDateTime(const QDateTime& value)
{
    // An invalid value has no usable timestamp, so it is ignored and the kept date stays.
    if (value.isValid())
        setCustomConfirmationDate(Date::fromMSecsSinceEpoch(value.toMSecsSinceEpoch()));
}

QString MovementListActions::customMonthTitle() const
{
    return capitalizingFirstLetterOfMonths(formatDate(m_customMonth, QStringLiteral("MMMM yyyy")));
}

// Builds one flat list, blanks first and then one map per day. Blank cells carry only the day key,
// so a reader must test for day 0 before it uses the selected or today entries.
QVariantList MovementListActions::customMonthDays() const
{
    const Calendar calendar = Calendar::current();
    const auto first = calendar.components(m_customMonth);
    // ICU weekday: 1 = Sunday ... 7 = Saturday; the grid starts on Monday.
    const int weekday = calendar.component(CalendarComponent::Weekday, m_customMonth);
    // Counts the cells before day 1 in a Monday-first week. Monday (2) gives 7 % 7 = 0, Sunday (1)
    // gives 6, and a month starting on Friday (6) gives 11 % 7 = 4, for Monday to Thursday.
    const int blanks = (weekday + 5) % 7;
    const auto selected = calendar.components(m_customConfirmationDate);
    const auto today = calendar.components(Date::now());
    QVariantList days;
    for (int i = 0; i < blanks; ++i)
        days.append(QVariantMap { { QStringLiteral("day"), 0 } });
    const int count = calendar.daysInMonth(m_customMonth);
    // Year and month must both match, otherwise browsing to another month would mark the same day
    // number there as selected. The today mark below follows the same rule.
    const bool selectedInMonth = selected.year == first.year && selected.month == first.month;
    for (int day = 1; day <= count; ++day) {
        const bool isToday = today.year == first.year && today.month == first.month && today.day == day;
        days.append(QVariantMap {
            { QStringLiteral("day"), day },
            { QStringLiteral("selected"), selectedInMonth && selected.day == day },
            { QStringLiteral("today"), isToday },
        });
    }
    return days;
}

QStringList MovementListActions::weekdaySymbols() const
{
    // 2024-01-01 was a Monday.
    const Calendar calendar = Calendar::current();
    // Starts at noon, far from midnight, so each step of one day lands inside the intended
    // weekday. The seven symbols come out Monday first, in the order of the grid columns.
    const Date monday = *calendar.date(2024, 1, 1, 12);
    QStringList symbols;
    for (int i = 0; i < 7; ++i)
        symbols.append(formatDate(calendar.addingDays(i, monday), QStringLiteral("EEEEE")));
    return symbols;
}

// Moves only the month on display; the date that will be booked stays as it is until a day is
// picked.
void MovementListActions::showCustomMonth(int delta)
{
    const Calendar calendar = Calendar::current();
    m_customMonth = calendar.startOfMonth(calendar.addingMonths(delta, m_customMonth));
    emit dialogsChanged();
}

void MovementListActions::pickCustomDay(int day)
{
    const Calendar calendar = Calendar::current();
    // The upper bound depends on the month shown, so 31 is refused in a 30-day month. A tap on a
    // blank cell, which carries day 0, is refused too.
    if (day < 1 || day > calendar.daysInMonth(m_customMonth))
        return;
    const auto month = calendar.components(m_customMonth);
    const auto time = calendar.components(m_customConfirmationDate);
    // Year and month come from the month shown, the time from the kept date. With 5 March 18:30
    // kept and April shown, picking 12 gives 12 April 18:30.
    const auto picked = calendar.date(*month.year, *month.month, day, time.hour.value_or(0), time.minute.value_or(0),
        time.second.value_or(0));
    if (!picked)
        return;
    // Keep the fraction of a second too: the date part is all that changes.
    const double fraction = m_customConfirmationDate.timeIntervalSinceReferenceDate()
        - std::floor(m_customConfirmationDate.timeIntervalSinceReferenceDate());
    // The calendar components go down to whole seconds, so the fraction is added back separately.
    // Rounding down with floor keeps it between 0 and 1 for dates before the reference date too:
    // -10.25 gives 0.75.
    m_customConfirmationDate = Date(picked->timeIntervalSinceReferenceDate() + fraction);
    emit dialogsChanged();
}

// Title, message and button text all test the same payload flag, so they change together. Without
// a payload they fall back to the deletion wording.
QString MovementListActions::deleteAlertTitle() const
{
    return m_transactionToDelete && m_transactionToDelete->isVariableEstimate ? loc("Ocultar Previsión") : loc("Eliminar Movimiento");
}

QString MovementListActions::deleteAlertMessage() const
{
    if (m_transactionToDelete && m_transactionToDelete->isVariableEstimate)
        return loc("¿Deseas ocultar esta previsión del balance previsto para este mes?");
    return loc("¿Estás seguro de que deseas eliminar este movimiento? Esta acción no se puede deshacer y alterará tus balances.");
}

QString MovementListActions::deleteAlertButton() const
{
    return m_transactionToDelete && m_transactionToDelete->isVariableEstimate ? loc("Ocultar") : loc("Eliminar");
}

QString MovementListActions::ticketAlertMessage() const
{
    if (!m_ticketToDelete)
        return {};
    // The count is what the action deletes: the receipt's stored movements, not only the lines
    // the filtered list showed.
    auto* self = const_cast<MovementListActions*>(this);
    const qsizetype count = self->ticketMovements(m_ticketToDelete->id).size();
    QString message = loc("¿Estás seguro de que deseas eliminar el ticket \"%@\" y sus %d artículos asociados? Esta acción no se puede deshacer.");
    // The count goes in before the name. In the other order, a receipt name that contains "%d"
    // would have that part replaced by the count.
    message.replace(QLatin1String("%d"), QString::number(count));
    message.replace(QLatin1String("%@"), m_ticketToDelete->name);
    return message;
}

void MovementListActions::clearError()
{
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    emit errorMessageChanged();
}

// The order of the tests matters. An estimate comes first because it is hidden rather than
// deleted, and a series wins over instalment data. isPurchase catches a line whose record has
// several instalments although the occurrence itself carries no instalment total.
MovementListActions::DeleteDialog MovementListActions::dialogFor(const OccurrenceRef& occurrence)
{
    if (occurrence.isVariableEstimate)
        return DeleteDialog::movement;
    if (occurrence.isSeries)
        return DeleteDialog::fixedOptions;
    if (occurrence.totalInstallments || occurrence.isPurchase)
        return DeleteDialog::installmentOptions;
    return DeleteDialog::movement;
}

void MovementListActions::requestDelete(const VirtualTransaction& occurrence)
{
    // The payload is stored before the flag is raised and the signal sent, so a dialog that opens
    // on dialogsChanged already finds its texts and its occurrence.
    m_transactionToDelete = OccurrenceRef::from(occurrence);
    switch (dialogFor(*m_transactionToDelete)) {
    case DeleteDialog::fixedOptions:
        m_showingFixedOptions = true;
        break;
    case DeleteDialog::installmentOptions:
        m_showingInstallmentOptions = true;
        break;
    case DeleteDialog::movement:
        m_showingDeleteConfirmation = true;
        break;
    }
    emit dialogsChanged();
}

void MovementListActions::requestDeleteAt(QObject* model, int row)
{
    // The cast gives null for an object of another type, and the request is then dropped, as it is
    // for a row without an occurrence.
    const auto* list = qobject_cast<MovementListModel*>(model);
    if (const VirtualTransaction* occurrence = list ? list->occurrenceAt(row) : nullptr) {
        // A card statement payment line opens no deletion dialog at all.
        if (!MovementList::isConsolidatedPayment(*occurrence))
            requestDelete(*occurrence);
    }
}

void MovementListActions::requestTicketDeleteAt(QObject* model, int row)
{
    const auto* list = qobject_cast<MovementListModel*>(model);
    if (const TransactionGroupItem::Ticket* ticket = list ? list->ticketAt(row) : nullptr)
        requestTicketDelete(ticket->ticketID, ticket->storeName, ticket->transactions);
}

// The items are kept as a snapshot of the lines passed in. Deletion does not use them: it goes by
// the ticket id and fetches the stored movements again.
void MovementListActions::requestTicketDelete(const QUuid& ticketId, const QString& name, const QList<VirtualTransaction>& items)
{
    TicketRef ticket { ticketId, name, {} };
    for (const VirtualTransaction& item : items)
        ticket.items.append(OccurrenceRef::from(item));
    m_ticketToDelete = std::move(ticket);
    m_showingTicketDeleteAlert = true;
    emit dialogsChanged();
}

// Sets the date, the month, the payload and the flag before the single signal, so the sheet never
// shows a new occurrence with the previous date.
void MovementListActions::requestCustomDate(const VirtualTransaction& occurrence, Date openOn)
{
    m_customConfirmationDate = openOn;
    m_customMonth = Calendar::current().startOfMonth(openOn);
    m_pendingForCustomDate = OccurrenceRef::from(occurrence);
    m_showingCustomDatePicker = true;
    emit dialogsChanged();
}

void MovementListActions::dismissAll()
{
    m_showingDeleteConfirmation = m_showingFixedOptions = m_showingInstallmentOptions = false;
    m_showingTicketDeleteAlert = false;
    emit dialogsChanged();
}

// --- Dialog buttons ---

bool MovementListActions::confirmDeleteAlert()
{
    // The flag goes down before the action runs, so the dialog is already closed when storeChanged
    // or an error message reaches the screen. The other deletion buttons keep this order.
    setShowingDeleteConfirmation(false);
    if (!m_transactionToDelete)
        return false;
    const Result result = m_transactionToDelete->isVariableEstimate ? hideEstimateMonth(*m_transactionToDelete)
                                                                    : deleteMovement(*m_transactionToDelete);
    // Skipped and failed both come back as false. Only a failed save sets errorMessage on this
    // path, so the caller cannot tell the two apart from the result alone.
    return result == Result::done;
}

bool MovementListActions::hideSelectedOccurrenceDay()
{
    setShowingFixedOptions(false);
    return m_transactionToDelete && hideOccurrenceDay(*m_transactionToDelete) == Result::done;
}

bool MovementListActions::endSelectedSeries()
{
    setShowingFixedOptions(false);
    return m_transactionToDelete && endSeries(*m_transactionToDelete) == Result::done;
}

bool MovementListActions::deleteSelectedPurchase()
{
    setShowingInstallmentOptions(false);
    return m_transactionToDelete && deletePurchase(*m_transactionToDelete) == Result::done;
}

bool MovementListActions::truncateSelectedPurchase()
{
    setShowingInstallmentOptions(false);
    return m_transactionToDelete && truncateInstallments(*m_transactionToDelete) == Result::done;
}

bool MovementListActions::deleteSelectedTicket()
{
    setShowingTicketDeleteAlert(false);
    return m_ticketToDelete && deleteTicket(m_ticketToDelete->id) == Result::done;
}

void MovementListActions::cancelCustomDate()
{
    m_showingCustomDatePicker = false;
    m_pendingForCustomDate.reset();
    emit dialogsChanged();
}

bool MovementListActions::confirmCustomDate()
{
    bool booked = false;
    // The payload is passed by reference, so it may be reset only after the call returns. The
    // sheet then closes whatever the outcome, and a refusal or failed save is reported through
    // errorMessage.
    if (m_pendingForCustomDate)
        booked = confirmOnDate(*m_pendingForCustomDate, m_customConfirmationDate) == Result::done;
    m_showingCustomDatePicker = false;
    m_pendingForCustomDate.reset();
    emit dialogsChanged();
    return booked;
}

// --- Store actions ---

FinanceTransaction* MovementListActions::findMovement(const std::optional<QUuid>& id)
{
    // An empty id and an id that finds no record both end as null, which callers treat as a reason
    // to skip.
    return id ? m_context.fetchById<FinanceTransaction>(*id) : nullptr;
}

void MovementListActions::setError(const QString& message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

// The one place where store actions save. An action makes all its changes first and calls this
// last, so they are kept or undone together.
MovementListActions::Result MovementListActions::commit(const QString& what)
{
    StoreError error;
    if (!m_context.save(&error)) {
        // Undoes the pending changes, so they do not linger in the context and get written by a
        // later, unrelated save.
        m_context.rollback();
        qCCritical(lcMovements).noquote() << what + QStringLiteral(": ") + error.toString();
        setError(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
        return Result::failed;
    }
    // A success also clears the message of an earlier failure. Listeners are told last, when the
    // data is saved and the error state is up to date.
    setError({});
    emit storeChanged();
    return Result::done;
}

MovementListActions::Result MovementListActions::deleteRecords(const QList<FinanceTransaction*>& records, const QString& what)
{
    // All records are removed before the single save, so a receipt with five lines either goes
    // completely or stays completely.
    for (FinanceTransaction* record : records)
        MovementDeletion::deleteWithDependents(m_context, record);
    return commit(what);
}

MovementListActions::Result MovementListActions::hideEstimateMonth(const OccurrenceRef& occurrence)
{
    if (!occurrence.isVariableEstimate || !occurrence.variableExpenseId)
        return Result::skipped;
    VariableRecurringExpense* expense = nullptr;
    for (VariableRecurringExpense* candidate : m_context.fetch<VariableRecurringExpense>()) {
        if (candidate->id == *occurrence.variableExpenseId) {
            expense = candidate;
            break;
        }
    }
    if (!expense)
        return Result::skipped;
    // The estimate's own month, whatever month the dashboard shows.
    const QString key = Calendar::current().monthKey(occurrence.date);
    if (!expense->hiddenMonths)
        expense->hiddenMonths = QStringList { key };
    else if (!expense->hiddenMonths->contains(key))
        expense->hiddenMonths.edit()->append(key);
    return commit(QStringLiteral("Hiding an estimate"));
}

MovementListActions::Result MovementListActions::showEstimateMonth(const QUuid& variableExpenseId, const QString& monthKey)
{
    for (VariableRecurringExpense* expense : m_context.fetch<VariableRecurringExpense>()) {
        if (expense->id != variableExpenseId)
            continue;
        // A missing list and a list without this month both give -1, so there is nothing to remove
        // and no save takes place.
        const qsizetype at = expense->hiddenMonths ? expense->hiddenMonths->indexOf(monthKey) : -1;
        if (at < 0)
            return Result::skipped;
        expense->hiddenMonths.edit()->removeAt(at);
        return commit(QStringLiteral("Showing an estimate"));
    }
    return Result::skipped;
}

MovementListActions::Result MovementListActions::deleteMovement(const OccurrenceRef& occurrence)
{
    FinanceTransaction* record = findMovement(occurrence.transactionId);
    // The check that follows reads the stored record, not the flags in the ref, so it also holds
    // if the record became a series or purchase after the dialog opened. A confirmed occurrence
    // passes it even when it carries series or instalment values.
    if (!record)
        return Result::skipped;
    // One tap on a plain alert never deletes a whole series or purchase.
    if (!record->isConfirmedOccurrence && (record->isFixed || record->installments > 1))
        return Result::skipped;
    return deleteRecords({ record }, QStringLiteral("Deleting a movement"));
}

MovementListActions::Result MovementListActions::hideOccurrenceDay(const OccurrenceRef& occurrence)
{
    FinanceTransaction* series = findMovement(occurrence.transactionId);
    if (!series || !series->isFixed)
        return Result::skipped;
    // The series record itself stays; only the key of this occurrence's day is added to its hidden
    // dates. Repeating the action adds no duplicate.
    const QString key = Calendar::current().dayKey(occurrence.date);
    if (!series->hiddenDates)
        series->hiddenDates = QStringList { key };
    else if (!series->hiddenDates->contains(key))
        series->hiddenDates.edit()->append(key);
    return commit(QStringLiteral("Hiding an occurrence"));
}

MovementListActions::Result MovementListActions::endSeries(const OccurrenceRef& occurrence)
{
    FinanceTransaction* series = findMovement(occurrence.transactionId);
    if (!series || !series->isFixed)
        return Result::skipped;
    const Calendar calendar = Calendar::current();
    // Both dates are reduced to the start of their day, so the comparison below does not depend on
    // the time of day.
    const Date seriesDay = calendar.startOfDay(series->date);
    const Date occurrenceDay = calendar.startOfDay(occurrence.date);
    if (seriesDay > occurrenceDay)
        return deleteRecords({ series }, QStringLiteral("Deleting a series"));
    series->endDate = occurrenceDay;
    return commit(QStringLiteral("Ending a series"));
}

// Removes the stored purchase as a whole, whichever instalment the chosen row showed.
MovementListActions::Result MovementListActions::deletePurchase(const OccurrenceRef& occurrence)
{
    FinanceTransaction* purchase = findMovement(occurrence.transactionId);
    if (!purchase)
        return Result::skipped;
    return deleteRecords({ purchase }, QStringLiteral("Deleting a purchase"));
}

MovementListActions::Result MovementListActions::truncateInstallments(const OccurrenceRef& occurrence)
{
    FinanceTransaction* purchase = findMovement(occurrence.transactionId);
    if (!purchase || !occurrence.currentInstallment)
        return Result::skipped;
    // Keeps the instalments before the chosen one. Choosing number 4 keeps 3; choosing number 1
    // keeps none, and the purchase is then deleted instead of being stored with zero instalments.
    const int kept = *occurrence.currentInstallment - 1;
    if (kept <= 0)
        return deleteRecords({ purchase }, QStringLiteral("Deleting a purchase"));
    // The amount per instalment is read before the count changes, so it is that of the unshortened
    // purchase. With 50 each and 3 kept, the new total is 150.
    const double each = purchase->installmentAmount();
    purchase->installments = kept;
    purchase->totalAmount = each * kept;
    return commit(QStringLiteral("Shortening a purchase"));
}

QList<FinanceTransaction*> MovementListActions::ticketMovements(const QUuid& ticketId)
{
    FetchDescriptor<FinanceTransaction> descriptor;
    // The id is captured by value because the predicate is stored in the descriptor. Both the
    // alert's count and deleteTicket() use this selection, so they follow the same rule.
    descriptor.predicate = [ticketId](const FinanceTransaction& t) {
        if (!t.ticketID || *t.ticketID != ticketId)
            return false;
        // A confirmed occurrence is a single payment, so it counts even if it carries series or
        // instalment values. Other records count only when they are neither fixed nor split into
        // several instalments.
        return t.isConfirmedOccurrence || (!t.isFixed && t.installments <= 1);
    };
    return m_context.fetch(descriptor);
}

MovementListActions::Result MovementListActions::deleteTicket(const QUuid& ticketId)
{
    const QList<FinanceTransaction*> movements = ticketMovements(ticketId);
    if (movements.isEmpty())
        return Result::skipped;
    return deleteRecords(movements, QStringLiteral("Deleting a receipt"));
}

MovementListActions::Result MovementListActions::confirmOnDate(const OccurrenceRef& occurrence, Date executionDate)
{
    FinanceTransaction* parent = findMovement(occurrence.transactionId);
    if (!parent)
        return Result::skipped;
    // A one-off is confirmed in place, and only while it waits.
    if (MovementStatus::isOneOff(*parent)) {
        // A refusal leaves before commit(), so nothing is saved on that path and the message tells
        // the user why.
        if (!m_engine.get().automation().confirmOneOff(parent, executionDate, Clock::now(), m_context)) {
            setError(loc("Este movimiento ya fue confirmado."));
            return Result::skipped;
        }
        return commit(QStringLiteral("Confirming a movement"));
    }
    const Calendar calendar = Calendar::current();
    // The scheduled date identifies the occurrence, while executionDate only says when it was
    // paid. Without a scheduled date, the occurrence's own date takes its place.
    const Date scheduled = occurrence.scheduledDate.value_or(occurrence.date);
    const Date scheduledDay = calendar.startOfDay(scheduled);
    const QUuid parentId = parent->id;
    FetchDescriptor<FinanceTransaction> confirmed;
    // Looks for a confirmed child of the same parent on the same scheduled day. A record scheduled
    // for 5 March but dated 8 March still matches the occurrence of 5 March, so paying late does
    // not allow a second booking. Capturing by reference works because the fetch runs within this
    // call.
    confirmed.predicate = [&](const FinanceTransaction& t) {
        return t.parentTransactionID && *t.parentTransactionID == parentId && t.isConfirmedOccurrence
            && calendar.startOfDay(t.scheduledDate.value_or(t.date)) == scheduledDay;
    };
    if (!m_context.fetch(confirmed).isEmpty()) {
        setError(loc("Este movimiento ya fue confirmado."));
        return Result::skipped;
    }
    std::optional<InstallmentInfo> installment;
    // Instalment data is passed on only when both the number and the total are known; otherwise
    // the occurrence is booked without it.
    if (occurrence.currentInstallment && occurrence.totalInstallments)
        installment = InstallmentInfo { *occurrence.currentInstallment, *occurrence.totalInstallments };
    m_engine.get().automation().confirmOccurrence(parent, scheduled, executionDate, installment, m_context);
    return commit(QStringLiteral("Confirming an occurrence"));
}

MovementListActions::Result MovementListActions::undoPayment(const OccurrenceRef& occurrence)
{
    FinanceTransaction* record = findMovement(occurrence.transactionId);
    // Eligibility is decided by the row presenter's own function and tested on the freshly fetched
    // record, not on the values kept in the ref.
    if (!MovementRowPresenter::offersUndoPayment(record))
        return Result::skipped;
    return deleteRecords({ record }, QStringLiteral("Undoing a payment"));
}

#include "moc_MovementListActions.cpp"
