/*
 * Turns taps on the toolbar chips into changes of the editor's form and derives from that form
 * which chips exist, are tinted or show a label. The form's fields live in the editor; kept here
 * are only the temporarily expanded chip, the cashback line's flag and the two conflict flags. A
 * tap writes the fields and emits the editor's formChanged, which comes back as changed and makes
 * the bound properties read again. Recurrence and instalments exclude each other, so a tap that
 * would mix them raises a conflict flag and waits for a confirm or a dismissal.
 */
#include "Views/Editors/AddTransactionView/TransactionEditorChips.h"

#include <cmath>

#include "Engine/EditorHooks.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"

TransactionEditorChips::TransactionEditorChips(AddTransactionViewModel& editor)
    : QObject(&editor)
    , m_editor(editor)
    , m_labelDelay(std::make_unique<TimerDelay>())
    , m_toastDelay(std::make_unique<TimerDelay>())
{
    // This relay is the only source of changed here, so code that alters chip state must emit the
    // editor's formChanged to refresh the view.
    connect(&editor, &AddTransactionViewModel::formChanged, this, &TransactionEditorChips::changed);
}

TransactionEditorChips::~TransactionEditorChips() = default;

void TransactionEditorChips::setDelayFactory(const EditorDelayFactory& factory)
{
    // The old delays are destroyed with whatever they had pending, so a label or cashback line on
    // show at that moment would lose its timed hide. Call this before the first tap.
    m_labelDelay = factory();
    m_toastDelay = factory();
}

// --- Which chips, and how they look ---

bool TransactionEditorChips::showsChips() const
{
    return m_editor.type != TransactionType::transfer;
}

bool TransactionEditorChips::showsInstallmentChip() const
{
    return showsChips() && m_editor.selectedAccount && m_editor.selectedAccount->type() == AccountType::credit
        && m_editor.type == TransactionType::expense;
}

bool TransactionEditorChips::showsCashbackChip() const
{
    return showsChips() && m_editor.selectedAccount && m_editor.selectedAccount->hasCashbackEnabled.value_or(false);
}

bool TransactionEditorChips::recurringActive() const
{
    return m_editor.isFixed || m_editor.isVariableRecurring || m_editor.activeSubmenu == TransactionSubmenu::recurring;
}

bool TransactionEditorChips::recurringExpanded() const
{
    // A temporary label outranks the open submenu. With the recurrence submenu open, a tap on
    // cashback collapses this label for 2500 ms, after which the submenu expands it again.
    return m_expanded ? *m_expanded == RightToolbarButton::recurring : m_editor.activeSubmenu == TransactionSubmenu::recurring;
}

QString TransactionEditorChips::recurringIcon() const
{
    return m_editor.isVariableRecurring ? QStringLiteral("chart.line.uptrend.xyaxis") : QStringLiteral("arrow.2.squarepath");
}

QString TransactionEditorChips::recurringLabel() const
{
    const bool income = m_editor.type == TransactionType::income;
    if (m_editor.isVariableRecurring)
        return income ? loc("Ingreso variable") : loc("Gasto variable");
    return income ? loc("Ingreso fijo") : loc("Gasto fijo");
}

bool TransactionEditorChips::installmentsActive() const
{
    return m_editor.enableInstallments || m_editor.activeSubmenu == TransactionSubmenu::installments;
}

bool TransactionEditorChips::installmentsExpanded() const
{
    // Any temporary label hides this one, which is why the instalment paths call collapseLabel
    // instead of showing feedback.
    return m_editor.activeSubmenu == TransactionSubmenu::installments && !m_expanded;
}

bool TransactionEditorChips::cashbackActive() const
{
    return m_editor.generatesCashback;
}

bool TransactionEditorChips::cashbackExpanded() const
{
    return m_expanded == RightToolbarButton::cashback;
}

bool TransactionEditorChips::reminderActive() const
{
    return m_editor.remindersOn();
}

bool TransactionEditorChips::reminderExpanded() const
{
    // Its state reads at rest, not only in the moments after a tap.
    return true;
}

QString TransactionEditorChips::reminderLabel() const
{
    return m_editor.remindersOn() ? loc("Recordatorio") : loc("Sin recordatorio");
}

QString TransactionEditorChips::reminderIcon() const
{
    return m_editor.remindersOn() ? QStringLiteral("bell.fill") : QStringLiteral("bell.slash");
}

QString TransactionEditorChips::cashbackLineText() const
{
    QString name;
    if (const FinanceAccount* origin = m_editor.selectedAccount) {
        name = origin->name;
        // The name stays the origin's own when no destination is set or its id matches no account;
        // without an origin it is empty.
        if (origin->cashbackDestinationAccountId) {
            for (const FinanceAccount* a : m_editor.accounts()) {
                if (a->id == *origin->cashbackDestinationAccountId) {
                    name = a->name;
                    break;
                }
            }
        }
    }
    return loc("Generará puntos cashback en %@").replace(QStringLiteral("%@"), name);
}

double TransactionEditorChips::expandedChipWidth(double labelWidth)
{
    // The label is rounded up to whole points so it is not cut: a width of 40.2 gives 23 + 41 + 24
    // = 88.
    return 23 + std::ceil(labelWidth) + 24;
}

// --- Taps ---

void TransactionEditorChips::switchRecurrenceOn()
{
    AddTransactionViewModel& e = m_editor;
    // Leaves exactly one of the two recurrence flags set and emits nothing; the callers do that
    // through triggerButtonFeedback. The fixed branch need not clear enableInstallments, because
    // both callers arrive with it already false.
    if (e.recurringKind == RecurringKind::variable) {
        e.isVariableRecurring = true;
        e.isFixed = false;
        e.enableInstallments = false;
        e.requiresManualConfirmation = true;
    } else {
        e.isFixed = true;
        e.isVariableRecurring = false;
    }
}

void TransactionEditorChips::tapRecurring()
{
    AddTransactionViewModel& e = m_editor;
    e.isTitleFocused = false;
    if (e.activeSubmenu == TransactionSubmenu::recurring) {
        e.toggleSubmenu(TransactionSubmenu::recurring);
        return;
    }
    // A count above 1 is a conflict even with instalments switched off. Nothing but the alert flag
    // changes until the person answers.
    if (e.enableInstallments || e.installmentsCount > 1) {
        m_recurringConflict = true;
        emit e.formChanged();
        return;
    }
    if (!e.isFixed && !e.isVariableRecurring)
        switchRecurrenceOn();
    e.toggleSubmenu(TransactionSubmenu::recurring);
    triggerButtonFeedback(RightToolbarButton::recurring);
}

void TransactionEditorChips::tapInstallments()
{
    AddTransactionViewModel& e = m_editor;
    e.isTitleFocused = false;
    if (e.activeSubmenu == TransactionSubmenu::installments) {
        e.toggleSubmenu(TransactionSubmenu::installments);
        return;
    }
    if (e.isFixed || e.isVariableRecurring) {
        m_installmentsConflict = true;
        emit e.formChanged();
        return;
    }
    // A single instalment splits nothing, so a count of 1 becomes 3, while a count of 6 already
    // chosen is kept.
    if (e.installmentsCount <= 1)
        e.installmentsCount = 3;
    e.enableInstallments = true;
    collapseLabel();
    e.toggleSubmenu(TransactionSubmenu::installments);
}

void TransactionEditorChips::tapCashback()
{
    AddTransactionViewModel& e = m_editor;
    e.generatesCashback = !e.generatesCashback;
    EditorHooks::lightImpact();
    triggerButtonFeedback(RightToolbarButton::cashback);
    // Needed for the tap that switches cashback off, which starts no new delay. Switched on at 0
    // ms, off at 1000 and on at 2000, the line hides at 4600 and not at 2600.
    m_toastDelay->cancel();
    m_showCashbackToast = e.generatesCashback;
    if (e.generatesCashback) {
        m_toastDelay->start(cashbackLineMilliseconds, [this] {
            m_showCashbackToast = false;
            emit m_editor.formChanged();
        });
    }
    // triggerButtonFeedback emitted before the line's flag was set, so the view needs this second
    // signal to see it.
    emit e.formChanged();
}

void TransactionEditorChips::tapReminder()
{
    if (!m_editor.remindersApply())
        return;
    // Negates remindersOn(), the value the chip displays, and not the raw field, so a tap reverses
    // what the person sees.
    m_editor.hasReminders = !m_editor.remindersOn();
    EditorHooks::lightImpact();
    emit m_editor.formChanged();
}

void TransactionEditorChips::confirmRecurringConflict()
{
    AddTransactionViewModel& e = m_editor;
    m_recurringConflict = false;
    e.enableInstallments = false;
    // The count must return to 1 as well, or the next tap to open recurrence would raise the same
    // conflict again.
    e.installmentsCount = 1;
    switchRecurrenceOn();
    // Assigned and not toggled, so the submenu ends up open whatever its state before the alert.
    e.activeSubmenu = TransactionSubmenu::recurring;
    triggerButtonFeedback(RightToolbarButton::recurring);
}

void TransactionEditorChips::confirmInstallmentsConflict()
{
    AddTransactionViewModel& e = m_editor;
    m_installmentsConflict = false;
    // Both recurrence flags go down before instalments go on, which keeps the two modes exclusive.
    e.isFixed = false;
    e.isVariableRecurring = false;
    if (e.installmentsCount <= 1)
        e.installmentsCount = 3;
    e.enableInstallments = true;
    e.activeSubmenu = TransactionSubmenu::installments;
    collapseLabel();
}

void TransactionEditorChips::dismissConflictAlerts()
{
    // Only the flags are lowered, so the form keeps the mode it had before the tap.
    m_recurringConflict = m_installmentsConflict = false;
    emit m_editor.formChanged();
}

void TransactionEditorChips::triggerButtonFeedback(RightToolbarButton button)
{
    m_labelDelay->cancel();
    m_expanded = button;
    m_labelDelay->start(labelMilliseconds, [this, button] {
        // Clears the label only if it still belongs to this chip, so a late run cannot hide
        // another chip's label.
        if (m_expanded == button)
            m_expanded.reset();
        emit m_editor.formChanged();
    });
    emit m_editor.formChanged();
}

void TransactionEditorChips::collapseLabel()
{
    // Without the cancel, the pending run would still fire later and signal a change for a label
    // already gone.
    m_labelDelay->cancel();
    m_expanded.reset();
    emit m_editor.formChanged();
}

void TransactionEditorChips::cancelCashbackLine()
{
    m_toastDelay->cancel();
}

#include "moc_TransactionEditorChips.cpp"
