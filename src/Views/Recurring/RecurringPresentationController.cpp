/*
 * Opens and closes the recurring screen's sheets and carries out its confirmed deletions and
 * payment undos. Sheets are held in QPointer slots beside the id of the item they show, and a
 * sheet that reports itself dismissed leads back to the matching close method. Deletions take two
 * steps: a request stores the id and raises a dialog flag, then a confirm method closes the
 * dialogs, looks the record up again and changes it. The confirmed writes and unpay() end in
 * commit(), which saves or rolls back.
 */
#include "Views/Recurring/RecurringPresentationController.h"

#include "Engine/MovementDeletion.h"
#include "Engine/Series/SeriesStop.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Recurring/RecurringActions.h"
#include "Views/Recurring/RecurringLogging.h"
#include "Views/Recurring/RecurringTransactionsViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/AdvancePaymentViewModel.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

RecurringPresentationController::RecurringPresentationController(ModelContext* context, RecurringTransactionsViewModel* screen,
    QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_screen(screen)
{
}

RecurringPresentationController::~RecurringPresentationController()
{
    // Deleted directly, while this object's members still exist; left to the QObject base they
    // would go only after those members were destroyed. An empty slot gives a null pointer, which
    // delete ignores.
    for (QPointer<QObject>* sheet : { &m_newItemEditor, &m_detail, &m_variableEditor, &m_advancePayment })
        delete sheet->data();
}

QUuid RecurringPresentationController::parse(const QString& id)
{
    // Text that is not a UUID becomes the null id instead of an error, so callers only have to
    // check whether the lookup found a record.
    return Text::parseUuid(id).value_or(QUuid());
}

FinanceTransaction* RecurringPresentationController::findTransaction(const QUuid& id) const
{
    return m_context ? m_context->fetchById<FinanceTransaction>(id) : nullptr;
}

VariableRecurringExpense* RecurringPresentationController::findVariable(const QUuid& id) const
{
    return m_context ? m_context->fetchById<VariableRecurringExpense>(id) : nullptr;
}

static QString idText(const QUuid& id)
{
    // The null id means nothing is selected, and QML sees it as an empty string rather than a row
    // of zeros.
    return id.isNull() ? QString() : Text::uuidString(id);
}

QString RecurringPresentationController::selectedTransactionId() const { return idText(m_selectedTransaction); }
QString RecurringPresentationController::selectedVariableExpenseId() const { return idText(m_selectedVariable); }
QString RecurringPresentationController::variableToEditId() const { return idText(m_variableToEdit); }
QString RecurringPresentationController::transactionToAdvanceId() const { return idText(m_transactionToAdvance); }
QObject* RecurringPresentationController::newItemEditor() const { return m_newItemEditor.data(); }
QObject* RecurringPresentationController::detail() const { return m_detail.data(); }
QObject* RecurringPresentationController::variableEditor() const { return m_variableEditor.data(); }

bool RecurringPresentationController::editorHasUnsavedChanges() const
{
    // Only the two editors can hold a draft; qobject_cast returns null for an empty slot, so a
    // closed editor counts as unchanged.
    for (const QPointer<QObject>& sheet : { m_newItemEditor, m_variableEditor }) {
        const auto* editor = qobject_cast<const AddTransactionViewModel*>(sheet.data());
        if (editor && editor->hasUnsavedChanges())
            return true;
    }
    return false;
}
QObject* RecurringPresentationController::advancePayment() const { return m_advancePayment.data(); }

void RecurringPresentationController::replaceSheet(QPointer<QObject>& slot, QObject* next)
{
    // deleteLater() is required because a close often runs inside a signal of the very sheet being
    // replaced; deleting it at once would destroy the sender while its signal is still being
    // delivered.
    if (slot)
        slot->deleteLater();
    slot = next;
    // Emitted for each replacement, also with null, since swapping or closing an editor can change
    // the answer of editorHasUnsavedChanges().
    emit editorDraftChanged();
}

// --- Presenting ---

void RecurringPresentationController::setShowingAddTransaction(bool showing)
{
    // The repeat check keeps a second "show" from replacing an open editor and losing what was
    // typed in it.
    if (showing == m_showingAddTransaction)
        return;
    m_showingAddTransaction = showing;
    if (showing && m_context && m_screen) {
        // A fixed item of the filter's type (an expense without one), monthly or annual by scope.
        TransactionConfig prefill;
        prefill.type = m_screen->selectedFilter().value_or(TransactionType::expense);
        prefill.isFixed = true;
        prefill.recurrenceFrequency = m_screen->scope() == RecurringScope::longTerm
            ? RecurrenceFrequency(RecurrenceFrequency::annual) : RecurrenceFrequency(RecurrenceFrequency::monthly);
        auto* editor = new AddTransactionViewModel(*m_context, ServicesLookup::settings(this), prefill, this);
        connect(editor, &AddTransactionViewModel::formChanged, this, [this, editor] {
            // A replaced editor lives until the event loop deletes it and may still signal; this
            // check stops it from closing its successor.
            if (m_newItemEditor != editor)
                return;
            emit editorDraftChanged();
            if (editor->isDismissed())
                closeNewItemEditor();
        });
        replaceSheet(m_newItemEditor, editor);
    } else if (!showing) {
        replaceSheet(m_newItemEditor, nullptr);
    }
    emit changed();
}

void RecurringPresentationController::setShowingAddVariable(bool showing)
{
    if (showing == m_showingAddVariable)
        return;
    m_showingAddVariable = showing;
    emit changed();
}

QString RecurringPresentationController::newItemIdentity() const
{
    if (!m_screen)
        return {};
    const auto filter = m_screen->selectedFilter();
    // The text changes with the scope or the type filter; without a filter it ends in "_all".
    return QStringLiteral("recurring_add_") + m_screen->scope().rawValue() + QLatin1Char('_')
        + (filter ? filter->rawValue() : QStringLiteral("all"));
}

void RecurringPresentationController::openTransaction(const QString& id)
{
    // The record is looked up before anything changes, so an unknown id leaves the current sheet
    // and selection untouched.
    FinanceTransaction* t = findTransaction(parse(id));
    if (!t || !m_context)
        return;
    m_selectedTransaction = t->id;
    auto* detail = new TransactionDetailViewModel(*m_context, t, std::nullopt, this);
    connect(detail, &TransactionDetailViewModel::dismissedChanged, this, [this, detail] {
        if (detail->isDismissed() && m_detail == detail)
            closeDetail();
    });
    // Movements and variable forecasts share the one detail slot, so selecting one kind clears the
    // other's id and at most one of the two is set.
    m_selectedVariable = QUuid();
    replaceSheet(m_detail, detail);
    emit changed();
}

void RecurringPresentationController::openVariable(const QString& id)
{
    VariableRecurringExpense* v = findVariable(parse(id));
    if (!v || !m_context)
        return;
    m_selectedVariable = v->id;
    auto* detail = new TransactionDetailViewModel(*m_context, v, this);
    connect(detail, &TransactionDetailViewModel::dismissedChanged, this, [this, detail] {
        if (detail->isDismissed() && m_detail == detail)
            closeDetail();
    });
    m_selectedTransaction = QUuid();
    replaceSheet(m_detail, detail);
    emit changed();
}

void RecurringPresentationController::editVariable(const QString& id)
{
    VariableRecurringExpense* v = findVariable(parse(id));
    if (!v || !m_context)
        return;
    m_variableToEdit = v->id;
    TransactionConfig prefill;
    // The record to edit travels in the prefill, which is what sets this editor apart from the one
    // for new items.
    prefill.variableExpenseToEdit = v;
    auto* editor = new AddTransactionViewModel(*m_context, ServicesLookup::settings(this), prefill, this);
    connect(editor, &AddTransactionViewModel::formChanged, this, [this, editor] {
        if (m_variableEditor != editor)
            return;
        emit editorDraftChanged();
        if (editor->isDismissed())
            closeVariableEditor();
    });
    replaceSheet(m_variableEditor, editor);
    emit changed();
}

void RecurringPresentationController::advance(const QString& id)
{
    FinanceTransaction* t = findTransaction(parse(id));
    if (!t || !m_context)
        return;
    m_transactionToAdvance = t->id;
    auto* sheet = new AdvancePaymentViewModel(*m_context, t, this);
    connect(sheet, &AdvancePaymentViewModel::dismissedChanged, this, [this, sheet] {
        // The comparison with the slot matters as much as the flag: a late signal from a sheet
        // already replaced must not close the current one.
        if (sheet->isDismissed() && m_advancePayment == sheet)
            closeAdvancePayment();
    });
    replaceSheet(m_advancePayment, sheet);
    emit changed();
}

void RecurringPresentationController::closeNewItemEditor()
{
    setShowingAddTransaction(false);
}

void RecurringPresentationController::closeDetail()
{
    // Both ids are cleared because this method closes the shared detail sheet whichever kind it
    // shows.
    m_selectedTransaction = QUuid();
    m_selectedVariable = QUuid();
    replaceSheet(m_detail, nullptr);
    emit changed();
}

void RecurringPresentationController::closeVariableEditor()
{
    m_variableToEdit = QUuid();
    replaceSheet(m_variableEditor, nullptr);
    emit changed();
}

void RecurringPresentationController::closeAdvancePayment()
{
    m_transactionToAdvance = QUuid();
    replaceSheet(m_advancePayment, nullptr);
    emit changed();
}

void RecurringPresentationController::resetToRoot()
{
    m_selectedTransaction = QUuid();
    m_selectedVariable = QUuid();
    m_variableToEdit = QUuid();
    m_transactionToAdvance = QUuid();
    // The flags are written directly instead of through their setters, so the whole reset ends in
    // one changed signal, sent once ids, flags and slots already agree.
    m_showingAddTransaction = false;
    m_showingAddVariable = false;
    for (QPointer<QObject>* sheet : { &m_newItemEditor, &m_detail, &m_variableEditor, &m_advancePayment })
        replaceSheet(*sheet, nullptr);
    emit changed();
}

// --- Confirmations ---

void RecurringPresentationController::requestDelete(const QString& id)
{
    FinanceTransaction* t = findTransaction(parse(id));
    if (!t)
        return;
    // Only the id is kept, so the confirm step fetches the record anew and copes with it having
    // gone in the meantime.
    m_transactionToDelete = t->id;
    // A purchase in 12 instalments that is not fixed gets the choice between cutting it down and
    // deleting it; a fixed item gets the plain alert whatever its instalment count.
    if (t->installments > 1 && !t->isFixed)
        m_showingInstallmentOptions = true;
    else
        m_showingTransactionDeleteAlert = true;
    emit changed();
}

void RecurringPresentationController::requestVariableDelete(const QString& id)
{
    VariableRecurringExpense* v = findVariable(parse(id));
    if (!v)
        return;
    m_variableToDelete = v->id;
    m_showingVariableDeleteAlert = true;
    emit changed();
}

QString RecurringPresentationController::transactionAlertTitle() const
{
    const FinanceTransaction* t = transactionToDelete();
    // Without a held record the title falls back to the plain deletion wording, as the button text
    // does.
    return t && t->isFixed ? loc("Detener Movimiento Recurrente") : loc("Eliminar Movimiento");
}

QString RecurringPresentationController::transactionAlertMessage() const
{
    const FinanceTransaction* t = transactionToDelete();
    if (!t)
        return {};
    if (t->isFixed)
        return loc("Los pagos pasados se mantendrán intactos en tu historial, pero se eliminarán todos los pagos futuros a partir de hoy.");
    return Text::formatted(loc("¿Estás seguro de que deseas eliminar '%@'? Esta acción no se puede deshacer."), { t->title });
}

QString RecurringPresentationController::transactionAlertButton() const
{
    const FinanceTransaction* t = transactionToDelete();
    return t && t->isFixed ? loc("Detener futuros a partir de hoy") : loc("Eliminar");
}

QString RecurringPresentationController::variableAlertMessage() const
{
    const VariableRecurringExpense* v = variableToDelete();
    if (!v)
        return {};
    return Text::formatted(loc("¿Estás seguro de que deseas eliminar '%@'? Esta acción no se puede deshacer."), { v->name });
}

QString RecurringPresentationController::seriesDeleteMessage() const
{
    return MovementDeletion::confirmationMessage(transactionToDelete());
}

// Lowers the dialog flags but keeps the held ids, which is why the confirm methods can call this
// first and still find their record.
void RecurringPresentationController::dismissConfirmations()
{
    if (!m_showingTransactionDeleteAlert && !m_showingInstallmentOptions && !m_showingVariableDeleteAlert
        && !m_showingSeriesDeleteConfirmation)
        return;
    m_showingTransactionDeleteAlert = false;
    m_showingInstallmentOptions = false;
    m_showingVariableDeleteAlert = false;
    // This flag has a signal of its own, sent only when it was really up; the other three are
    // covered by changed.
    if (m_showingSeriesDeleteConfirmation) {
        m_showingSeriesDeleteConfirmation = false;
        emit showingSeriesDeleteConfirmationChanged();
    }
    emit changed();
}

// Saves whatever the caller has already altered in the context, so the change must come before
// this call. The text in what goes only to the log, while the user gets the translated message.
bool RecurringPresentationController::commit(const char* what)
{
    if (!m_context)
        return false;
    StoreError error;
    if (!m_context->save(&error)) {
        // Without the rollback the failed deletion or edit would stay pending in the context and
        // could be written by the next successful save.
        m_context->rollback();
        qCWarning(lcRecurring).noquote() << QString::fromLatin1(what) + QStringLiteral(": ") + error.toString();
        m_errorMessage = loc("No se pudieron guardar los cambios. Inténtalo de nuevo.");
        emit changed();
        return false;
    }
    emit changed();
    return true;
}

bool RecurringPresentationController::confirmTransactionAlert()
{
    // Must run before the series branch below: called afterwards, it would lower the second
    // confirmation in the moment it was raised.
    dismissConfirmations();
    FinanceTransaction* t = transactionToDelete();
    if (!t || !m_context)
        return false;
    if (t->isFixed) {
        // When endBefore() returns false nothing is committed; a second dialog opens instead, and
        // confirmSeriesDelete() then deletes the record that is still held.
        if (!SeriesStop::endBefore(*t, Clock::now(), Calendar::current())) {
            m_showingSeriesDeleteConfirmation = true;
            // The message is announced before the flag so that the dialog opens with the text for
            // this record.
            emit seriesDeleteMessageChanged();
            emit showingSeriesDeleteConfirmationChanged();
            return false;
        }
        return commit("Stopping a series");
    }
    MovementDeletion::deleteWithDependents(*m_context, t);
    return commit("Deleting a movement");
}

// Shared by the series and the instalment deletion, which differ only in their log text; false
// means no record, no context or a failed save.
bool RecurringPresentationController::deleteHeldTransaction(const char* what)
{
    dismissConfirmations();
    FinanceTransaction* t = transactionToDelete();
    if (!t || !m_context)
        return false;
    MovementDeletion::deleteWithDependents(*m_context, t);
    return commit(what);
}

bool RecurringPresentationController::confirmSeriesDelete()
{
    return deleteHeldTransaction("Deleting a series");
}

bool RecurringPresentationController::deleteAllInstallments()
{
    return deleteHeldTransaction("Deleting a purchase");
}

bool RecurringPresentationController::keepElapsedInstallments()
{
    dismissConfirmations();
    FinanceTransaction* t = transactionToDelete();
    if (!t || !m_context)
        return false;
    // The outcome is not needed here: whether the purchase was shortened or deleted, the same save
    // makes it permanent.
    RecurringActions::keepElapsedInstallments(*m_context, *t, Calendar::current(), Clock::now());
    return commit("Cutting a purchase down");
}

bool RecurringPresentationController::confirmVariableDelete()
{
    dismissConfirmations();
    VariableRecurringExpense* v = variableToDelete();
    if (!v || !m_context)
        return false;
    // A variable forecast is removed on its own, without the dependents step used for movements.
    m_context->remove(v);
    return commit("Deleting a variable forecast");
}

bool RecurringPresentationController::unpay(const QString& id)
{
    FinanceTransaction* item = findTransaction(parse(id));
    if (!item || !m_context)
        return false;
    // The id passed in names the recurring item, but what gets deleted is its confirmed occurrence
    // in the current period; the item itself stays. With no such occurrence the result is false
    // and nothing is saved.
    FinanceTransaction* occurrence = RecurringActions::firstPaidOccurrence(m_context->fetch<FinanceTransaction>(), *item,
        Calendar::current(), Clock::now());
    if (!occurrence)
        return false;
    MovementDeletion::deleteWithDependents(*m_context, occurrence);
    return commit("Undoing a payment");
}

void RecurringPresentationController::clearError()
{
    // Clearing an already empty message stays silent, so QML may call this freely without causing
    // updates.
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    emit changed();
}

#include "moc_RecurringPresentationController.cpp"
