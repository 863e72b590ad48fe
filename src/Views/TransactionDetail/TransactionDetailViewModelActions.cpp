// The writes of the movement detail: confirming and unpaying occurrences, deleting, keeping
// only the instalments already due, stopping and resuming a series, deleting a forecast.
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

#include "Managers/EditorHooks.h"
#include "Managers/LocalizationManager.h"
#include "Managers/MovementDeletion.h"
#include "Managers/NotificationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Views/TransactionDetail/TransactionDetailLogging.h"

using namespace TransactionDetailFigures;

// Shared last step of the writes here. Callers change or insert records first and then call this
// once, so one save covers the whole change and a failure undoes all of it. A true result means
// the change is stored, and callers use it to decide whether to leave the screen. Without a
// context nothing is attempted and no error is set.
bool TransactionDetailViewModel::commit(const QString& what, const QList<QUuid>& deletedIds)
{
    if (!m_context)
        return false;
    StoreError error;
    if (!m_context->save(&error)) {
        // Callers edit live records (an end date, an instalment count) and keep no undo of their
        // own, so they depend on this rollback. The records are fetched again afterwards, before
        // figuresChanged makes readers recompute.
        m_context->rollback();
        qCCritical(lcTransactionDetail).noquote() << what + QStringLiteral(": ") + error.toString();
        setError(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
        refetch();
        emit figuresChanged();
        return false;
    }
    setError({});
    // Reminders are cancelled after the save has succeeded. Done earlier, a failed delete would
    // leave the movement in place without its reminder.
    for (const QUuid& id : deletedIds)
        NotificationManager::shared().cancelFinanceNotification(id);
    NotificationManager::shared().refreshAllAccountReminders(*m_context, false);
    EditorHooks::dataChanged();
    // The fetch has to come before figuresChanged, because the slots that signal reaches read the
    // figures from the refreshed records.
    refetch();
    emit figuresChanged();
    return true;
}

bool TransactionDetailViewModel::deleteWithDependents(FinanceTransaction* record, const QString& what)
{
    if (!m_context || !record)
        return false;
    // The ids are collected while the records are being removed, since commit needs them after the
    // save to cancel the notifications of the record and its dependents.
    QList<QUuid> deleted;
    MovementDeletion::deleteWithDependents(*m_context, record, &deleted);
    return commit(what, deleted);
}

// --- Confirming and unpaying ---

void TransactionDetailViewModel::handleConfirmAction()
{
    // Decides how a confirmation starts, from the target day and the current time. One route books
    // at once on the target day. The other two just open a dialog, and the write follows from
    // confirmToday, confirmScheduled or confirmCustomDate.
    if (isForecast() || !transaction() || m_busy)
        return;
    const Date target = targetOccurrenceDate();
    switch (confirmRoute(target, Clock::now(), Calendar::current())) {
    case ConfirmRoute::advanceAlert:
        setShowingAdvanceConfirmAlert(true);
        break;
    case ConfirmRoute::confirmNow:
        confirmPayment(target);
        break;
    case ConfirmRoute::dateDialog:
        setShowingConfirmDateDialog(true);
        break;
    }
}

// Books an occurrence as a new child record and leaves the parent untouched. The child's date is
// executionDate, while scheduledDate keeps the planned day. An occurrence planned for 5 March and
// paid on 3 March is stored with date 3 March and scheduledDate 5 March.
bool TransactionDetailViewModel::confirmPayment(Date executionDate)
{
    FinanceTransaction* parent = m_transaction;
    if (isForecast() || !parent || !m_context || m_busy)
        return false;
    // While this is set, a second confirm or unpay is turned away by its own busy check. Each
    // return below has to clear it, or the screen would stay busy.
    setBusy(true);
    const Calendar calendar = Calendar::current();
    const Date scheduled = m_occurrence ? m_occurrence->scheduledDate.value_or(m_occurrence->date) : parent->date;

    // The same occurrence (same parent, same scheduled day) is booked once.
    const Date scheduledDay = calendar.startOfDay(scheduled);
    // Both sides are cut to the start of the day, so a different time of day does not hide a
    // duplicate. The chosen execution date plays no part, so picking another payment day does not
    // book the occurrence twice.
    for (const ConfirmedChild& child : cache().confirmed.value(parent->id)) {
        if (calendar.startOfDay(child.settles) == scheduledDay) {
            setError(loc("Este movimiento ya fue confirmado."));
            setBusy(false);
            return false;
        }
    }

    FinanceTransaction::Params p;
    p.title = parent->title;
    // Both numbers are needed for the suffix. A purchase titled "Laptop" at instalment 3 of 12
    // gives "Laptop (Cuota 3/12)" before translation.
    if (m_occurrence && m_occurrence->currentInstallment && m_occurrence->totalInstallments)
        p.title += QStringLiteral(" (")
            + Text::formatted(loc("Cuota %d/%d"),
                { QString::number(*m_occurrence->currentInstallment), QString::number(*m_occurrence->totalInstallments) })
            + QStringLiteral(")");
    p.totalAmount = m_occurrence ? m_occurrence->amount : displayAmount();
    p.date = executionDate;
    p.type = parent->type();
    p.category = parent->category.get();
    p.account = parent->account.get();
    p.destinationAccount = parent->destinationAccount.get();
    p.parentTransactionID = parent->id;
    p.recurrenceFrequency = parent->recurrenceFrequency();
    p.isConfirmedOccurrence = true;
    p.scheduledDate = scheduled;
    auto* record = new FinanceTransaction(p);
    // The amounts in other currencies follow the occurrence's share of the parent.
    const double share = parent->totalAmount != 0 ? p.totalAmount / parent->totalAmount : 1.0;
    record->currencyCode = parent->currencyCode;
    // With a parent total of 1200 and an occurrence of 100, the share is 1/12, so an original
    // amount of 60 becomes 5 on the child. A parent total of zero gives a share of 1, which avoids
    // the division and copies the amount whole. The exchange rate is copied unscaled, because
    // scaling both amounts alike leaves their ratio unchanged.
    if (parent->originalAmount)
        record->originalAmount = *parent->originalAmount * share;
    record->originalCurrency = parent->originalCurrency;
    record->exchangeRateUsed = parent->exchangeRateUsed;
    if (parent->destinationAmount)
        record->destinationAmount = *parent->destinationAmount * share;
    m_context->insert(record);
    const bool saved = commit(QStringLiteral("Confirming an occurrence"));
    setBusy(false);
    return saved;
}

bool TransactionDetailViewModel::confirmToday()
{
    // Both dialogs offer today as an answer, so both are closed. They close before the write, and
    // a refusal is then reported through the error message rather than in the dialog.
    setShowingConfirmDateDialog(false);
    setShowingAdvanceConfirmAlert(false);
    return confirmPayment(Clock::now());
}

bool TransactionDetailViewModel::confirmScheduled()
{
    setShowingConfirmDateDialog(false);
    return confirmPayment(targetOccurrenceDate());
}

void TransactionDetailViewModel::chooseConfirmationDate()
{
    setShowingConfirmDateDialog(false);
    // The picker opens on the planned day here, while chooseAdvanceDate opens it on today. The
    // date is assigned directly, so dialogsChanged is emitted by hand for the picker to read it.
    m_customConfirmationDate = targetOccurrenceDate();
    setShowingCustomDatePicker(true);
    emit dialogsChanged();
}

void TransactionDetailViewModel::chooseAdvanceDate()
{
    setShowingAdvanceConfirmAlert(false);
    m_customConfirmationDate = Clock::now();
    setShowingCustomDatePicker(true);
    emit dialogsChanged();
}

bool TransactionDetailViewModel::confirmCustomDate()
{
    setShowingCustomDatePicker(false);
    return confirmPayment(m_customConfirmationDate);
}

void TransactionDetailViewModel::cancelCustomDate() { setShowingCustomDatePicker(false); }

// Undoes a payment by deleting its confirmed child. If the screen shows that child itself, the
// screen closes after the delete. If it shows the parent, one payment of the target month is
// removed and the screen stays open.
bool TransactionDetailViewModel::unpayThisMonth()
{
    FinanceTransaction* t = m_transaction;
    if (isForecast() || !t || !m_context || m_busy)
        return false;
    if (t->isConfirmedOccurrence) {
        // The screen shows the payment itself: it goes, and the screen with it.
        setBusy(true);
        const bool saved = deleteWithDependents(t, QStringLiteral("Undoing a payment"));
        setBusy(false);
        if (saved)
            dismiss();
        return saved;
    }
    // One call undoes one payment, the first in the list. With two payments in the month, the
    // second stays booked.
    const QList<QUuid> paid = paidThisMonthIds();
    if (paid.isEmpty())
        return false;
    FinanceTransaction* record = nullptr;
    // The list holds ids, so the record is looked up among the cached movements. One already
    // marked deleted is passed over, so it is not deleted twice.
    for (FinanceTransaction* candidate : cache().transactions) {
        if (candidate->id == paid.first() && !candidate->isMarkedDeleted()) {
            record = candidate;
            break;
        }
    }
    if (!record)
        return false;
    setBusy(true);
    const bool saved = deleteWithDependents(record, QStringLiteral("Undoing a payment"));
    setBusy(false);
    return saved;
}

// --- Deleting and stopping ---

bool TransactionDetailViewModel::deleteTransactionRecord()
{
    // The dialogs are closed whichever of them led here, including when deleteOnlyFuture hands
    // over because no instalment is due yet.
    setShowingDeleteConfirmation(false);
    setShowingInstallmentDeleteOptions(false);
    setShowingStopFixedAlert(false);
    if (isForecast() || !m_transaction)
        return false;
    const bool saved = deleteWithDependents(m_transaction, QStringLiteral("Deleting a movement"));
    // The screen closes after a stored delete. On failure it stays open, so the error can be read.
    if (saved)
        dismiss();
    return saved;
}

bool TransactionDetailViewModel::deleteOnlyFuture()
{
    setShowingInstallmentDeleteOptions(false);
    FinanceTransaction* purchase = m_transaction;
    if (!isPurchase() || !purchase)
        return false;
    // Twelve instalments of 100 with five already due become five instalments and a total of 500.
    // With none due there is nothing to keep, and the whole purchase is deleted.
    const int kept = installmentsAlreadyDue(*purchase, Clock::now(), Calendar::current());
    if (kept <= 0)
        return deleteTransactionRecord();
    // Read before the two assignments below, so the amount is that of the purchase as it was and
    // each kept instalment stays the same size.
    const double each = purchase->installmentAmount();
    purchase->installments = kept;
    purchase->totalAmount = each * kept;
    const bool saved = commit(QStringLiteral("Shortening a purchase"));
    if (saved)
        dismiss();
    return saved;
}

bool TransactionDetailViewModel::stopFromToday()
{
    setShowingStopFixedAlert(false);
    return stopRecurring(Clock::now());
}

bool TransactionDetailViewModel::stopFromTarget()
{
    setShowingStopFixedAlert(false);
    return stopRecurring(targetOccurrenceDate());
}

void TransactionDetailViewModel::chooseStopDate()
{
    setShowingStopFixedAlert(false);
    m_customStopFixedDate = targetOccurrenceDate();
    setShowingCustomStopFixedDatePicker(true);
    emit dialogsChanged();
}

bool TransactionDetailViewModel::confirmStopDate()
{
    setShowingCustomStopFixedDatePicker(false);
    return stopRecurring(m_customStopFixedDate);
}

void TransactionDetailViewModel::cancelStopDate() { setShowingCustomStopFixedDatePicker(false); }

// Ends a series so that the given day is the first one without it. For a series starting on 10
// March, stopping on 15 March keeps days up to 14 March. Stopping on 10 March or earlier writes
// nothing and opens the delete confirmation, so false can also mean that the user is being asked.
bool TransactionDetailViewModel::stopRecurring(Date date)
{
    FinanceTransaction* series = m_transaction;
    if (!isSeries() || !series)
        return false;
    const Calendar calendar = Calendar::current();
    const Date stopDay = calendar.startOfDay(date);
    if (calendar.startOfDay(series->date) >= stopDay) {
        // Nothing of the series would be left: that is a delete, and it asks first.
        setShowingDeleteConfirmation(true);
        return false;
    }
    // The stored end date is the day after the last kept day, as every writer stores it.
    series->endDate = stopDay;
    const bool saved = commit(QStringLiteral("Stopping a series"));
    if (saved)
        dismiss();
    return saved;
}

// Clears the end date, which makes the series open-ended again. A series without an end date is
// refused without a save. Unlike stopping, success leaves the screen open.
bool TransactionDetailViewModel::resumeRecurrence()
{
    FinanceTransaction* series = m_transaction;
    if (!isSeries() || !series || !series->endDate)
        return false;
    series->endDate.reset();
    return commit(QStringLiteral("Resuming a series"));
}

bool TransactionDetailViewModel::deleteVariableExpenseRecord()
{
    setShowingVariableDeleteAlert(false);
    if (!m_variableExpense || !m_context)
        return false;
    // The stored forecast is what gets removed. The in-memory movement that displays it was never
    // in the store.
    m_context->remove(m_variableExpense);
    const bool saved = commit(QStringLiteral("Deleting a variable forecast"));
    if (saved)
        dismiss();
    return saved;
}
