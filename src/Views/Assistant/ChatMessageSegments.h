#pragma once

#include <QList>
#include <QString>
#include <QUuid>

// The parts of an assistant reply in the order they occur: prose, quotes, proposal blocks,
// movement and objective tags, dividers.
namespace ChatMessageSegments {

enum class Kind { text, quote, proposalBlock, referencedTransaction, referencedObjective, divider };
enum class ObjectiveAction { contribute, edit, automatic };

struct Segment {
    Kind kind = Kind::text;
    QString text; // prose, quote lines, or the raw block
    QString blockLabel; // a proposal block's fence label
    QUuid id; // a tag's record
    ObjectiveAction action = ObjectiveAction::automatic;
    bool operator==(const Segment&) const = default;
};

// Whether a piece of prose says anything: not empty once quotes and brackets are trimmed,
// not a fence or proposal label, and holding a letter.
bool isMeaningfulUserText(const QString& text);
// The segments of a reply; empty when nothing is left.
QList<Segment> parseSegments(const QString& reply);
// What the reply shows: its segments, else its cleaned text, else its trimmed text, else
// the fixed apology.
QList<Segment> displaySegments(const QString& reply);
// The prose and quotes of the segments, joined by one empty line.
QString copyText(const QList<Segment>& segments);
// The action an objective tag's word names.
ObjectiveAction actionForWord(const QString& word);
// The action of an objective card: the tag's own, or the one the reply's wording suggests.
ObjectiveAction objectiveContext(ObjectiveAction tagAction, const QString& reply);

} // namespace ChatMessageSegments
