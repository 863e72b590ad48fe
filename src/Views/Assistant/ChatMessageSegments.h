#pragma once

#include <QList>
#include <QString>

#include "Assistant/FastActions/FinanceAIParser.h"

// What a reply shows: the parser's segments (prose, quotes, proposal blocks, movement and
// objective tags, dividers), with the screen's fallbacks.
namespace ChatMessageSegments {

using Segment = FinanceAIParser::MessageSegment;
using Kind = FinanceAIParser::MessageSegment::Kind;
using FinanceAIParser::ObjectiveActionContext;

// The reply's segments, else its cleaned text, else its trimmed text, else the fixed apology.
QList<Segment> displaySegments(const QString& reply);
// The prose and quotes of the segments, joined by one empty line.
QString copyText(const QList<Segment>& segments);
// The action of an objective card: the tag's own, or the one the reply's wording suggests.
ObjectiveActionContext objectiveContext(ObjectiveActionContext tagAction, const QString& reply);

} // namespace ChatMessageSegments
