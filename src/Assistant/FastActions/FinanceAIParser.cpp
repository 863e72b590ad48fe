#include "Assistant/FastActions/FinanceAIParser.h"

#include <array>

#include <QRegularExpression>
#include <QSet>

#include <unicode/uchar.h>

#include "Platform/Text.h"

namespace FinanceAIParser {

namespace {

// Patterns follow ICU line rules: any line break ends a line for "^", "$" and ".", and "\s"
// is Unicode white space.
QRegularExpression replyPattern(const QString& pattern, QRegularExpression::PatternOptions extra = {})
{
    return QRegularExpression(QStringLiteral("(*ANY)") + pattern, QRegularExpression::UseUnicodePropertiesOption | extra);
}

const QString backticks = QStringLiteral("```");

// Whether the character at `i` is a whole user-perceived character: no combining mark or
// joiner follows it.
bool standsAlone(QStringView text, qsizetype i)
{
    if (i + 1 >= text.size())
        return true;
    const QChar next = text[i + 1];
    if (next.unicode() < 0x300)
        return true;
    if (next.unicode() == 0x200D)
        return false;
    char32_t c = next.unicode();
    if (next.isHighSurrogate() && i + 2 < text.size() && text[i + 2].isLowSurrogate())
        c = QChar::surrogateToUcs4(next, text[i + 2]);
    const QChar::Category category = QChar::category(c);
    return category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining && category != QChar::Mark_Enclosing;
}

// The ASCII character at `i` when it stands alone, else 0.
char16_t scanCharacter(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c >= 0x80 || !standsAlone(text, i))
        return 0;
    return c;
}

// Walks `text` from `from` past JSON strings (a straight quote flips the string state wherever
// it stands, a backslash in a string escapes the next character) and calls `visit(i, c)` for
// each `open` or `close` outside strings; stops when `visit` returns false.
template<class Visit>
void walkOutsideStrings(QStringView text, qsizetype from, char16_t open, char16_t close, Visit&& visit)
{
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (escaped) {
            escaped = false;
            continue;
        }
        const char16_t c = scanCharacter(text, i);
        if (c == u'\\')
            escaped = inString;
        else if (c == u'"')
            inString = !inString;
        else if (!inString && (c == open || c == close) && !visit(i, c))
            return;
    }
}

QString normalizedName(const QString& name)
{
    QString out = Text::lowercased(Text::trimmed(name));
    out.replace(QLatin1Char('|'), QLatin1Char('/'));
    return out;
}

// First occurrences of a needle at or after a position, remembered while the search only moves
// forward through one text.
class ForwardFinder {
public:
    explicit ForwardFinder(QString needle)
        : m_needle(std::move(needle))
    {
    }
    // The first occurrence inside [from, end), or -1.
    qsizetype find(QStringView text, qsizetype from, qsizetype end)
    {
        if (m_cached == none)
            return -1;
        if (m_cached < from) {
            m_cached = text.indexOf(m_needle, from);
            if (m_cached < 0) {
                m_cached = none;
                return -1;
            }
        }
        return m_cached + m_needle.size() <= end ? m_cached : -1;
    }
    qsizetype length() const { return m_needle.size(); }

private:
    static constexpr qsizetype none = -2;
    QString m_needle;
    qsizetype m_cached = -1;
};

constexpr std::array blockTags { "budget_proposals", "budget_proposal", "transaction_proposals", "transaction_proposal",
    "account_proposals", "account_proposal", "category_proposals", "category_proposal", "goal_proposals", "goal_proposal",
    "json", "proposal_proposals", "proposals" };

constexpr std::array fenceRecordKeys { "categoryName", "monthlyLimit", "previousLimit", "category_proposals", "budget_proposals",
    "transaction_proposals", "account_proposals", "goal_proposals", "creditLimit", "initialBalance", "statementDay", "paymentDay",
    "targetAmount", "loanTotalAmount", "title", "amount", "monto", "concepto", "colorHex", "icon", "name", "type" };

// Finds the blocks of one text in turn; positions only move forward.
class BlockLocator {
public:
    explicit BlockLocator(QStringView text)
        : m_text(text)
        , m_fence(backticks)
    {
        m_markers.reserve(blockTags.size() * 4);
        for (const char* tag : blockTags) {
            const QString t = QString::fromLatin1(tag);
            m_markers.push_back({ ForwardFinder(backticks + t), false });
            m_markers.push_back({ ForwardFinder(backticks + QLatin1Char(' ') + t), false });
            m_markers.push_back({ ForwardFinder(t + QStringLiteral("\n[")), true });
            m_markers.push_back({ ForwardFinder(t + QLatin1Char('[')), true });
        }
        m_keys.reserve(fenceRecordKeys.size());
        for (const char* key : fenceRecordKeys)
            m_keys.emplace_back(QString::fromLatin1(key));
    }

    std::optional<ProposalMatch> find(qsizetype from, qsizetype end)
    {
        std::optional<ProposalMatch> best;
        for (Marker& marker : m_markers) {
            const qsizetype at = marker.finder.find(m_text, from, end);
            if (at < 0 || (best && at >= best->start))
                continue;
            const qsizetype bodyStart = at + marker.finder.length();
            ProposalMatch match;
            match.start = at;
            qsizetype close = -1;
            qsizetype closeLength = 0;
            if (marker.bracket) {
                close = m_text.first(end).lastIndexOf(QLatin1Char(']'));
                closeLength = 1;
                if (close < bodyStart)
                    close = -1;
            } else {
                close = m_text.first(end).indexOf(backticks, bodyStart);
                closeLength = 3;
            }
            match.end = close < 0 ? end : close + closeLength;
            match.content = m_text.sliced(bodyStart, (close < 0 ? end : close) - bodyStart).toString();
            best = std::move(match);
        }
        if (best)
            return best;
        return genericCandidate(from, end);
    }

private:
    struct Marker {
        ForwardFinder finder;
        bool bracket;
    };

    std::optional<ProposalMatch> genericCandidate(qsizetype from, qsizetype end)
    {
        const qsizetype fence = m_fence.find(m_text, from, end);
        if (fence >= 0) {
            bool keyed = false;
            for (ForwardFinder& key : m_keys)
                if (key.find(m_text, fence + 3, end) >= 0) {
                    keyed = true;
                    break;
                }
            if (keyed) {
                const qsizetype close = m_text.first(end).indexOf(backticks, fence + 3);
                ProposalMatch match;
                match.start = fence;
                match.end = close < 0 ? end : close + 3;
                match.content = m_text.sliced(fence + 3, (close < 0 ? end : close) - fence - 3).toString();
                return match;
            }
        }
        static const QSet<QString> objectKeys { "category_proposals", "budget_proposals", "transaction_proposals",
            "account_proposals", "goal_proposals", "categoryName", "monthlyLimit", "targetAmount", "action", "title", "amount", "monto",
            "concepto", "creditLimit", "initialBalance", "type", "name", "colorHex", "icon", "statementDay", "paymentDay" };
        static const QSet<QString> arrayKeys { "action", "categoryName", "monthlyLimit", "previousLimit", "title", "amount",
            "targetAmount", "name", "monto", "concepto", "creditLimit", "initialBalance", "type", "colorHex", "icon", "statementDay",
            "paymentDay" };
        qsizetype start = nextKeyedOpening(objectKeys, false, m_objectAt, from, end);
        if (start < 0)
            start = nextKeyedOpening(arrayKeys, true, m_arrayAt, from, end);
        if (start < 0)
            return std::nullopt;
        const QStringView rest = Text::trimmedView(m_text.sliced(start, end - start));
        const bool array = rest.startsWith(QLatin1Char('['));
        const char16_t open = array ? u'[' : u'{';
        const char16_t close = array ? u']' : u'}';
        int depth = 0;
        qsizetype stop = end;
        walkOutsideStrings(m_text.first(end), start, open, close, [&](qsizetype i, char16_t c) {
            if (c == open) {
                ++depth;
            } else if (depth > 0 && --depth == 0) {
                stop = i + 1;
                return false;
            }
            return true;
        });
        ProposalMatch match;
        match.start = start;
        match.end = stop;
        match.content = m_text.sliced(start, stop - start).toString();
        return match;
    }

    // The first "{" (or "[" and "{") inside [from, end) followed, past white space, by one of
    // `keys` in double quotes; remembered like ForwardFinder's.
    qsizetype nextKeyedOpening(const QSet<QString>& keys, bool array, qsizetype& cached, qsizetype from, qsizetype end)
    {
        if (cached == -2)
            return -1;
        if (cached >= from && cached < end)
            return cached;
        const QStringView text = m_text.first(end);
        const auto skipSpace = [&text](qsizetype i) {
            while (i < text.size() && u_isUWhiteSpace(text[i].unicode()))
                ++i;
            return i;
        };
        const QChar open = array ? QLatin1Char('[') : QLatin1Char('{');
        for (qsizetype at = text.indexOf(open, from); at >= 0; at = text.indexOf(open, at + 1)) {
            qsizetype i = skipSpace(at + 1);
            if (array) {
                if (i >= text.size() || text[i] != QLatin1Char('{'))
                    continue;
                i = skipSpace(i + 1);
            }
            if (i >= text.size() || text[i] != QLatin1Char('"'))
                continue;
            const qsizetype close = text.sliced(i + 1, std::min<qsizetype>(text.size() - i - 1, 24)).indexOf(QLatin1Char('"'));
            if (close >= 0 && keys.contains(text.sliced(i + 1, close).toString())) {
                cached = at;
                return at;
            }
        }
        cached = end == m_text.size() ? -2 : -1;
        return -1;
    }

    QStringView m_text;
    std::vector<Marker> m_markers;
    ForwardFinder m_fence;
    std::vector<ForwardFinder> m_keys;
    qsizetype m_objectAt = -1;
    qsizetype m_arrayAt = -1;
};

QString cleanedProse(QStringView piece)
{
    return Text::trimmed(stripAllRawJSON(stripOrphanProposalLabels(piece.toString())));
}

QString amountKey(double amount)
{
    return Text::shortestDouble(amount);
}

// Keeps the records whose key is new to `seen` and remembers their keys.
template<class R, class Key>
void keepUnseen(QList<R>& records, QSet<QString>& seen, Key&& key)
{
    QList<R> kept;
    for (R& record : records) {
        const QString k = key(record);
        if (seen.contains(k))
            continue;
        seen.insert(k);
        kept.append(std::move(record));
    }
    records = std::move(kept);
}

struct SeenKeys {
    QSet<QString> transactions;
    QSet<QString> accounts;
    QSet<QString> categories;
    QSet<QString> goals;
    QSet<QString> budgets;

    void filter(DecodedProposals& p)
    {
        keepUnseen(p.transactions, transactions, [](const AIProposedTransaction& t) {
            return Text::nameKey(t.title) + QLatin1Char('_') + amountKey(t.amount) + QLatin1Char('_')
                + Text::lowercased(t.type);
        });
        keepUnseen(p.accounts, accounts, [](const AIProposedAccount& a) { return Text::nameKey(a.name); });
        keepUnseen(p.categories, categories, [](const AIProposedCategory& c) {
            return Text::nameKey(c.name) + QLatin1Char('_') + Text::lowercased(c.type);
        });
        keepUnseen(p.goals, goals, [](const AIProposedGoal& g) { return Text::nameKey(g.title); });
        keepUnseen(p.budgets, budgets, [](const AIProposedBudget& b) { return Text::nameKey(b.categoryName); });
    }
};

MessageSegment textSegment(QString text)
{
    MessageSegment s;
    s.text = std::move(text);
    return s;
}

void appendIfMeaningful(QList<MessageSegment>& out, QString text)
{
    if (isMeaningfulUserText(text))
        out.append(textSegment(std::move(text)));
}

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimmedSpacesAndTabs(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString quoteText(QStringView matched)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\v\f\r\u0085\u2028\u2029]"));
    QStringList lines;
    for (const QStringView raw : matched.toString().split(lineBreak)) {
        QStringView line = trimmedSpacesAndTabs(raw);
        if (line.startsWith(QLatin1Char('>')))
            line = trimmedSpacesAndTabs(line.sliced(1));
        if (!line.isEmpty())
            lines.append(line.toString());
    }
    return Text::trimmed(lines.join(QLatin1Char('\n')));
}

// Splits prose at dividers, quotes, entity tags and account tags.
void splitProse(const QString& text, QList<MessageSegment>& out)
{
    static const QRegularExpression segment = replyPattern(QStringLiteral(
        "(?m)^(\\s*[-*_]{3,}\\s*)$|\\[(TX|OBJ):([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})(?::([a-zA-Z]+))?\\]|((?:^[ \\t]*>.*(?:\\n|$))+)|\\[(?:TX:)?ACC\\d+\\]"));
    auto it = segment.globalMatch(text);
    if (!it.hasNext()) {
        out.append(textSegment(text));
        return;
    }
    const QStringView view(text);
    qsizetype position = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        appendIfMeaningful(out, Text::trimmedView(view.sliced(position, m.capturedStart() - position)).toString());
        if (m.capturedStart(1) >= 0) {
            MessageSegment s;
            s.kind = MessageSegment::Kind::divider;
            out.append(s);
        } else if (m.capturedStart(2) >= 0) {
            MessageSegment s;
            s.recordId = QUuid::fromString(m.capturedView(3));
            if (m.capturedView(2) == QLatin1String("TX")) {
                s.kind = MessageSegment::Kind::referencedTransaction;
            } else {
                s.kind = MessageSegment::Kind::referencedObjective;
                s.action = objectiveActionFromWord(m.capturedStart(4) >= 0 ? std::optional(m.captured(4)) : std::nullopt);
            }
            out.append(s);
        } else if (m.capturedStart(5) >= 0) {
            QString quote = quoteText(m.capturedView(5));
            if (!quote.isEmpty()) {
                MessageSegment s;
                s.kind = MessageSegment::Kind::quote;
                s.text = std::move(quote);
                out.append(s);
            }
        }
        position = m.capturedEnd();
    }
    if (position < view.size())
        appendIfMeaningful(out, Text::trimmedView(view.sliced(position)).toString());
}

// The balanced-brace pieces of `text` collected at `depthToCollect` (1: top level).
QStringList bracePieces(QStringView text, int depthToCollect)
{
    QStringList pieces;
    int depth = 0;
    qsizetype start = -1;
    walkOutsideStrings(text, 0, u'{', u'}', [&](qsizetype i, char16_t c) {
        if (c == u'{') {
            if (depth == depthToCollect - 1)
                start = i;
            ++depth;
        } else if (depth > 0) {
            if (depth == depthToCollect && start >= 0) {
                pieces.append(text.sliced(start, i + 1 - start).toString());
                start = -1;
            }
            --depth;
        }
        return true;
    });
    return pieces;
}

bool holdsProposalKey(QStringView block)
{
    static const std::array<QString, 24> keys = [] {
        std::array<QString, 24> out;
        const char* bare[] = { "category_proposals", "budget_proposals", "transaction_proposals", "account_proposals",
            "goal_proposals", "categoryName", "monthlyLimit", "previousLimit", "targetAmount", "loanTotalAmount" };
        const char* quoted[] = { "title", "amount", "action", "accountName", "monto", "concepto", "creditLimit", "initialBalance",
            "statementDay", "paymentDay", "colorHex", "name", "type", "target" };
        std::size_t i = 0;
        for (const char* k : bare)
            out[i++] = QString::fromLatin1(k);
        for (const char* k : quoted)
            out[i++] = QLatin1Char('"') + QString::fromLatin1(k) + QLatin1Char('"');
        return out;
    }();
    for (const QString& key : keys)
        if (block.contains(key))
            return true;
    return false;
}

// Drops every top-level `open`…`close` block that holds a proposal key, and an unclosed
// last one that does. Strings are skipped; the text closes up around each removal.
QString withoutKeyedBlocks(const QString& text, char16_t open, char16_t close)
{
    const QStringView view(text);
    QString out;
    qsizetype kept = 0;
    int depth = 0;
    qsizetype start = -1;
    walkOutsideStrings(view, 0, open, close, [&](qsizetype i, char16_t c) {
        if (c == open) {
            if (depth == 0)
                start = i;
            ++depth;
        } else if (depth > 0 && --depth == 0 && start >= 0) {
            if (holdsProposalKey(view.sliced(start, i + 1 - start))) {
                out += view.sliced(kept, start - kept);
                kept = i + 1;
            }
            start = -1;
        }
        return true;
    });
    if (depth > 0 && start >= 0 && holdsProposalKey(view.sliced(start))) {
        out += view.sliced(kept, start - kept);
        kept = view.size();
    }
    if (kept == 0)
        return text;
    out += view.sliced(kept);
    return out;
}

// Removes fenced proposal and json blocks, closed or running to the end.
void removeProposalFences(QString& text)
{
    static const std::array<QRegularExpression, 4> fences {
        replyPattern(QStringLiteral("(?s)```[a-z_]*proposal[a-z_]*\\s*.*?```")),
        replyPattern(QStringLiteral("(?s)```[a-z_]*proposal[a-z_]*\\s*.*$")),
        replyPattern(QStringLiteral("(?s)```json\\s*.*?```")),
        replyPattern(QStringLiteral("(?s)```json\\s*.*$")),
    };
    for (const QRegularExpression& re : fences)
        text.remove(re);
}

} // namespace

QString rawValue(ObjectiveActionContext action)
{
    switch (action) {
    case ObjectiveActionContext::contribute:
        return QStringLiteral("contribute");
    case ObjectiveActionContext::edit:
        return QStringLiteral("edit");
    case ObjectiveActionContext::automatic:
        break;
    }
    return QStringLiteral("automatic");
}

std::optional<ObjectiveActionContext> objectiveActionFromRawValue(const QString& raw)
{
    for (const auto action : { ObjectiveActionContext::contribute, ObjectiveActionContext::edit, ObjectiveActionContext::automatic })
        if (raw == rawValue(action))
            return action;
    return std::nullopt;
}

ObjectiveActionContext objectiveActionFromWord(const std::optional<QString>& word)
{
    if (!word)
        return ObjectiveActionContext::automatic;
    const QString w = trimmedSpacesAndTabs(Text::lowercased(*word)).toString();
    if (Text::containsAny(w, { "aport", "contribut", "ahorr", "abon" }))
        return ObjectiveActionContext::contribute;
    if (Text::containsAny(w, { "edit", "modific", "ajust" }))
        return ObjectiveActionContext::edit;
    return ObjectiveActionContext::automatic;
}

bool DecodedProposals::isEmpty() const
{
    return transactions.isEmpty() && accounts.isEmpty() && categories.isEmpty() && goals.isEmpty() && budgets.isEmpty();
}

QString generateProposalBlockId(const DecodedProposals& p, int index)
{
    QStringList parts;
    const auto add = [&parts](const char* prefix, const auto& records, auto&& name) {
        if (records.isEmpty())
            return;
        QStringList names;
        for (const auto& r : records)
            names.append(name(r));
        parts.append(QLatin1String(prefix) + names.join(QLatin1Char(',')));
    };
    add("bud:", p.budgets, [](const AIProposedBudget& b) { return normalizedName(b.categoryName); });
    add("goal:", p.goals, [](const AIProposedGoal& g) { return normalizedName(g.title); });
    add("tx:", p.transactions,
        [](const AIProposedTransaction& t) { return normalizedName(t.title) + QLatin1Char('_') + amountKey(t.amount); });
    add("acc:", p.accounts, [](const AIProposedAccount& a) { return normalizedName(a.name); });
    add("cat:", p.categories, [](const AIProposedCategory& c) { return normalizedName(c.name); });
    if (parts.isEmpty())
        return QStringLiteral("block_") + QString::number(index);
    return parts.join(QLatin1Char('|')) + QLatin1Char('#') + QString::number(index);
}

std::optional<ProposalMatch> findFirstProposalMatch(QStringView text)
{
    BlockLocator locator(text);
    return locator.find(0, text.size());
}

QList<MessageSegment> parseSegments(const QString& reply)
{
    QList<MessageSegment> blocks;
    const QStringView view(reply);
    BlockLocator locator(view);
    SeenKeys seen;
    int counter = 0;
    qsizetype from = 0;
    qsizetype end = view.size();
    const qsizetype trimmedEnd = [&view] {
        const QStringView t = Text::trimmedView(view);
        return t.isEmpty() ? qsizetype(0) : qsizetype(t.data() - view.data()) + t.size();
    }();
    while (from < end) {
        const std::optional<ProposalMatch> match = locator.find(from, end);
        if (!match) {
            appendIfMeaningful(blocks, cleanedProse(view.sliced(from, end - from)));
            break;
        }
        appendIfMeaningful(blocks, cleanedProse(view.sliced(from, match->start - from)));
        DecodedProposals decoded = decodeAnyProposals(match->content);
        seen.filter(decoded);
        if (!decoded.isEmpty()) {
            MessageSegment s;
            s.kind = MessageSegment::Kind::proposalBlock;
            s.blockId = generateProposalBlockId(decoded, counter++);
            s.rawBlock = view.sliced(match->start, match->end - match->start).toString();
            s.rawBlockStart = match->start;
            s.proposals = std::move(decoded);
            blocks.append(std::move(s));
        }
        end = trimmedEnd;
        from = match->end;
        const QStringView rest = Text::trimmedView(view.sliced(std::min(from, end), end - std::min(from, end)));
        from = rest.isEmpty() ? end : rest.data() - view.data();
    }

    QList<MessageSegment> out;
    out.reserve(blocks.size());
    bool hasBlock = false;
    for (MessageSegment& s : blocks) {
        if (s.kind == MessageSegment::Kind::text) {
            splitProse(s.text, out);
        } else {
            hasBlock = true;
            out.append(std::move(s));
        }
    }

    if (!hasBlock) {
        DecodedProposals rescued = rescueTextBasedProposals(reply);
        if (!rescued.isEmpty()) {
            MessageSegment s;
            s.kind = MessageSegment::Kind::proposalBlock;
            s.blockId = generateProposalBlockId(rescued, counter);
            s.proposals = std::move(rescued);
            out.append(std::move(s));
        }
    }

    static const QRegularExpression conclusionLabel = replyPattern(QStringLiteral(
        "(?i)^\\s*(?:\\*\\*)?(?:BLUF:?|La conclusión es clara:?|En conclusión:?|Conclusión:?|Respuesta:?|Resumen:?)(?:\\*\\*)?\\s*"));
    for (MessageSegment& s : out)
        if (s.kind == MessageSegment::Kind::text) {
            const QRegularExpressionMatch m = conclusionLabel.match(s.text);
            if (m.hasMatch())
                s.text.remove(m.capturedStart(), m.capturedLength());
            break;
        }
    out.removeIf([](const MessageSegment& s) { return s.kind == MessageSegment::Kind::text && !isMeaningfulUserText(s.text); });
    return out;
}

QString stripOrphanProposalLabels(const QString& input)
{
    QString text = input;
    static const QRegularExpression plainFence = replyPattern(
        QStringLiteral("(?s)```(?:text|txt|plaintext|plain|markdown)\\s*\\n?([\\s\\S]*?)```"), QRegularExpression::CaseInsensitiveOption);
    if (text.contains(backticks))
        text.replace(plainFence, QStringLiteral("\\1"));
    static const std::array<QRegularExpression, 7> fenceRemovals {
        replyPattern(QStringLiteral("(?i)```[a-z_]*proposal[a-z_]*\\s*```")),
        replyPattern(QStringLiteral("(?i)```[a-z_]*proposal[a-z_]*\\s*$")),
        replyPattern(QStringLiteral("(?i)```[a-z_]*proposal[a-z_]*")),
        replyPattern(QStringLiteral("(?i)```\\s*(?:text|txt|plain|plaintext|markdown|json)?\\s*```")),
        replyPattern(QStringLiteral("(?im)^\\s*```\\s*(?:text|txt|plain|plaintext|markdown|json)?\\s*[\"”'«»]?\\s*$")),
        replyPattern(QStringLiteral("(?i)```\\s*(?:text|txt|plain|plaintext|markdown|json)?\\s*[\"”'«»]?\\s*$")),
        replyPattern(QStringLiteral("(?i)^\\s*```\\s*(?:text|txt|plaintext|plain|markdown|json)?\\s*[\"”'«»]?\\s*")),
    };
    if (text.contains(backticks))
        for (const QRegularExpression& re : fenceRemovals)
            text.remove(re);
    static const std::array<QString, 8> labels { QStringLiteral("proposal_proposals"), QStringLiteral("proposals_proposals"),
        QStringLiteral("proposal_proposal"), QStringLiteral("goal_proposals"), QStringLiteral("budget_proposals"),
        QStringLiteral("transaction_proposals"), QStringLiteral("account_proposals"), QStringLiteral("category_proposals") };
    if (text.contains(QLatin1String("proposal"), Qt::CaseInsensitive))
        for (const QString& label : labels)
            text.remove(label, Qt::CaseInsensitive);
    text = Text::trimmed(text);
    while (text.startsWith(QLatin1Char('`')))
        text = Text::trimmed(text.mid(1));
    while (text.endsWith(QLatin1Char('`')))
        text = Text::trimmed(text.chopped(1));
    return text;
}

bool isMeaningfulUserText(QStringView input)
{
    static const QString marks = QStringLiteral("`\"'“”«»[]{}()<>");
    QStringView t = Text::trimmedView(input);
    while (!t.isEmpty() && marks.contains(t.front()))
        t = t.sliced(1);
    while (!t.isEmpty() && marks.contains(t.back()))
        t.chop(1);
    t = Text::trimmedView(t);
    if (t.isEmpty())
        return false;
    static const QSet<QString> labels { "text", "txt", "plain", "plaintext", "markdown", "json", "proposals", "proposal",
        "proposal_proposals", "proposals_proposals", "goal_proposals", "transaction_proposals", "budget_proposals",
        "account_proposals", "category_proposals" };
    if (t.size() <= 21 && labels.contains(Text::lowercased(t.toString())))
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        char32_t c = t[i].unicode();
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(t[i], t[i + 1]);
            ++i;
        }
        const QChar::Category category = QChar::category(c);
        // Marks belong to the character before them.
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing)
            continue;
        if (u_isUAlphabetic(UChar32(c)))
            return true;
    }
    return false;
}

ReplyProposals parseAllProposals(const QString& reply)
{
    ReplyProposals out;
    QStringList pieces;
    for (MessageSegment& s : parseSegments(reply)) {
        if (s.kind == MessageSegment::Kind::text) {
            pieces.append(s.text);
        } else if (s.kind == MessageSegment::Kind::proposalBlock) {
            out.proposals.transactions.append(std::move(s.proposals.transactions));
            out.proposals.accounts.append(std::move(s.proposals.accounts));
            out.proposals.categories.append(std::move(s.proposals.categories));
            out.proposals.goals.append(std::move(s.proposals.goals));
            out.proposals.budgets.append(std::move(s.proposals.budgets));
        }
    }
    out.displayText = pieces.join(QStringLiteral("\n\n"));
    return out;
}

QStringList extractBalancedJSONObjects(QStringView text)
{
    QStringList top = bracePieces(text, 1);
    const bool singleWrapper = top.size() == 1
        && (top.front().contains(QLatin1String("\"category_proposals\"")) || top.front().contains(QLatin1String("\"budget_proposals\"")));
    if (top.isEmpty() || singleWrapper) {
        QStringList inner = bracePieces(text, 2);
        if (!inner.isEmpty())
            return inner;
    }
    return top;
}

QString stripAllRawJSON(const QString& input)
{
    QString text = input;
    static const QRegularExpression keyedFence = replyPattern(QStringLiteral(
        "(?s)```\\s*\\{[\\s\\S]*?\"(categoryName|monthlyLimit|previousLimit|category_proposals|budget_proposals|transaction_proposals|account_proposals|goal_proposals|creditLimit|initialBalance|targetAmount|title|amount)\"[\\s\\S]*?(```|$)"));
    if (text.contains(backticks)) {
        removeProposalFences(text);
        text.remove(keyedFence);
    }
    text = withoutKeyedBlocks(text, u'{', u'}');
    text = withoutKeyedBlocks(text, u'[', u']');
    static const std::array<QRegularExpression, 3> leftovers {
        replyPattern(QStringLiteral("(?m)^\\s*[\\[\\]\\{\\}\",]+\\s*$")),
        replyPattern(QStringLiteral("(?im)^\\s*(?:\\d+\\.\\s*)?(?:ejemplo de ajuste inmediato|propuesta(?:s)? en json|aquí tienes (?:el|los) json|estos son los json)\\s*:\\s*$")),
        replyPattern(QStringLiteral("(?im)^\\s*```\\s*$")),
    };
    for (const QRegularExpression& re : leftovers)
        text.remove(re);
    text = stripOrphanProposalLabels(text);
    static const QRegularExpression manyBreaks(QStringLiteral("\n{3,}"));
    text.replace(manyBreaks, QStringLiteral("\n\n"));
    text = Text::trimmed(text);
    return isMeaningfulUserText(text) ? text : QString();
}

QString stripAllProposalBlocksAndRawJSON(const QString& input)
{
    QString text = input;
    removeProposalFences(text);
    return stripAllRawJSON(text);
}

} // namespace FinanceAIParser
