/*
 * Carries a confirmation from the first tap to the stored record, and undoes a payment already
 * made. handleConfirmAction picks between the advance alert, the date dialog and booking at once;
 * the answers to both prompts and to the date sheet all end in confirmPayment, where the booking
 * happens. The two prompt flags and the picker live here, while the movement, its occurrence, the
 * store context and the busy flag come from the screen. The busy flag keeps a second booking or
 * undo from starting during the first, so each path that raises it must lower it again.
 * unpayThisMonth goes its own way and removes a record through the screen.
 */
#include "Views/TransactionDetail/TransactionDetailConfirmationController.h"

#include "Engine/FinanceManager.h"
#include "Engine/MovementStatus.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

using namespace TransactionDetailFigures;

// The picker starts at the current time only to hold a valid date; both choose methods set it
// again before they show the sheet. With this object as its QObject parent, it is destroyed
// together with the controller.
TransactionDetailConfirmationController::TransactionDetailConfirmationController(TransactionDetailViewModel& screen)
    : TransactionDetailSection(screen)
    , m_customDate(new TransactionDetailDatePicker(Clock::now(), this))
{
}

// The texts are computed on each read and not cached, so bindings read them again only after these
// signals. A new text that depends on the screen's figures needs its signal emitted here too.
void TransactionDetailConfirmationController::figuresChanged()
{
    emit confirmDateTitleChanged();
    emit confirmDateMessageChanged();
    emit todayButtonTextChanged();
    emit scheduledButtonTextChanged();
    emit advanceAlertTitleChanged();
    emit advanceAlertMessageChanged();
}

void TransactionDetailConfirmationController::setShowingConfirmDateDialog(bool value)
{
    setFlag(m_showingConfirmDateDialog, value, &TransactionDetailConfirmationController::showingConfirmDateDialogChanged);
}

void TransactionDetailConfirmationController::setShowingAdvanceConfirmAlert(bool value)
{
    setFlag(m_showingAdvanceConfirmAlert, value, &TransactionDetailConfirmationController::showingAdvanceConfirmAlertChanged);
}

// --- Dialog texts ---

QString TransactionDetailConfirmationController::confirmDateTitle() const
{
    const FinanceTransaction* t = screen().transaction();
    if (t && screen().installmentCount() > 1)
        return t->title;
    return loc("Fecha de Confirmación");
}

QString TransactionDetailConfirmationController::confirmDateMessage() const
{
    const FinanceTransaction* t = screen().transaction();
    // The order of the tests matters: an installment on a credit card gets the charge wording
    // before the type is looked at. A card purchase with a count of 1 fails this test and, unless
    // it is income, falls through to the outflow text, as does a null transaction.
    if (screen().installmentCount() > 1 && screen().isOnCreditCard())
        return loc("Confirmarás que esta cuota se cargó a tu tarjeta en la fecha seleccionada. Esto no significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo.");
    if (t && t->type() == TransactionType::income)
        return loc("Confirmarás el ingreso de dinero en la fecha seleccionada, sumándolo a tu cuenta o efectivo.");
    return loc("Confirmarás el desembolso de dinero en la fecha seleccionada, descontándolo de tu cuenta o efectivo.");
}

QString TransactionDetailConfirmationController::todayButtonText() const
{
    // The template goes through loc with its placeholder still in it and the date is filled in
    // afterwards, so the lookup key stays the same every day.
    return Text::formatted(loc("Hoy (%@)"), { formattedDate(Clock::now(), DateTextStyle::Abbreviated) });
}

QString TransactionDetailConfirmationController::scheduledButtonText() const
{
    return Text::formatted(loc("Programada (%@)"), { screen().targetOccurrenceDateString() });
}

QString TransactionDetailConfirmationController::advanceAlertTitle() const
{
    const FinanceTransaction* t = screen().transaction();
    if (t && screen().installmentCount() > 1)
        return t->title;
    // The && binds tighter than the ?:, so a null transaction gives the payment title.
    return t && t->type() == TransactionType::income ? loc("Anticipar Cobro") : loc("Anticipar Pago");
}

QString TransactionDetailConfirmationController::advanceAlertMessage() const
{
    const FinanceTransaction* t = screen().transaction();
    const QString today = formattedDate(Clock::now(), DateTextStyle::Abbreviated);
    if (screen().installmentCount() > 1 && screen().isOnCreditCard())
        return Text::formatted(loc("Confirmarás que esta cuota se carga a tu tarjeta el día de hoy (%@). No significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo."), { today });
    if (t && t->type() == TransactionType::income)
        return Text::formatted(loc("Confirmarás el ingreso de dinero el día de hoy (%@), sumándolo a tu cuenta o efectivo."), { today });
    return Text::formatted(loc("Confirmarás el desembolso de dinero el día de hoy (%@), descontándolo de tu cuenta o efectivo."), { today });
}

// --- Confirming and unpaying ---

void TransactionDetailConfirmationController::handleConfirmAction()
{
    const TransactionDetailViewModel& s = screen();
    if (s.isForecast() || !s.transaction() || s.isBusy())
        return;
    // Read once, so the date that chooses the route is also the date booked by the confirmNow
    // case. That case passes the occurrence's own date, whereas confirmToday passes the clock's.
    const Date target = s.targetOccurrenceDate();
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

// A one-off is changed in place, while any other movement has the occurrence booked against its
// parent. A false result covers a refusal as well as a failed save; the guard below refuses
// without setting an error text.
bool TransactionDetailConfirmationController::confirmPayment(Date executionDate)
{
    TransactionDetailViewModel& s = screen();
    FinanceTransaction* parent = s.storedTransaction();
    ModelContext* context = s.context();
    if (s.isForecast() || !parent || !context || s.isBusy())
        return false;
    // From here on every return has to clear the flag by hand, since no scope guard does it.
    s.setBusy(true);
    const Calendar calendar = Calendar::current();
    // A one-off is confirmed in place: no second record.
    if (MovementStatus::isOneOff(*parent)) {
        const bool changed = ServicesLookup::engine(&s).automation().confirmOneOff(parent, executionDate, Clock::now(), *context);
        if (!changed)
            s.setError(loc("Este movimiento ya fue confirmado."));
        else
            s.showStoredMovement();
        // The && skips the commit when confirmOneOff reported no change, so a refusal returns
        // false without saving.
        const bool saved = changed && s.commit(QStringLiteral("Confirming a movement"));
        s.setBusy(false);
        return saved;
    }
    const std::optional<DetailOccurrence>& occurrence = s.occurrence();
    // The scheduled day identifies the occurrence, so it wins over the occurrence's date, and the
    // parent's date is the last resort. An occurrence dated 12 March but scheduled for 10 March is
    // booked as that of 10 March.
    const Date scheduled = occurrence ? occurrence->scheduledDate.value_or(occurrence->date) : parent->date;

    // The same occurrence (same parent, same scheduled day) is booked once.
    const Date scheduledDay = calendar.startOfDay(scheduled);
    for (const ConfirmedChild& child : s.confirmedChildren().value(parent->id)) {
        // Both sides are cut to the start of their day, so 10 March 09:30 matches 10 March 18:00.
        // The execution date plays no part: choosing another payment day does not get round the
        // check.
        if (calendar.startOfDay(child.settles) == scheduledDay) {
            s.setError(loc("Este movimiento ya fue confirmado."));
            s.setBusy(false);
            return false;
        }
    }

    std::optional<InstallmentInfo> installment;
    // Both numbers are needed: 3 and 12 give { 3, 12 }, while a current number without a total
    // passes no installment at all.
    if (occurrence && occurrence->currentInstallment && occurrence->totalInstallments)
        installment = InstallmentInfo { *occurrence->currentInstallment, *occurrence->totalInstallments };
    ServicesLookup::engine(&s).automation().confirmOccurrence(parent, scheduled, executionDate, installment, *context);
    const bool saved = s.commit(QStringLiteral("Confirming an occurrence"));
    s.setBusy(false);
    return saved;
}

// Clears both flags because it does not know which prompt was open. They go down before the
// booking, so the prompt closes even when confirmPayment refuses.
bool TransactionDetailConfirmationController::confirmToday()
{
    setShowingConfirmDateDialog(false);
    setShowingAdvanceConfirmAlert(false);
    return confirmPayment(Clock::now());
}

bool TransactionDetailConfirmationController::confirmScheduled()
{
    setShowingConfirmDateDialog(false);
    return confirmPayment(screen().targetOccurrenceDate());
}

void TransactionDetailConfirmationController::chooseConfirmationDate()
{
    setShowingConfirmDateDialog(false);
    // The date is set before the sheet is shown, so it opens on the target day and not on the last
    // date held.
    m_customDate->setDate(screen().targetOccurrenceDate());
    m_customDate->setShowing(true);
}

void TransactionDetailConfirmationController::chooseAdvanceDate()
{
    setShowingAdvanceConfirmAlert(false);
    // Starts from today, unlike chooseConfirmationDate, which starts from the target occurrence.
    m_customDate->setDate(Clock::now());
    m_customDate->setShowing(true);
}

bool TransactionDetailConfirmationController::confirmCustomDate()
{
    m_customDate->setShowing(false);
    // Hiding the sheet leaves the held date alone, so it can still be read here.
    return confirmPayment(m_customDate->date());
}

bool TransactionDetailConfirmationController::unpayThisMonth()
{
    TransactionDetailViewModel& s = screen();
    FinanceTransaction* t = s.storedTransaction();
    if (s.isForecast() || !t || !s.context() || s.isBusy())
        return false;
    if (t->isConfirmedOccurrence) {
        // The screen shows the payment itself: it goes, and the screen with it.
        s.setBusy(true);
        const bool saved = s.deleteWithDependents(t, QStringLiteral("Undoing a payment"));
        s.setBusy(false);
        // The screen closes only after a successful save; on failure it stays open on the payment.
        // The pointer t is not used again after the delete call.
        if (saved)
            s.close();
        return saved;
    }
    // One call undoes one payment: with two ids in the list, only the first is looked up.
    const QList<QUuid> paid = s.paidThisMonthIds();
    if (paid.isEmpty())
        return false;
    FinanceTransaction* record = nullptr;
    for (FinanceTransaction* candidate : s.storedMovements()) {
        // The list holds ids but the deletion needs the record itself, hence the search. A record
        // already marked deleted is passed over, and without a match the method returns before the
        // busy flag is raised.
        if (candidate->id == paid.first() && !candidate->isMarkedDeleted()) {
            record = candidate;
            break;
        }
    }
    if (!record)
        return false;
    s.setBusy(true);
    const bool saved = s.deleteWithDependents(record, QStringLiteral("Undoing a payment"));
    s.setBusy(false);
    return saved;
}

#include "moc_TransactionDetailConfirmationController.cpp"
#include "Views/Styling/ServicesLookup.h"
