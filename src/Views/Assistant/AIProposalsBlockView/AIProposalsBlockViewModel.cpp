/*
 * Shows one block of the assistant's proposals as cards, lets single cards be deleted, and on
 * confirmation records the block in the finances. m_proposals is the working copy;
 * writeIntoMessage() puts it back into the message's text and brings the block's raw text, id and
 * index in line with it. Confirmation runs from requestConfirmation() through the alert to
 * confirmAllProposals(), and checkMovements() guards both ends. When a save fails, the store is
 * rolled back and the block returns to the state copied beforehand.
 */
#include "Views/Assistant/AIProposalsBlockView/AIProposalsBlockViewModel.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QDebug>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalCards.h"
#include "Views/Styling/ServicesLookup.h"

using FinanceAIParser::DecodedProposals;
using FinanceAIParser::MessageSegment;

namespace {

// The names under which the card maps' values reach the view. "problem" is filled in by
// rebuildCards(), for movements and accounts; "proposalId" is the key it hands to the model.
const QByteArrayList& proposalCardRoles()
{
    static const QByteArrayList roles { "kind", "proposalId", "icon", "defaultIcon", "accent", "tint", "borderOpacity", "title",
        "badge", "badgeColor", "badgeCapsule", "detail", "detailSeparated", "date", "note", "noteLines", "amount", "amountColor", "perPeriod",
        "deleteLabel", "problem" };
    return roles;
}

// Serves the five proposal kinds through their common id. False means the id is not in this list,
// which lets deleteProposal() go on to the next kind.
template<class P>
bool removeProposalById(QList<P>& list, const QUuid& id)
{
    const auto it = std::find_if(list.begin(), list.end(), [&id](const P& p) { return p.id == id; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace

AIProposalsBlockViewModel::AIProposalsBlockViewModel(ProposalRecordSnapshot& records, Inputs inputs, QObject* parent)
    : QObject(parent)
    , m_records(records)
    , m_messageId(inputs.messageId)
    , m_blockId(inputs.blockId)
    , m_rawBlock(inputs.rawBlock)
    , m_blockIndex(inputs.blockIndex)
    , m_proposals(std::move(inputs.proposals))
    , m_cards(new FigureRowsModel(proposalCardRoles(), this))
{
    // A block without an id gets the one the reply's reader would give it, so that its
    // confirmation can be recorded.
    if (m_blockId.isEmpty())
        m_blockId = FinanceAIParser::generateProposalBlockId(m_proposals, m_blockIndex);
    // Either the whole message is marked confirmed or this block's id is among the confirmed ones,
    // so the id has to be settled before this test.
    if (const AIChatMessage* m = message())
        m_confirmed = m->isProposalConfirmed.value_or(false) || m->confirmedBlockIds().contains(m_blockId);
    // Cards are finished maps of texts and colours, not live bindings, so a change of records,
    // theme colour or masking has to build them again.
    connect(&m_records, &ProposalRecordSnapshot::changed, this, &AIProposalsBlockViewModel::rebuildCards);
    connect(&settings(), &AppSettings::appThemeColorChanged, this, &AIProposalsBlockViewModel::rebuildCards);
    ServicesLookup::followMasking(*this, [this] { rebuildCards(); });
    rebuildCards();
}

AIProposalsBlockViewModel::~AIProposalsBlockViewModel() = default;

AIChatMessage* AIProposalsBlockViewModel::message() const
{
    // Looked up by id on each call and not kept as a pointer, so callers must expect null, both
    // without a context and when no such message is found.
    ModelContext* c = context();
    return c ? c->fetchById<AIChatMessage>(m_messageId) : nullptr;
}

ModelContext* AIProposalsBlockViewModel::context() const
{
    return m_records.context();
}

AppSettings& AIProposalsBlockViewModel::settings() const
{
    return ServicesLookup::settings(&m_records);
}

int AIProposalsBlockViewModel::totalCount() const
{
    const DecodedProposals& p = m_proposals;
    return int(p.transactions.size() + p.accounts.size() + p.categories.size() + p.goals.size() + p.budgets.size());
}

namespace {

// The text for the first kind the block holds: movements, accounts, categories, objectives,
// budgets, else the last text.
QString textForFirstKind(const DecodedProposals& p, const std::array<const char*, 6>& texts)
{
    const bool has[] = { !p.transactions.isEmpty(), !p.accounts.isEmpty(), !p.categories.isEmpty(), !p.goals.isEmpty(),
        !p.budgets.isEmpty() };
    // has and texts share their index, so both must keep the same order of kinds. A block with
    // just an objective has only has[3] set and gets texts[3]; an empty block gets texts[5].
    for (size_t i = 0; i < std::size(has); ++i)
        if (has[i])
            return loc(QString::fromUtf8(texts[i]));
    return loc(QString::fromUtf8(texts[5]));
}

// What a block of one card does when that card confirms a series' waiting payment or adds to a
// stored objective: neither records a new movement nor creates an objective.
std::optional<QString> ownRecordText(const DecodedProposals& p, const char* payment, const char* contribution)
{
    // Looks at one kind at a time, so it relies on the callers having dealt with blocks of several
    // proposals first.
    if (p.transactions.size() == 1 && p.transactions.first().seriesId)
        return loc(QString::fromUtf8(payment));
    if (p.goals.size() == 1 && p.goals.first().contribution)
        return loc(QString::fromUtf8(contribution));
    return std::nullopt;
}

} // namespace

QString AIProposalsBlockViewModel::confirmButtonTitle() const
{
    // Two movements and an account give 3 and the counted title; a single proposal or an empty
    // block goes on to the texts below.
    if (totalCount() > 1)
        return Text::formatted(loc("Confirmar Todo (%d elementos)"), { QString::number(totalCount()) });
    if (auto own = ownRecordText(m_proposals, "Confirmar Pago", "Confirmar Aportación"))
        return *own;
    return textForFirstKind(m_proposals, { "Confirmar Movimiento", "Confirmar y Crear Cuenta", "Confirmar y Crear Categoría",
        "Confirmar y Crear Objetivo", "Confirmar y Aplicar Presupuesto", "Confirmar" });
}

QString AIProposalsBlockViewModel::alertTitle() const
{
    return totalCount() > 1 ? loc("¿Confirmar todo?") : loc("¿Confirmar elemento?");
}

QString AIProposalsBlockViewModel::alertMessage() const
{
    // Splits the cases in the same way as confirmButtonTitle(), so that the question matches the
    // button that led to it.
    if (totalCount() > 1)
        return Text::formatted(loc("¿Deseas registrar y aplicar los %d elementos sugeridos en tus finanzas?"),
            { QString::number(totalCount()) });
    if (auto own = ownRecordText(m_proposals, "¿Deseas confirmar este pago en tus finanzas?",
            "¿Deseas registrar esta aportación en tus finanzas?"))
        return *own;
    return textForFirstKind(m_proposals, { "¿Deseas registrar este movimiento en tus finanzas?",
        "¿Deseas crear esta cuenta en tus finanzas?", "¿Deseas crear esta categoría en tus finanzas?",
        "¿Deseas crear este objetivo en tus finanzas?", "¿Deseas aplicar este presupuesto en tus finanzas?",
        "¿Deseas aplicar esta sugerencia en tus finanzas?" });
}

bool AIProposalsBlockViewModel::checkMovements()
{
    const ProposalRecordLists& records = m_records.lists();
    m_problems.clear();
    for (const AIProposedTransaction& t : m_proposals.transactions) {
        // A series payment is checked against the store itself, other movements against the record
        // lists together with the accounts proposed in this same block. Without a context a series
        // payment gets no problem here; confirmAllProposals() stops on a missing context by
        // itself.
        const QString problem = t.seriesId ? (context() ? MovementResolution::seriesPaymentProblem(t, *context()) : QString())
                                           : ProposalConfirmation::movementProblem(t, records, m_proposals.accounts);
        if (!problem.isEmpty())
            m_problems.insert(t.id, problem);
    }
    // Account problems are not put into m_problems, because rebuildCards() works them out again
    // for each account card.
    const bool namelessAccount = std::any_of(m_proposals.accounts.begin(), m_proposals.accounts.end(),
        [](const AIProposedAccount& a) { return !ProposalConfirmation::accountProblem(a).isEmpty(); });
    // Remembers that the user was asked to correct something, which makes updateMessageText()
    // repeat the check after a later edit.
    m_reviewAsked = !m_problems.isEmpty() || namelessAccount;
    if (!m_reviewAsked)
        return true;
    rebuildCards();
    setError(namelessAccount ? loc("Revisa las propuestas marcadas antes de confirmar.")
                             : loc("Revisa los movimientos marcados antes de confirmar."));
    return false;
}

void AIProposalsBlockViewModel::requestConfirmation()
{
    // A confirmed block cannot be confirmed again, and an open alert is not announced twice.
    if (m_confirmed || m_showingAlert)
        return;
    // What is missing (a transfer's destination) is asked for before the question to confirm.
    if (!checkMovements())
        return;
    m_showingAlert = true;
    emit alertChanged();
}

void AIProposalsBlockViewModel::cancelConfirmation()
{
    // Makes the call harmless when no alert is open, as confirmAllProposals() starts with it in
    // every case.
    if (!m_showingAlert)
        return;
    m_showingAlert = false;
    emit alertChanged();
}

void AIProposalsBlockViewModel::setError(const QString& message)
{
    if (m_error == message)
        return;
    m_error = message;
    emit errorChanged();
}

void AIProposalsBlockViewModel::clearError()
{
    setError({});
}

void AIProposalsBlockViewModel::restore(const Saved& s)
{
    // Puts back the four fields that describe the block in its message. They go together: old
    // proposals with a new raw block would no longer match the message's text.
    m_proposals = s.proposals;
    m_rawBlock = s.rawBlock;
    m_blockId = s.blockId;
    m_blockIndex = s.blockIndex;
    emit blockChanged();
    emit proposalsChanged();
    rebuildCards();
}

bool AIProposalsBlockViewModel::writeIntoMessage(AIChatMessage& m)
{
    // Changes the message in memory only; the caller has to save it or roll it back. When the
    // block is not found, it returns before the text is touched.
    const auto update = FinanceAIParser::updateSpecificProposalBlock(m.text, m_rawBlock, m_blockId, m_proposals);
    if (!update) {
        setError(loc("Esta propuesta ya no está en el mensaje; no se guardó el cambio."));
        return false;
    }
    m.text = update->updatedText;
    m_rawBlock = update->newRawBlock;
    // The reader may see the rewritten text as several blocks (one per kind): the block keeps
    // the id and place of the first, and its confirmation covers them all.
    m_coveredIds.clear();
    // Where the rewritten block starts. Searching for an empty text would report position 0 and
    // wrongly claim a block there, so that case is set to -1 and the id and index stay as they
    // were.
    const qsizetype at = m_rawBlock.isEmpty() ? -1 : m.text.indexOf(m_rawBlock);
    // Counts proposal blocks over the whole message and skips plain text: in text, block, text,
    // block, the last one has index 1.
    int index = 0;
    for (const MessageSegment& s : FinanceAIParser::parseSegments(m.text)) {
        if (s.kind != MessageSegment::Kind::proposalBlock)
            continue;
        // With the rewritten part at 120 and 80 units long, blocks starting from 120 to 199 belong
        // to it; one starting at 200 is the next block.
        if (at >= 0 && s.rawBlockStart >= at && s.rawBlockStart < at + m_rawBlock.size()) {
            // An empty set marks the first block found in the range, the one whose id and index
            // are taken over.
            if (m_coveredIds.isEmpty()) {
                m_blockId = s.blockId;
                m_blockIndex = index;
            }
            m_coveredIds.insert(s.blockId);
        }
        ++index;
    }
    return true;
}

// The caller copies the state before it changes m_proposals and passes it in; each failure here
// goes back to that copy.
bool AIProposalsBlockViewModel::updateMessageText(const Saved& before)
{
    ModelContext* c = context();
    AIChatMessage* m = message();
    // The order matters: the message is written to only when both context and message exist. A
    // refused write has changed no text, so restoring the block is enough and no rollback is
    // needed.
    if (!c || !m || !writeIntoMessage(*m)) {
        if (!m)
            setError(loc("Esta propuesta ya no está en el mensaje; no se guardó el cambio."));
        restore(before);
        return false;
    }
    StoreError error;
    if (!c->save(&error)) {
        // The rollback returns the message's text and restore() returns the block; with only one
        // of them, the two would disagree.
        c->rollback();
        restore(before);
        setError(loc("No se pudo guardar el cambio de la propuesta."));
        return false;
    }
    // Cleared before the check below, which may set a message of its own that has to remain.
    setError({});
    // A card marked before the edit is checked again: a fixed one loses its mark.
    if (m_reviewAsked)
        checkMovements();
    emit blockChanged();
    emit proposalsChanged();
    rebuildCards();
    return true;
}

bool AIProposalsBlockViewModel::deleteProposal(const QString& proposalId)
{
    // The cards of a confirmed block stand for records already made, so they can no longer be
    // taken out.
    if (m_confirmed)
        return false;
    const auto id = Text::parseUuid(proposalId);
    if (!id)
        return false;
    // Has to come before the removal, or there would be nothing to go back to if the message
    // cannot be saved.
    const Saved before = saved();
    DecodedProposals& p = m_proposals;
    // The chain stops at the first list that held the id. If none did, nothing has changed and
    // nothing is written.
    if (!removeProposalById(p.transactions, *id) && !removeProposalById(p.accounts, *id) && !removeProposalById(p.categories, *id)
        && !removeProposalById(p.goals, *id) && !removeProposalById(p.budgets, *id))
        return false;
    m_problems.remove(*id);
    return updateMessageText(before);
}

bool AIProposalsBlockViewModel::confirmAllProposals()
{
    // The alert closes whatever follows, so an error is not shown behind it.
    cancelConfirmation();
    ModelContext* c = context();
    AIChatMessage* m = message();
    if (m_confirmed || !c || !m)
        return false;

    // Every movement is checked before anything is written.
    if (!checkMovements())
        return false;
    const ProposalRecordLists& records = m_records.lists();

    const Saved before = saved();
    const QString baseCurrency = settings().baseCurrencyCode();
    const FinanceAutomation automation = ServicesLookup::engine(&m_records).automation();
    // The new records are still unsaved after this call; they become lasting only with the save
    // further down.
    const ProposalConfirmation::Created created = ProposalConfirmation::apply(*c, m_proposals, records, baseCurrency, &automation);
    // If the block is no longer in the message, the records just applied are withdrawn too, since
    // their confirmation could not be noted.
    if (!writeIntoMessage(*m)) {
        c->rollback();
        restore(before);
        return false;
    }
    // Said only with the write: the reply's own text may have announced a proposal, not a record.
    if (const QString applied = ProposalConfirmation::appliedText(m_proposals, created, baseCurrency); !applied.isEmpty())
        m->text = m->text + QStringLiteral("\n\n") + applied;
    // Adds to the ids already confirmed in this message, so that other blocks keep their state.
    // The covered ids matter when the rewritten block is read as several.
    QSet<QString> ids = m->confirmedBlockIds();
    ids.insert(m_blockId);
    ids.unite(m_coveredIds);
    m->setConfirmedBlockIds(ids);
    // Read from the final text. The message as a whole counts as confirmed only when none of its
    // proposal blocks is left open: with blocks A and B, confirming A leaves the flag alone and
    // confirming B then sets it.
    const QList<MessageSegment> segments = FinanceAIParser::parseSegments(m->text);
    if (std::none_of(segments.begin(), segments.end(), [&ids](const MessageSegment& s) {
            return s.kind == MessageSegment::Kind::proposalBlock && !ids.contains(s.blockId);
        }))
        m->isProposalConfirmed = true;

    StoreError error;
    // One save carries the finance records, the message's text and the confirmed ids, so proposals
    // cannot be recorded while their block still looks open, nor the reverse.
    if (!c->save(&error)) {
        qWarning().noquote() << "Error saving proposals: " + error.toString();
        c->rollback();
        restore(before);
        setError(loc("No se pudieron guardar las propuestas. Inténtalo de nuevo."));
        return false;
    }
    // Set only after the save, so a failed try leaves the block open for another.
    m_confirmed = true;
    setError({});
    emit confirmedChanged();
    emit blockChanged();
    rebuildCards();
    return true;
}

void AIProposalsBlockViewModel::rebuildCards()
{
    const AppSettings& preferences = settings();
    // Holds a pointer to the record lists and is meant for this one pass; each rebuild makes a new
    // one from the current settings.
    const ProposalCards::Context cardContext { &m_records.lists(), preferences.appThemeColor(), preferences.baseCurrencyCode() };
    QList<QVariantMap> rows;
    rows.reserve(totalCount());
    for (const AIProposedTransaction& p : m_proposals.transactions) {
        QVariantMap card = ProposalCards::transactionCard(p, cardContext);
        // Empty until checkMovements() has found something, so movements are marked only after the
        // user asks to confirm.
        card.insert(QStringLiteral("problem"), m_problems.value(p.id));
        rows.append(card);
    }
    for (const AIProposedAccount& p : m_proposals.accounts) {
        QVariantMap card = ProposalCards::accountCard(p, cardContext);
        // Worked out on each rebuild, so an account with a problem is marked from the start,
        // before confirmation is asked for.
        card.insert(QStringLiteral("problem"), ProposalConfirmation::accountProblem(p));
        rows.append(card);
    }
    for (const AIProposedCategory& p : m_proposals.categories)
        rows.append(ProposalCards::categoryCard(p, cardContext));
    for (const AIProposedGoal& p : m_proposals.goals)
        rows.append(ProposalCards::goalCard(p, cardContext));
    for (const AIProposedBudget& p : m_proposals.budgets)
        rows.append(ProposalCards::budgetCard(p, cardContext));
    m_cards->setRowsKeyed(rows, QStringLiteral("proposalId"));
}

#include "moc_AIProposalsBlockViewModel.cpp"
