// The account detail screen's actions: toolbar, appearance and refresh, sheets and the row
// and receipt actions.
#include "Views/AccountDetail/AccountDetailViewModel.h"

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/AccountDetail/AccountDetailServices.h"
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

// --- Toolbar ---

void AccountDetailViewModel::redeem()
{
    openEditor(TransactionType::transfer);
}

void AccountDetailViewModel::addMovement()
{
    openEditor(TransactionType::expense);
}

// With no editor open the cast yields null and the answer is false. It reads m_editor live, so
// editorDraftChanged must be emitted both when the form changes and when the editor is swapped or
// dropped.
bool AccountDetailViewModel::editorHasUnsavedChanges() const
{
    const auto* editor = qobject_cast<const AddTransactionViewModel*>(m_editor.data());
    return editor && editor->hasUnsavedChanges();
}

void AccountDetailViewModel::adjustBalance()
{
    setShowingDiscrepancyDetector(true);
}

// Replaces any open editor with a new one whose origin is this account. The type is stored before
// the guard, so it is kept even when no store or account is present, and
// setShowingAddTransaction(true) later reuses it.
void AccountDetailViewModel::openEditor(TransactionType type)
{
    m_initialTransactionType = type;
    if (!m_context || !m_account) {
        emit presentationChanged();
        return;
    }
    dropSheet(m_editor);
    TransactionConfig prefill;
    prefill.type = type;
    prefill.originAccount = m_account;
    auto* editor = new AddTransactionViewModel(*m_context, ServicesLookup::settings(this), prefill, this);
    // The editor closes itself after saving or cancelling.
    connect(editor, &AddTransactionViewModel::formChanged, this, [this, editor] {
        // A dropped editor lives on until its deferred deletion and can still emit. Without this
        // test, a late signal from it would close the editor that took its place.
        if (editor != m_editor)
            return;
        emit editorDraftChanged();
        if (editor->isDismissed())
            setShowingAddTransaction(false);
    });
    m_editor = editor;
    m_showingAddTransaction = true;
    emit presentationChanged();
    emit editorDraftChanged();
}

// --- Appearance ---

void AccountDetailViewModel::appear()
{
    m_appeared = true;
    sendContext();
    if (!m_context)
        return;
    // The account's type is read afresh for each step: the yield pass may save.
    if (m_account && m_account->type() == AccountType::digital && m_account->yieldEnabled)
        m_services.get().checkAndApplyPendingYields({ m_account }, m_allTransactions, *m_context);
    if (m_account && m_account->type() == AccountType::credit)
        m_services.get().donateCreditCard(*m_account);
}

// Runs under the same conditions as the yield step in appear(), but sends no context text and
// makes no card donation.
void AccountDetailViewModel::refresh()
{
    if (m_context && m_account && m_account->type() == AccountType::digital && m_account->yieldEnabled)
        m_services.get().checkAndApplyPendingYields({ m_account }, m_allTransactions, *m_context);
}

// --- Rows ---

const VirtualTransaction* AccountDetailViewModel::occurrence(const QString& id) const
{
    for (const VirtualTransaction& candidate : m_figures.occurrences) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

void AccountDetailViewModel::openOccurrence(const QString& occurrenceId)
{
    const VirtualTransaction* tapped = occurrence(occurrenceId);
    // The old detail goes before the lookup result is tested, so a tap on an id that is no longer
    // in the figures closes the open detail instead of leaving it on another movement.
    dropSheet(m_detail);
    if (tapped && tapped->originalTransaction && m_context) {
        // The detail works on the record and on the occurrence tapped, so confirming, undoing
        // or stopping acts on that month.
        auto* detail = new TransactionDetailViewModel(*m_context, tapped->originalTransaction, *tapped, this);
        connect(detail, &TransactionDetailViewModel::dismissedChanged, this, [this, detail] {
            if (detail == m_detail && detail->isDismissed())
                closeDetail();
        });
        m_detail = detail;
    }
    emit presentationChanged();
}

void AccountDetailViewModel::closeDetail()
{
    if (!m_detail)
        return;
    dropSheet(m_detail);
    emit presentationChanged();
}

void AccountDetailViewModel::requestDelete(const QString& occurrenceId)
{
    const VirtualTransaction* row = occurrence(occurrenceId);
    if (!row || !row->originalTransaction || !m_actions)
        return;
    // Copied out of the row because the alert may be confirmed much later, when the figures and
    // the row pointer may have been replaced.
    const OccurrenceRef ref = OccurrenceRef::from(*row);
    // A one-off movement or a confirmed payment: this screen's alert, naming the movement. A
    // projected line of a series or purchase: its options, never the whole series in one tap.
    if (MovementRowPresenter::offersUndoPayment(row->originalTransaction)
        || MovementListActions::dialogFor(ref) == MovementListActions::DeleteDialog::movement) {
        m_transactionToDelete = ref;
        // Set directly, since setShowingDeleteAlert returns early while the alert is already open
        // and the message would then keep the previous movement's title.
        m_showingDeleteAlert = true;
        emit presentationChanged();
        return;
    }
    m_actions->requestDelete(*row);
}

QString AccountDetailViewModel::deleteAlertMessage() const
{
    const QString title = m_transactionToDelete ? m_transactionToDelete->title : QString();
    // The placeholder is filled in after translation, so the sentence is looked up by its constant
    // text. With no movement stored, the quotes stay empty.
    return loc("¿Estás seguro de que deseas eliminar '%@'? Esta acción no se puede deshacer.").replace(QLatin1String("%@"), title);
}

bool AccountDetailViewModel::confirmDelete()
{
    // Closing the alert leaves m_transactionToDelete in place, and the delete below still needs
    // it.
    setShowingDeleteAlert(false);
    if (!m_transactionToDelete || !m_actions)
        return false;
    return m_actions->deleteMovement(*m_transactionToDelete) == MovementListActions::Result::done;
}

bool AccountDetailViewModel::undoPayment(const QString& occurrenceId)
{
    const VirtualTransaction* row = occurrence(occurrenceId);
    if (!row || !m_actions)
        return false;
    // Only Result::done counts as true; every other outcome is reported to the caller as false.
    return m_actions->undoPayment(OccurrenceRef::from(*row)) == MovementListActions::Result::done;
}

// Finds the group by rebuilding each key as day key, '|', ticket id, and comparing the whole text.
// The day is part of the key, so a ticket with groups on two days is told apart. Only the sections
// now listed are searched, and an unknown key does nothing.
void AccountDetailViewModel::requestReceiptDelete(const QString& key)
{
    if (!m_actions)
        return;
    const Calendar calendar = Calendar::current();
    for (const AccountDetail::DaySection& section : std::as_const(m_sections)) {
        const QString dayKey = calendar.dayKey(section.day);
        for (const AccountDetail::ReceiptGroup& group : section.receipts) {
            if (dayKey + QLatin1Char('|') + Text::uuidString(group.ticketId) == key) {
                m_actions->requestTicketDelete(group.ticketId, group.title, group.items);
                return;
            }
        }
    }
}

// --- Presentation ---

void AccountDetailViewModel::setShowingMonthPicker(bool showing)
{
    if (showing == m_showingMonthPicker)
        return;
    m_showingMonthPicker = showing;
    // The wheels are read again before the signal goes out, so the sheet opens on the selected
    // month.
    if (showing)
        m_monthPicker->update();
    emit presentationChanged();
}

// Opening builds a new detector for the current account, closing discards it. The detector's own
// dismissal comes back through here with false.
void AccountDetailViewModel::setShowingDiscrepancyDetector(bool showing)
{
    if (showing == m_showingDiscrepancyDetector)
        return;
    dropSheet(m_discrepancy);
    if (showing && m_context && m_account) {
        auto* detector = new BalanceDiscrepancyDetectorViewModel(m_engine.get(), *m_context, m_account, this);
        connect(detector, &BalanceDiscrepancyDetectorViewModel::isDismissedChanged, this, [this, detector] {
            if (detector == m_discrepancy && detector->isDismissed())
                setShowingDiscrepancyDetector(false);
        });
        m_discrepancy = detector;
    }
    // The flag follows the object, not the request. Without a store or account, asking for true
    // leaves it false, yet the signal is still sent so that bindings read the real value again.
    m_showingDiscrepancyDetector = showing && m_discrepancy;
    emit presentationChanged();
}

void AccountDetailViewModel::setShowingAddTransaction(bool showing)
{
    // True opens a fresh editor even when one is already showing, with the type used last, or
    // expense if none was opened before.
    if (showing) {
        openEditor(m_initialTransactionType);
        return;
    }
    // Both are tested so that closing twice is silent, while a leftover editor or a leftover flag
    // is still cleared.
    if (!m_showingAddTransaction && !m_editor)
        return;
    m_showingAddTransaction = false;
    dropSheet(m_editor);
    emit presentationChanged();
    emit editorDraftChanged();
}

void AccountDetailViewModel::setShowingDeleteAlert(bool showing)
{
    if (showing == m_showingDeleteAlert)
        return;
    // The alert can open only when a movement is stored for it, so confirmDelete has something to
    // act on.
    m_showingDeleteAlert = showing && m_transactionToDelete.has_value();
    emit presentationChanged();
}

// Takes the member by reference so that it can clear it. Deletion is deferred because the sheet
// may be the sender of the signal being handled. The pointer is cleared at once, which makes the
// identity tests in the signal handlers reject the outgoing object.
void AccountDetailViewModel::dropSheet(QPointer<QObject>& sheet)
{
    if (sheet)
        sheet->deleteLater();
    sheet = nullptr;
}
