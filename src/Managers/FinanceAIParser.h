#pragma once

#include <QString>

// Reading of assistant replies: the prose around the fenced proposal blocks.
namespace FinanceAIParser {

// The reply's text segments outside its proposal blocks (fences whose label contains
// "proposals"; an unclosed block runs to the end), each trimmed, empty ones dropped,
// joined by one empty line.
QString proposalFreeText(const QString& reply);

// The text without proposal and "```json" code blocks (closed or not), lines made only of
// brackets, braces, quotes and commas, lines that announce JSON ("propuesta en json:"),
// lone fence lines and orphan proposal labels; three or more line feeds become one empty line.
QString stripAllRawJSON(const QString& text);

} // namespace FinanceAIParser
