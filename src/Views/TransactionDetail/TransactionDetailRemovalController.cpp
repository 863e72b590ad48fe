/*
 * Carries out the deletes, the shortening of a purchase and the stopping or resuming of a series,
 * along with the dialogs that lead to them. Each action first hides its dialog, then checks that
 * the subject is of the right kind, edits the record and saves through the screen's commit. The
 * screen closes only after a successful save; on failure it stays open with the error that commit
 * sets. Resuming a series leaves the screen open as well.
 */
#include "Views/TransactionDetail/TransactionDetailRemovalController.h"

#include "Engine/MovementDeletion.h"
#include "Engine/Series/SeriesStop.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

// The picker is a QObject child, so it is destroyed with this controller. Its first date is a
// placeholder until chooseStopDate sets the target day.
TransactionDetailRemovalController::TransactionDetailRemovalController(TransactionDetailViewModel& screen)
    : TransactionDetailSection(screen)
    , m_stopDate(new TransactionDetailDatePicker(Clock::now(), this))
{
}

// Only the texts derive from the screen; the dialog flags announce themselves through setFlag.
void TransactionDetailRemovalController::figuresChanged()
{
    emit deleteConfirmationMessageChanged();
    emit variableDeleteMessageChanged();
    emit stopFromTargetTextChanged();
}

void TransactionDetailRemovalController::setShowingDeleteConfirmation(bool value)
{
    setFlag(m_showingDeleteConfirmation, value, &TransactionDetailRemovalController::showingDeleteConfirmationChanged);
}

void TransactionDetailRemovalController::setShowingVariableDeleteAlert(bool value)
{
    // Asking for true without a forecast stores false, so the dialog cannot open with no expense
    // to name.
    setFlag(m_showingVariableDeleteAlert, value && screen().variableExpense(), &TransactionDetailRemovalController::showingVariableDeleteAlertChanged);
}

void TransactionDetailRemovalController::setShowingInstallmentDeleteOptions(bool value)
{
    setFlag(m_showingInstallmentDeleteOptions, value, &TransactionDetailRemovalController::showingInstallmentDeleteOptionsChanged);
}

void TransactionDetailRemovalController::setShowingStopFixedAlert(bool value)
{
    setFlag(m_showingStopFixedAlert, value, &TransactionDetailRemovalController::showingStopFixedAlertChanged);
}

// --- Dialog texts ---

QString TransactionDetailRemovalController::deleteConfirmationMessage() const
{
    // A forecast's movement is a temporary object and not a stored record, so it is not passed on.
    return MovementDeletion::confirmationMessage(screen().isForecast() ? nullptr : screen().transaction());
}

QString TransactionDetailRemovalController::variableDeleteMessage() const
{
    const VariableRecurringExpense* e = screen().variableExpense();
    const QString name = e ? e->name.get() : QString();
    return Text::formatted(loc("¿Estás seguro de que deseas eliminar '%@'? Esta acción no se puede deshacer."), { name });
}

QString TransactionDetailRemovalController::stopFromTargetText() const
{
    if (Calendar::current().isSameDay(screen().targetOccurrenceDate(), Clock::now()))
        return {};
    return Text::formatted(loc("Detener desde %@"), { screen().targetOccurrenceDateString() });
}

// --- Deleting and stopping ---

bool TransactionDetailRemovalController::deleteTransactionRecord()
{
    // This action is reached from several dialogs, so all three that may be open are hidden.
    setShowingDeleteConfirmation(false);
    setShowingInstallmentDeleteOptions(false);
    setShowingStopFixedAlert(false);
    TransactionDetailViewModel& s = screen();
    // A forecast is turned away here and deleted by deleteVariableExpenseRecord instead.
    if (s.isForecast() || !s.storedTransaction())
        return false;
    const bool saved = s.deleteWithDependents(s.storedTransaction(), QStringLiteral("Deleting a movement"));
    if (saved)
        s.close();
    return saved;
}

bool TransactionDetailRemovalController::deleteOnlyFuture()
{
    setShowingInstallmentDeleteOptions(false);
    TransactionDetailViewModel& s = screen();
    FinanceTransaction* purchase = s.storedTransaction();
    if (!s.isPurchase() || !purchase)
        return false;
    const int kept = TransactionDetailFigures::installmentsAlreadyDue(*purchase, Clock::now(), Calendar::current());
    // In the purchase month no instalment is due yet, and a purchase of zero instalments makes no
    // sense, so the whole record goes.
    if (kept <= 0)
        return deleteTransactionRecord();
    // Read before the count and the total change, so that it is still the old instalment. A
    // purchase of 12 instalments of 100 made in January and cut in April keeps 3, with a total of
    // 300.
    const double each = purchase->installmentAmount();
    purchase->installments = kept;
    purchase->totalAmount = each * kept;
    const bool saved = s.commit(QStringLiteral("Shortening a purchase"));
    if (saved)
        s.close();
    return saved;
}

bool TransactionDetailRemovalController::stopFromToday()
{
    setShowingStopFixedAlert(false);
    return stopRecurring(Clock::now());
}

bool TransactionDetailRemovalController::stopFromTarget()
{
    setShowingStopFixedAlert(false);
    return stopRecurring(screen().targetOccurrenceDate());
}

// The date is set before the sheet is shown, so it opens on the target occurrence and not on a day
// left from an earlier use.
void TransactionDetailRemovalController::chooseStopDate()
{
    setShowingStopFixedAlert(false);
    m_stopDate->setDate(screen().targetOccurrenceDate());
    m_stopDate->setShowing(true);
}

bool TransactionDetailRemovalController::confirmStopDate()
{
    m_stopDate->setShowing(false);
    return stopRecurring(m_stopDate->date());
}

// The four ways to stop a series meet here or lead here through the picker. They hide their own
// dialog first, so the delete confirmation that may open below does not appear on top of it.
bool TransactionDetailRemovalController::stopRecurring(Date date)
{
    TransactionDetailViewModel& s = screen();
    FinanceTransaction* series = s.storedTransaction();
    if (!s.isSeries() || !series)
        return false;
    if (!SeriesStop::endBefore(*series, date, Calendar::current())) {
        // Nothing of the series would be left: that is a delete, and it asks first.
        setShowingDeleteConfirmation(true);
        return false;
    }
    const bool saved = s.commit(QStringLiteral("Stopping a series"));
    if (saved)
        s.close();
    return saved;
}

bool TransactionDetailRemovalController::resumeRecurrence()
{
    TransactionDetailViewModel& s = screen();
    FinanceTransaction* series = s.storedTransaction();
    if (!s.isSeries() || !series || !series->endDate)
        return false;
    // With no end date the series runs on without limit; the earlier end is not kept anywhere
    // here.
    series->endDate = std::nullopt;
    return s.commit(QStringLiteral("Resuming a series"));
}

bool TransactionDetailRemovalController::deleteVariableExpenseRecord()
{
    setShowingVariableDeleteAlert(false);
    TransactionDetailViewModel& s = screen();
    // The context is null once the store is gone, so it is checked before the removal.
    if (!s.variableExpense() || !s.context())
        return false;
    s.context()->remove(s.variableExpense());
    const bool saved = s.commit(QStringLiteral("Deleting a variable forecast"));
    if (saved)
        s.close();
    return saved;
}

#include "moc_TransactionDetailRemovalController.cpp"
