/*
 * Separates the prose of an assistant reply from its fenced blocks. Both public functions give
 * splitAroundBlocks a test on the fence label and then put the returned pieces together
 * differently: one trims them and joins them as paragraphs, the other joins them unchanged and
 * filters the result line by line.
 */
#include "Managers/FinanceAIParser.h"

#include <functional>

#include <QRegularExpression>
#include <QStringList>

#include "Platform/Text.h"

namespace FinanceAIParser {

namespace {

const QString fence = QStringLiteral("```");

// Removes fenced blocks whose label satisfies `matches`; returns the pieces between them.
QStringList splitAroundBlocks(const QString& text, const std::function<bool(const QString&)>& matches)
{
    QStringList pieces;
    // `from` is where the current piece starts and `searchFrom` where the next fence is looked
    // for. They part when a block is kept: its text stays in the piece, but its closing fence must
    // not be read as an opening.
    qsizetype from = 0;
    qsizetype searchFrom = 0;
    while (true) {
        const qsizetype open = text.indexOf(fence, searchFrom);
        if (open < 0)
            break;
        qsizetype labelEnd = text.indexOf(QLatin1Char('\n'), open + 3);
        // With no line feed after the fence, the rest of the text is the label, a closing fence on
        // that line included.
        if (labelEnd < 0)
            labelEnd = text.size();
        const QString label = Text::trimmed(text.mid(open + 3, labelEnd - open - 3));
        if (!matches(label)) {
            // Skip this block, closing fence included.
            const qsizetype close = text.indexOf(fence, labelEnd);
            searchFrom = close < 0 ? text.size() : close + 3;
            continue;
        }
        pieces.append(text.mid(from, open - from));
        const qsizetype close = text.indexOf(fence, labelEnd);
        from = close < 0 ? text.size() : close + 3;
        searchFrom = from;
    }
    pieces.append(text.mid(from));
    return pieces;
}

} // namespace

QString proposalFreeText(const QString& reply)
{
    QStringList kept;
    const auto isProposal = [](const QString& label) { return label.contains(QLatin1String("proposals")); };
    for (const QString& piece : splitAroundBlocks(reply, isProposal)) {
        const QString trimmed = Text::trimmed(piece);
        if (!trimmed.isEmpty())
            kept.append(trimmed);
    }
    return kept.join(QStringLiteral("\n\n"));
}

QString stripAllRawJSON(const QString& text)
{
    const auto isRawBlock = [](const QString& label) {
        // "json" must be the whole label, while "proposal" may stand anywhere in it, so a "jsonc"
        // block stays.
        const QString lower = label.toLower();
        return lower.contains(QLatin1String("proposal")) || lower == QLatin1String("json");
    };
    const QString joined = splitAroundBlocks(text, isRawBlock).join(QString());

    static const QRegularExpression bracketOnly(QStringLiteral("^[\\s\\[\\]{}\"',]+$"));
    static const QRegularExpression announcesJson(QStringLiteral("json\\s*:?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orphanLabel(QStringLiteral("^\\s*`*\\s*[a-z_]*proposals?\\s*`*\\s*$"));
    QStringList lines;
    for (const QString& line : joined.split(QLatin1Char('\n'))) {
        const QString trimmed = Text::trimmed(line);
        // Empty lines pass, so paragraph breaks survive. The limit of 60 characters spares a long
        // sentence that merely ends in "json".
        if (!trimmed.isEmpty()
            && (bracketOnly.match(trimmed).hasMatch() || trimmed.startsWith(fence) || orphanLabel.match(trimmed).hasMatch()
                || (trimmed.size() < 60 && announcesJson.match(trimmed).hasMatch())))
            continue;
        lines.append(line);
    }
    static const QRegularExpression manyBreaks(QStringLiteral("\\n{3,}"));
    return lines.join(QLatin1Char('\n')).replace(manyBreaks, QStringLiteral("\n\n"));
}

} // namespace FinanceAIParser
