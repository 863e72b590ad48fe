/*
 * Builds the action buttons of a movement and carries out their taps. Buttons come from
 * TransactionDetailCards, fed with a snapshot of the screen's state, and their action ids return
 * through runAction(), which opens a sheet here or passes the work to the confirmation or removal
 * controller. Each sheet pairs a flag with a model object: setting the flag creates the object,
 * clearing it drops the object. A model that reports itself dismissed clears its own flag, so
 * closing takes the same path from either side.
 */
#include "Views/TransactionDetail/TransactionDetailActionsController.h"

#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/AdvancePaymentViewModel.h"
#include "Views/TransactionDetail/TransactionDetailCards.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

TransactionDetailActionsController::TransactionDetailActionsController(TransactionDetailViewModel& screen)
    : TransactionDetailSection(screen)
{
}

QVariantList TransactionDetailActionsController::actionButtons() const
{
    QVariantList out;
    const TransactionDetailViewModel& s = screen();
    const FinanceTransaction* t = s.transaction();
    if (!t)
        return out;
    // The screen's state is gathered into plain inputs, so the rules for which buttons appear stay
    // in actionItems() and can run without this controller.
    TransactionDetailCards::ActionInputs in;
    in.movement = t;
    in.isForecast = s.isForecast();
    in.isPendingConfirmation = s.isPendingConfirmation();
    in.isConfirmationDueOrPast = s.isConfirmationDueOrPast();
    in.isPaidThisMonth = s.isPaidThisMonth();
    in.targetOccurrenceDateString = s.targetOccurrenceDateString();
    in.installmentCount = s.installmentCount();
    in.onCredit = s.isOnCreditCard();
    in.busy = s.isBusy();
    in.now = Clock::now();
    for (const TransactionDetailCards::ActionItem& item : TransactionDetailCards::actionItems(in, Calendar::current()))
        out.append(item.toMap());
    return out;
}

void TransactionDetailActionsController::runAction(const QString& action)
{
    TransactionDetailConfirmationController* confirmation = screen().confirmation();
    TransactionDetailRemovalController* removal = screen().removal();
    // These ids must match the ones actionItems() hands out; an id that matches none does nothing.
    if (action == QLatin1String("advance"))
        setShowingAdvancePaymentSheet(true);
    else if (action == QLatin1String("confirm"))
        confirmation->handleConfirmAction();
    else if (action == QLatin1String("unpay"))
        confirmation->unpayThisMonth();
    else if (action == QLatin1String("editForecast"))
        setShowingEditSheet(true);
    else if (action == QLatin1String("deleteForecast"))
        removal->setShowingVariableDeleteAlert(true);
    else if (action == QLatin1String("resume"))
        removal->resumeRecurrence();
    else if (action == QLatin1String("deleteHistory") || action == QLatin1String("delete"))
        removal->setShowingDeleteConfirmation(true);
    else if (action == QLatin1String("stop"))
        removal->setShowingStopFixedAlert(true);
    else if (action == QLatin1String("installmentOptions"))
        removal->setShowingInstallmentDeleteOptions(true);
}

void TransactionDetailActionsController::setShowingEditSheet(bool value)
{
    // Only opening needs a movement; closing is let through even when the movement is gone.
    if (value && !screen().transaction())
        return;
    // A false result ends the call here, before an editor is made or dropped.
    if (!setFlag(m_showingEditSheet, value, &TransactionDetailActionsController::showingEditSheetChanged))
        return;
    if (value)
        openEditor();
    else
        dropEditor();
}

void TransactionDetailActionsController::setShowingAdvancePaymentSheet(bool value)
{
    if (value && !screen().isPurchase())
        return;
    if (!setFlag(m_showingAdvancePaymentSheet, value, &TransactionDetailActionsController::showingAdvancePaymentSheetChanged))
        return;
    if (value)
        openAdvancePayment();
    else
        dropAdvancePayment();
}

void TransactionDetailActionsController::openEditor()
{
    // Drops a leftover editor first, so m_editor is the only live one.
    dropEditor();
    TransactionDetailViewModel& s = screen();
    if (!s.context())
        return;
    TransactionConfig prefill;
    // A forecast is edited through its variable expense, any other movement through its stored
    // transaction.
    if (s.isForecast()) {
        prefill.variableExpenseToEdit = s.variableExpense();
        // A saved forecast closes the detail too.
        prefill.onSaved = [&s] { s.close(); };
    } else {
        prefill.transactionToEdit = s.storedTransaction();
    }
    // The controller is the parent, so an editor that is never dropped is destroyed with it.
    auto* editor = new AddTransactionViewModel(*s.context(), ServicesLookup::settings(this), prefill, this);
    connect(editor, &AddTransactionViewModel::formChanged, this, [this, editor] {
        // A dropped editor lives on until the event loop deletes it and may still emit; without
        // this test it could close the sheet of its successor.
        if (m_editor != editor)
            return;
        emit editorDraftChanged();
        if (editor->isDismissed())
            setShowingEditSheet(false);
    });
    m_editor = editor;
    emit editorChanged();
    emit editorDraftChanged();
}

bool TransactionDetailActionsController::editorHasUnsavedChanges() const
{
    // m_editor is held as a plain QObject, so it is cast back here; with no editor the cast gives
    // null and the answer is false.
    const auto* editor = qobject_cast<const AddTransactionViewModel*>(m_editor.data());
    return editor && editor->hasUnsavedChanges();
}

void TransactionDetailActionsController::dropEditor()
{
    if (!m_editor)
        return;
    // Deletion is deferred because this can run inside the editor's own formChanged signal, where
    // an immediate delete would destroy the sender while it is still emitting.
    m_editor->deleteLater();
    // Cleared before the signals, so whoever reads editor() in response gets null and not the
    // dying object.
    m_editor = nullptr;
    emit editorChanged();
    emit editorDraftChanged();
}

void TransactionDetailActionsController::openAdvancePayment()
{
    dropAdvancePayment();
    TransactionDetailViewModel& s = screen();
    if (!s.context() || !s.storedTransaction())
        return;
    auto* sheet = new AdvancePaymentViewModel(*s.context(), s.storedTransaction(), this);
    connect(sheet, &AdvancePaymentViewModel::dismissedChanged, this, [this, sheet] {
        // A sheet that has already been replaced must not close the current one.
        if (m_advancePayment == sheet)
            setShowingAdvancePaymentSheet(false);
    });
    m_advancePayment = sheet;
    emit advancePaymentChanged();
}

void TransactionDetailActionsController::dropAdvancePayment()
{
    if (!m_advancePayment)
        return;
    // dismissedChanged is emitted from within the sheet's save(), which still has to return its
    // result, so the sheet must outlive this call.
    m_advancePayment->deleteLater();
    m_advancePayment = nullptr;
    emit advancePaymentChanged();
}

#include "moc_TransactionDetailActionsController.cpp"
