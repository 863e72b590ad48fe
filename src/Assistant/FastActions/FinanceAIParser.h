#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUuid>

#include "Models/AIProposedAccount.h"
#include "Models/AIProposedBudget.h"
#include "Models/AIProposedCategory.h"
#include "Models/AIProposedGoal.h"
#include "Models/AIProposedTransaction.h"

// Reading and rewriting assistant replies: fenced proposal blocks ("```transaction_proposals",
// "```account_proposals", "```category_proposals", "```goal_proposals", "```budget_proposals",
// each a JSON array), the looser forms models write, entity tags ("[TX:uuid]",
// "[OBJ:uuid:word]"), quotes and dividers. Every operation is pure and never fails: what cannot
// be read is dropped and the rest of the reply is shown.
namespace FinanceAIParser {

// The action an objective tag offers. Raw texts "contribute", "edit", "automatic".
enum class ObjectiveActionContext { contribute, edit, automatic };

QString rawValue(ObjectiveActionContext action);
// The case whose raw text is exactly `raw`.
std::optional<ObjectiveActionContext> objectiveActionFromRawValue(const QString& raw);
// The action a tag's word names: contribution stems ("aport", "contribut", "ahorr", "abon")
// first, then edit stems ("edit", "modific", "ajust"); anything else, or no word, is automatic.
ObjectiveActionContext objectiveActionFromWord(const std::optional<QString>& word);

// The records read from one or more blocks, in reading order.
struct DecodedProposals {
    QList<AIProposedTransaction> transactions;
    QList<AIProposedAccount> accounts;
    QList<AIProposedCategory> categories;
    QList<AIProposedGoal> goals;
    QList<AIProposedBudget> budgets;

    bool isEmpty() const;
};

// A block's identifier from its records and its position among the reply's blocks:
// "bud:…|goal:…|tx:title_150.0|acc:…|cat:…#index" with trimmed lower-cased names (a "|" in a
// name becomes "/", so the stored "|||" list of confirmed ids stays whole); "block_<index>"
// for a block without records.
QString generateProposalBlockId(const DecodedProposals& proposals, int index);

// One proposal block in a text: the whole block [start, end) and its body.
struct ProposalMatch {
    qsizetype start = 0;
    qsizetype end = 0;
    QString content;
};
// The earliest block of `text`: tagged fences (also singular tags, "json", "proposals"), a tag
// before "[", an untagged fence mentioning a record key, or bare JSON with a record key. A
// block whose end never arrives runs to the end of the text.
std::optional<ProposalMatch> findFirstProposalMatch(QStringView text);

struct MessageSegment {
    enum class Kind { text, quote, proposalBlock, referencedTransaction, referencedObjective, divider };
    Kind kind = Kind::text;
    // Prose or quote lines.
    QString text;
    // A proposal block: its id, its text as written in the reply (empty for proposals rescued
    // from prose), where that text starts in the reply (-1 when rescued) and its records.
    QString blockId;
    QString rawBlock;
    qsizetype rawBlockStart = -1;
    DecodedProposals proposals;
    // A tag's record and an objective tag's action.
    QUuid recordId;
    ObjectiveActionContext action = ObjectiveActionContext::automatic;
};

// The reply as display segments, in text order; a block rescued from prose stands last.
// Proposals already read in an earlier block are dropped; a block left with none yields no
// segment. The same text always gives the same segments and block ids (record ids aside).
QList<MessageSegment> parseSegments(const QString& reply);

// Removes leftover fence markup and proposal labels; unwraps plain-text fences. Trimmed.
QString stripOrphanProposalLabels(const QString& text);
// Whether prose says anything: once quotes and brackets are trimmed, not a fence or proposal
// label and holding a letter.
bool isMeaningfulUserText(QStringView text);

// A reply's display text (its prose segments joined by one empty line) and all its proposals.
struct ReplyProposals {
    QString displayText;
    DecodedProposals proposals;
};
ReplyProposals parseAllProposals(const QString& reply);

// The complete JSON objects inside a longer text, copied as written; a single wrapper of
// category or budget proposals gives its inner objects instead.
QStringList extractBalancedJSONObjects(QStringView text);

// A savings objective and budget cuts that a reply states as labelled prose (titles and names
// without bidirectional controls).
DecodedProposals rescueTextBasedProposals(const QString& reply);

// The prose of a text without proposal blocks, json fences, bare proposal JSON (also cut off),
// bracket-only lines, lines announcing JSON and orphan labels; empty when nothing meaningful
// is left.
QString stripAllRawJSON(const QString& text);
// The same after removing the fenced proposal and json blocks first.
QString stripAllProposalBlocksAndRawJSON(const QString& text);

// The record with the bidirectional controls (InputBounds::isBidirectionalControl) taken out
// of the titles and names a model wrote, so none reaches a stored text.
void dropBidirectionalControls(AIProposedTransaction& proposal);
void dropBidirectionalControls(AIProposedAccount& proposal);
void dropBidirectionalControls(AIProposedCategory& proposal);
void dropBidirectionalControls(AIProposedGoal& proposal);
void dropBidirectionalControls(AIProposedBudget& proposal);

// The records in a block's body: the body as one JSON document, else each balanced object in
// it. Each object's kind comes from its own keys; movements and objectives need an amount
// above 0. Titles and names hold no bidirectional controls.
DecodedProposals decodeAnyProposals(QStringView text);

// One fenced block per non-empty list (movements, accounts, categories, objectives, budgets),
// joined by one empty line; keys sorted, numbers in their shortest exact form.
QString encodeProposalBlock(const DecodedProposals& proposals);

struct ProposalBlockUpdate {
    QString updatedText;
    // The block text now in the reply; empty when the block was removed.
    QString newRawBlock;
};
// Puts the edited records of one block into the reply: in place of `rawBlock` when the reply
// holds it, else in place of the block whose id is `blockId` (a block rescued from prose is
// written after the reply). Nothing when no such block is there.
std::optional<ProposalBlockUpdate> updateSpecificProposalBlock(
    const QString& reply, const QString& rawBlock, const QString& blockId, const DecodedProposals& proposals);
// Replaces the reply's first block with the records (an empty set removes every block).
QString updateProposalsInText(const QString& reply, const DecodedProposals& proposals);

} // namespace FinanceAIParser
