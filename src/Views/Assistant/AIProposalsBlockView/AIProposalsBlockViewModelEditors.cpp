// The editors a proposal card opens, and how each hands its result back into the proposal.
#include "Views/Assistant/AIProposalsBlockView/AIProposalsBlockViewModel.h"

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalCards.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalRules.h"
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"
#include "Views/Categories/AddCategoryView/AddCategoryViewModel.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Editors/EditorDraft.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"

namespace {

// Returns a pointer into the list itself, so it holds only until that list is changed; null means
// no proposal has the id.
template<class P>
const P* proposalWithId(const QList<P>& list, const QUuid& id)
{
    for (const P& p : list)
        if (p.id == id)
            return &p;
    return nullptr;
}

// No account chosen gives an empty optional, so a name the proposal held before is removed by the
// hand-back.
std::optional<QString> proposalAccountNameOf(const FinanceAccount* a)
{
    return a ? std::optional<QString>(a->name) : std::nullopt;
}

} // namespace

// Returns false without writing anything when the id is gone, as when the card was deleted while
// its editor was open; otherwise the result is that of the write-back. It is defined in this
// source file, so calls from another one would not link.
template<class P, class Change>
bool AIProposalsBlockViewModel::changeProposal(QList<P>& list, const QUuid& id, Change change)
{
    // Taken before the change, since it is what a failed save is rolled back to. The lists are
    // implicitly shared, and the non-const loop below detaches this one, so the snapshot keeps the
    // old values.
    const Saved before = saved();
    for (P& p : list) {
        if (p.id != id)
            continue;
        change(p);
        return updateMessageText(before);
    }
    return false;
}

// Takes an editor already built with this block as its parent, makes it the current one and ties
// its dismissal to closeEditor. The signal is looked up by name in each editor class, so a new
// kind of editor must declare dismissRequested.
template<class Editor>
void AIProposalsBlockViewModel::openEditor(const QString& kind, Editor* editor)
{
    // An editor still open is retired first; otherwise the next assignment would drop the only
    // pointer to it and it would live as long as the block.
    closeEditor();
    m_editor = editor;
    m_editorKind = kind;
    // Each editor closes itself after its save, and on cancel.
    connect(editor, &Editor::dismissRequested, this, &AIProposalsBlockViewModel::closeEditor);
    EditorDraft::watch(editor, this, &AIProposalsBlockViewModel::editorDraftChanged);
    emit editorChanged();
    emit editorDraftChanged();
}

bool AIProposalsBlockViewModel::editorHasUnsavedChanges() const
{
    return EditorDraft::hasUnsavedChanges(m_editor);
}

void AIProposalsBlockViewModel::editProposal(const QString& proposalId)
{
    // A confirmed block can no longer be edited. The context is checked here because each edit
    // method dereferences it without a further test.
    const auto id = Text::parseUuid(proposalId);
    if (m_confirmed || !id || !context())
        return;
    // The lists are searched in turn and the first match decides which editor opens; an id found
    // in none of the five opens nothing.
    if (const auto* p = proposalWithId(m_proposals.transactions, *id))
        editTransaction(*p);
    else if (const auto* a = proposalWithId(m_proposals.accounts, *id))
        editAccount(*a);
    else if (const auto* c = proposalWithId(m_proposals.categories, *id))
        editCategory(*c);
    else if (const auto* g = proposalWithId(m_proposals.goals, *id))
        editGoal(*g);
    else if (const auto* b = proposalWithId(m_proposals.budgets, *id))
        editBudget(*b);
}

void AIProposalsBlockViewModel::closeEditor()
{
    // The kind marks whether an editor is open, so a repeated dismissal ends here and emits
    // nothing.
    if (m_editorKind.isEmpty())
        return;
    // The closed editor stays until the next one opens: its sheet is still sliding away.
    if (m_retiredEditor)
        m_retiredEditor->deleteLater();
    // One closed editor is held at a time: when A closes it is kept, and when B closes later A is
    // deleted and B takes its place. Deleting through the event loop also matters because this
    // method can run inside an editor's own signal.
    m_retiredEditor = m_editor;
    m_editor = nullptr;
    m_editorKind.clear();
    // Emitted after both the pointer and the kind are cleared, so a handler that reads them sees
    // the closed state.
    emit editorChanged();
    emit editorDraftChanged();
}

void AIProposalsBlockViewModel::editTransaction(const AIProposedTransaction& p)
{
    // What the proposal does not say (a category, an origin) is left to the person.
    TransactionConfig in = TransactionConfig::read(p, ProposalRules::resolved(p, m_records.lists()));
    in.isDraftMode = true;
    // Nothing is stored: the form's values go into the proposal only.
    in.onSaveDraft = [this, id = p.id](const TransactionDraft& d) {
        // The outer callback copies the id, not the proposal, since the list may change while the
        // form is open. The inner one may hold the draft by reference because changeProposal runs
        // it before returning.
        changeProposal(m_proposals.transactions, id, [&d](AIProposedTransaction& t) {
            t.type = d.type.rawValue();
            // The proposal keeps what was typed; its confirmation converts it once.
            t.amount = d.originalAmount.value_or(d.amount);
            t.currency = d.originalCurrency;
            t.title = d.title;
            t.accountName = proposalAccountNameOf(d.originAccount);
            t.destinationAccountName = proposalAccountNameOf(d.destinationAccount);
            t.categoryName = d.category ? std::optional<QString>(d.category->name) : std::nullopt;
            t.isFixed = d.isFixed;
            // Fewer than two installments means none: 1 is stored as empty, 3 as 3.
            t.installments = d.installments < 2 ? std::nullopt : std::optional<qint64>(d.installments);
            t.recurrenceFrequency = d.recurrenceFrequency ? std::optional<QString>(d.recurrenceFrequency->rawValue()) : std::nullopt;
            // An end date counts only with its switch on; a date left in the form with the switch
            // off is not stored.
            t.endDate = d.hasEndDate && d.endDate ? std::optional<QString>(ProposalRules::dayText(*d.endDate)) : std::nullopt;
            t.requiresManualConfirmation = d.requiresManualConfirmation;
            t.hasReminders = d.hasReminders;
            t.countImmediately = d.countImmediately;
            t.generatesCashback = d.generatesCashback;
            t.date = ProposalRules::dayText(d.date);
        });
    };
    openEditor(QStringLiteral("transaction"), new AddTransactionViewModel(*context(), settings(), in, this));
}

void AIProposalsBlockViewModel::editAccount(const AIProposedAccount& p)
{
    AddAccountInputs in;
    // Unlike the movement editor, this one is not put in draft mode, and its callback receives an
    // account record whose fields are copied back into the proposal.
    in.accountToEdit = ProposalCards::matchedExistingAccount(p, m_records.lists());
    in.initialName = p.name;
    in.initialType = MovementResolution::accountType(p.type);
    in.initialCreditLimit = p.creditLimit;
    // A proposal without a balance opens the form at 0, and the hand-back then stores the
    // account's balance in its place.
    in.initialBalance = p.initialBalance.value_or(0);
    in.initialIcon = p.icon;
    in.initialColorHex = p.colorHex;
    in.onAccountSaved = [this, id = p.id](FinanceAccount& a) {
        changeProposal(m_proposals.accounts, id, [&a](AIProposedAccount& x) {
            x.name = a.name;
            x.type = a.type().rawValue();
            x.initialBalance = a.initialBalance;
            x.creditLimit = a.creditLimit;
            x.colorHex = a.colorHex;
            x.icon = a.icon;
            // The days are rewrapped to the proposal's 64-bit type; an unset day stays unset
            // instead of becoming 0.
            x.statementDay = a.statementDay ? std::optional<qint64>(*a.statementDay) : std::nullopt;
            x.paymentDay = a.paymentDay ? std::optional<qint64>(*a.paymentDay) : std::nullopt;
            x.yieldEnabled = a.yieldEnabled;
            x.yieldRate = a.yieldRate;
            x.cashbackPercentage = a.cashbackPercentage;
        });
    };
    openEditor(QStringLiteral("account"), new AddAccountViewModel(*context(), in, this));
}

void AIProposalsBlockViewModel::editCategory(const AIProposedCategory& p)
{
    AddCategoryInputs in;
    // This editor takes the matched category by its id, and the field is left at its default when
    // nothing matches.
    if (const TransactionCategory* matched = ProposalCards::matchedExistingCategory(p, m_records.lists()))
        in.categoryToEdit = matched->id;
    in.initialType = ProposalRules::categoryType(p.type);
    in.initialName = p.name;
    in.initialIcon = p.icon;
    in.initialColorHex = p.colorHex;
    in.onCategoryCreated = [this, id = p.id](TransactionCategory& c) {
        changeProposal(m_proposals.categories, id, [&c](AIProposedCategory& x) {
            x.name = c.name;
            // The proposal stores the type as a Spanish word; whatever is not income becomes
            // "Gasto".
            x.type = c.type() == TransactionType::income ? QStringLiteral("Ingreso") : QStringLiteral("Gasto");
            x.icon = c.icon;
            x.colorHex = c.colorHex;
        });
    };
    openEditor(QStringLiteral("category"), new AddCategoryViewModel(*context(), in, this));
}

void AIProposalsBlockViewModel::editGoal(const AIProposedGoal& p)
{
    AddObjectiveInputs in;
    in.objectiveToEdit = ProposalCards::matchedExistingObjective(p, m_records.lists());
    in.initialTitle = p.title;
    in.initialTargetAmount = p.targetAmount;
    in.initialDeadline = ProposalRules::day(p.deadline);
    in.onObjectiveSaved = [this, id = p.id](FinanceObjective& o) {
        changeProposal(m_proposals.goals, id, [&o](AIProposedGoal& x) {
            x.title = o.title;
            x.targetAmount = o.targetAmount;
            x.colorHex = o.colorHex;
            x.icon = o.icon;
            // A goal saved without a deadline clears the one that was proposed.
            x.deadline = o.deadline ? std::optional<QString>(ProposalRules::dayText(*o.deadline)) : std::nullopt;
        });
    };
    openEditor(QStringLiteral("goal"), new AddObjectiveViewModel(*context(), settings(), in, this));
}

void AIProposalsBlockViewModel::editBudget(const AIProposedBudget& p)
{
    const ProposalRecordLists& records = m_records.lists();
    AddBudgetInputs in;
    in.budgetToEdit = ProposalCards::matchedExistingBudget(p, records);
    in.initialCategory = ProposalCards::budgetCategory(p, records);
    in.initialMonthlyLimit = p.monthlyLimit;
    in.onBudgetSaved = [this, id = p.id](Budget& b) {
        changeProposal(m_proposals.budgets, id, [&b](AIProposedBudget& x) {
            // A budget without a category leaves the proposed category name as it was, while the
            // limit, color and icon are still replaced.
            if (const TransactionCategory* c = b.category.get())
                x.categoryName = c->name;
            x.monthlyLimit = b.monthlyLimit;
            x.colorHex = b.colorHex;
            x.icon = b.icon;
        });
    };
    openEditor(QStringLiteral("budget"), new AddBudgetViewModel(*context(), in, this));
}
