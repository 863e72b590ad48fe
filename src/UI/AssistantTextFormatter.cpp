/*
 * Turns the Markdown of assistant messages into HTML for Qt's rich text. A message is first
 * cleaned by an ordered list of text rewrites, then cut into lines that are marked as bullets,
 * headings or labels, and each line is parsed into runs of one style and one link target. The runs
 * are then escaped and written as styled spans or links. Replies get one more step between parsing
 * and writing, which repairs bold markers the parser left as text. Quotes take a shorter path
 * without line kinds, and finished HTML is kept in a cache by message and look.
 */
#include "UI/AssistantTextFormatter.h"

#include <array>
#include <vector>

#include <QRegularExpression>

#include "Platform/Text.h"
#include "UI/Emoji.h"

namespace {

// The replacement may name captured groups as \1 and \2, which QString::replace fills in.
struct Rewrite {
    QRegularExpression pattern;
    QString replacement;
};

// Makes \w and \s follow Unicode, so that an accented letter before "~" counts as part of a word
// in the first row.
const QRegularExpression::PatternOptions unicode = QRegularExpression::UseUnicodePropertiesOption;

// Rows 1 to 8 and 10 to 18 of the rewrite table, in order; row 9 (plain "~~") and row 19
// (inline maths) are applied in code between and after them.
const std::vector<Rewrite>& rewritesBeforeTildes()
{
    // The order matters. The first three rows turn a "~" meaning "about" into "≈", so "~ $500"
    // becomes "≈ $500". The next three take the blanks from inside bold markers: on both sides,
    // then only after the opening one, then only before the closing one. The last two put a space
    // between a marker and the word it touches: "a**b**c" becomes "a **b**c" by the first of them,
    // whose match has used up the "b", and "a **b** c" by the second.
    static const std::vector<Rewrite> rows {
        { QRegularExpression(QStringLiteral("(?<!\\w)~\\s*(?=[\\$€£¥0-9])"), unicode), QStringLiteral("≈ ") },
        { QRegularExpression(QStringLiteral("\\*\\*~\\s*"), unicode), QStringLiteral("**≈ ") },
        { QRegularExpression(QStringLiteral("~\\*\\*\\s*"), unicode), QStringLiteral("≈ **") },
        { QRegularExpression(QStringLiteral("\\*\\*\\s+([^\\*]+?)\\s+\\*\\*"), unicode), QStringLiteral("**\\1**") },
        { QRegularExpression(QStringLiteral("\\*\\*\\s+([^\\*]+?)\\*\\*"), unicode), QStringLiteral("**\\1**") },
        { QRegularExpression(QStringLiteral("\\*\\*([^\\*]+?)\\s+\\*\\*"), unicode), QStringLiteral("**\\1**") },
        { QRegularExpression(QStringLiteral("([a-zA-Z0-9áéíóúÁÉÍÓÚñÑ])\\*\\*([^\\s\\*])"), unicode), QStringLiteral("\\1 **\\2") },
        { QRegularExpression(QStringLiteral("([^\\s\\*])\\*\\*([a-zA-Z0-9áéíóúÁÉÍÓÚñÑ\\(])"), unicode), QStringLiteral("\\1** \\2") },
    };
    return rows;
}

const std::vector<Rewrite>& rewritesAfterTildes()
{
    // "\text" goes before "\frac" because the fraction's groups stop at the first "}":
    // "\frac{\text{cuota}}{12}" becomes "\frac{cuota}{12}" and then "cuota / 12". The "$$" pairs
    // go last, ahead of the search for single "$" pairs in rewriteInlineMaths.
    static const std::vector<Rewrite> rows {
        { QRegularExpression(QStringLiteral("\\\\text\\{([^\\}]+?)\\}"), unicode), QStringLiteral("\\1") },
        { QRegularExpression(QStringLiteral("\\\\frac\\{([^\\}]+?)\\}\\{([^\\}]+?)\\}"), unicode), QStringLiteral("\\1 / \\2") },
        { QRegularExpression(QStringLiteral("\\\\times"), unicode), QStringLiteral("×") },
        { QRegularExpression(QStringLiteral("\\\\div"), unicode), QStringLiteral("÷") },
        { QRegularExpression(QStringLiteral("\\\\approx"), unicode), QStringLiteral("≈") },
        { QRegularExpression(QStringLiteral("\\\\cdot"), unicode), QStringLiteral("•") },
        { QRegularExpression(QStringLiteral("\\\\leq"), unicode), QStringLiteral("≤") },
        { QRegularExpression(QStringLiteral("\\\\geq"), unicode), QStringLiteral("≥") },
        { QRegularExpression(QStringLiteral("\\$\\$\\s*([^\\$]+?)\\s*\\$\\$"), unicode), QStringLiteral("\\1") },
    };
    return rows;
}

// A row whose pattern does not compile is passed over, and the text goes on to the next row
// unchanged.
void apply(QString& text, const Rewrite& row)
{
    if (row.pattern.isValid())
        text.replace(row.pattern, row.replacement);
}

// Inline maths holds an operator or a LaTeX command, the way a formula does; prose between
// the dollar signs of two amounts does not.
bool looksLikeMaths(const QString& content)
{
    // Holds the symbols as well as the backslash, because the rewrites have by now turned "\times"
    // into "×": "$5 × 3$" must still count as a formula.
    static const QString operators = QStringLiteral("\\+-=^_/*<>×÷≈•≤≥");
    // A blank just inside either sign points to prose, as in the "500 de " between two amounts.
    // The empty test comes first because front() and back() need a character.
    if (content.isEmpty() || content.front().isSpace() || content.back().isSpace())
        return false;
    for (const QChar c : content)
        if (operators.contains(c))
            return true;
    return false;
}

// Row 19: "$…$" on one line becomes its content when it is maths and the closing "$" is not
// the sign of a following amount ("$500 de $1,000" keeps both signs).
QString rewriteInlineMaths(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("(?<!\\$)\\$(?!\\$)([^\\n\\$]+?)\\$"), unicode);
    QString out;
    qsizetype copied = 0;
    qsizetype offset = 0;
    while (true) {
        const QRegularExpressionMatch m = pattern.match(text, offset);
        if (!m.hasMatch())
            break;
        const qsizetype end = m.capturedEnd();
        // In "$500-$800" the content "500-" holds an operator and would pass for maths; the digit
        // after the second sign shows that it opens an amount, so both signs stay.
        const bool amountFollows = end < text.size() && text.at(end).isDigit();
        if (looksLikeMaths(m.captured(1)) && !amountFollows) {
            out += QStringView(text).mid(copied, m.capturedStart() - copied);
            out += m.captured(1);
            copied = end;
            offset = end;
        } else {
            // The closing sign may open a formula of its own.
            offset = end - 1;
        }
    }
    // A match is at least three characters long, so copied is still 0 only when nothing was
    // rewritten.
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

// Line feed, vertical tab, form feed and carriage return, then next line and the Unicode line and
// paragraph separators.
bool isNewline(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Tabs and the Unicode space separators, among them the no-break space, but no line breaks.
bool isBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// The characters that a backslash can escape. Before any other character the backslash stays in
// the text.
bool isAsciiPunctuation(QChar c)
{
    static const QString punctuation = QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    return punctuation.contains(c);
}

using Run = AssistantTextFormatter::Run;

// The inline parser: one pass over [from, to) with the style of the enclosing span.
class InlineParser {
public:
    // Only a reference to the text is kept, so the text must outlive the parser.
    explicit InlineParser(const QString& text) : s(text) {}

    QList<Run> parse()
    {
        span(0, s.size(), 0, {});
        return out;
    }

private:
    const QString& s;
    QList<Run> out;
    // Plain text gathered so far and not yet in a run. It must be flushed with the current style
    // before the style or the link changes, or it would come out in the wrong one.
    QString buffer;

    // Text that continues the last run's style and link is added to that run, so neighbouring runs
    // differ in at least one of them.
    void flush(unsigned style, const QString& href)
    {
        if (buffer.isEmpty())
            return;
        if (!out.isEmpty() && out.back().style == style && out.back().href == href)
            out.back().text += buffer;
        else
            out.append({ buffer, style, href });
        buffer.clear();
    }

    qsizetype runLength(qsizetype i, qsizetype to) const
    {
        qsizetype n = 0;
        while (i + n < to && s.at(i + n) == s.at(i))
            ++n;
        return n;
    }

    // The end of the code span opening at i with n backticks, or -1.
    qsizetype codeClose(qsizetype i, qsizetype n, qsizetype to) const
    {
        for (qsizetype j = i + n; j < to;) {
            if (s.at(j) == QLatin1Char('`')) {
                const qsizetype m = runLength(j, to);
                if (m == n)
                    return j;
                // The whole run is passed over, so part of a longer one cannot close the span:
                // opened by two backticks, a span may hold one or three in a row.
                j += m;
            } else {
                ++j;
            }
        }
        return -1;
    }

    // The position of the closing delimiter for an opener of `len` characters at i, or -1.
    qsizetype closer(qsizetype i, qsizetype len, qsizetype to) const
    {
        const QChar c = s.at(i);
        // Starts one character past the opener's end, so the content is never empty.
        for (qsizetype j = i + len + 1; j + len <= to;) {
            const QChar at = s.at(j);
            if (at == QLatin1Char('`')) {
                const qsizetype n = runLength(j, to);
                const qsizetype close = codeClose(j, n, to);
                // Markers inside a code span are text and must not close anything. Backticks that
                // open no span are passed over as text themselves.
                j = close < 0 ? j + n : close + n;
                continue;
            }
            if (at == QLatin1Char('\\')) {
                j += 2;
                continue;
            }
            if (at != c) {
                ++j;
                continue;
            }
            const qsizetype n = runLength(j, to);
            const bool rightFlanking = !s.at(j - 1).isSpace();
            const bool wordAfter = j + n < to && s.at(j + n).isLetterOrNumber();
            // A single marker closes only on a lone one, so in "*a **b** c*" the search passes
            // both "**" and stops at the last star. A double marker may close on the start of a
            // longer run.
            const bool fits = len == 1 ? n == 1 : n >= len;
            // A closing marker must directly follow its content, and an underscore followed by a
            // letter or digit does not close, which keeps names such as "a_b_c" whole.
            if (fits && rightFlanking && !(c == QLatin1Char('_') && wordAfter))
                return j;
            j += n;
        }
        return -1;
    }

    // Tries a double marker, then a single one; "~" works only doubled. Since the character after
    // the marker must differ from it, a run of three or more opens nothing. It returns true in
    // either case: without a closer the whole run becomes text at once, so that its later
    // characters are not tried again as openers.
    bool tryDelimited(qsizetype& i, qsizetype to, unsigned style, const QString& href)
    {
        const QChar c = s.at(i);
        const qsizetype n = runLength(i, to);
        const bool tilde = c == QLatin1Char('~');
        for (const qsizetype len : { qsizetype(2), qsizetype(1) }) {
            if (n < len || (tilde && len != 2))
                continue;
            const qsizetype contentStart = i + len;
            if (contentStart >= to || s.at(contentStart).isSpace() || s.at(contentStart) == c)
                continue;
            // An underscore right after a letter or digit belongs to a word and opens nothing.
            if (c == QLatin1Char('_') && i > 0 && s.at(i - 1).isLetterOrNumber())
                continue;
            const qsizetype j = closer(i, len, to);
            if (j < 0)
                continue;
            const unsigned bit = tilde ? Run::strikethrough : len == 2 ? Run::strong : Run::emphasis;
            flush(style, href);
            // The content is parsed by a nested call with the new style bit added to the enclosing
            // ones, so emphasis within bold carries both. That call flushes its own text before it
            // returns.
            span(contentStart, j, style | bit, href);
            i = j + len;
            return true;
        }
        buffer += QStringView(s).mid(i, n);
        i += n;
        return true;
    }

    bool tryCode(qsizetype& i, qsizetype to, unsigned style, const QString& href)
    {
        const qsizetype n = runLength(i, to);
        const qsizetype j = codeClose(i, n, to);
        if (j < 0) {
            buffer += QStringView(s).mid(i, n);
            i += n;
            return true;
        }
        QString content = s.mid(i + n, j - i - n);
        // One space on each side is dropped, which lets a code span start or end with a backtick.
        // Content made only of spaces is kept.
        if (content.size() >= 2 && content.front() == QLatin1Char(' ') && content.back() == QLatin1Char(' ')
            && !content.trimmed().isEmpty())
            content = content.mid(1, content.size() - 2);
        flush(style, href);
        buffer = content;
        flush(style | Run::code, href);
        i = j + n;
        return true;
    }

    bool tryLink(qsizetype& i, qsizetype to, unsigned style, const QString& href)
    {
        // A link inside a link's label is not made: while a target is set, the brackets stay text.
        if (!href.isEmpty())
            return false;
        const qsizetype close = s.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0 || close + 1 >= to || s.at(close + 1) != QLatin1Char('('))
            return false;
        const qsizetype paren = s.indexOf(QLatin1Char(')'), close + 2);
        // indexOf searches the whole text, so the positions found are checked against the end of
        // the enclosing span.
        if (paren < 0 || paren >= to || close >= to)
            return false;
        const QString target = s.mid(close + 2, paren - close - 2).trimmed();
        if (target.isEmpty() || target.contains(QLatin1Char(' ')))
            return false;
        const QUrl url(target, QUrl::StrictMode);
        flush(style, href);
        // A target that isOpenableLink refuses leaves the label in place as ordinary text and
        // drops the address. A false return above, by contrast, leaves the brackets and all in the
        // text.
        span(i + 1, close, style, AssistantTextFormatter::isOpenableLink(url) ? url.toString(QUrl::FullyEncoded) : QString());
        i = paren + 1;
        return true;
    }

    bool tryBareUrl(qsizetype& i, qsizetype to, unsigned style, const QString& href)
    {
        if (!href.isEmpty() || (i > 0 && s.at(i - 1).isLetterOrNumber()))
            return false;
        const QStringView rest = QStringView(s).mid(i, to - i);
        if (!rest.startsWith(u"http://") && !rest.startsWith(u"https://"))
            return false;
        qsizetype end = i;
        while (end < to && !s.at(end).isSpace() && s.at(end) != QLatin1Char('<') && s.at(end) != QLatin1Char('>'))
            ++end;
        // Punctuation at the end is taken to belong to the sentence: an address followed by ")."
        // loses both characters, and they are then read as ordinary text.
        static const QString trailing = QStringLiteral(".,;:!?)\"'*_");
        while (end > i && trailing.contains(s.at(end - 1)))
            --end;
        const QString target = s.mid(i, end - i);
        const QUrl url(target, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() || !AssistantTextFormatter::isOpenableLink(url))
            return false;
        flush(style, href);
        // The text shown is the address as it was typed, while the run's target is its
        // percent-encoded form.
        buffer = target;
        flush(style, url.toString(QUrl::FullyEncoded));
        i = end;
        return true;
    }

    // Each helper must move i forward when it returns true and leave i and the buffer alone when
    // it returns false; otherwise this loop would stall or text would appear twice. The escape
    // test comes first, so an escaped marker never reaches the helpers.
    void span(qsizetype from, qsizetype to, unsigned style, const QString& href)
    {
        qsizetype i = from;
        while (i < to) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('\\') && i + 1 < to && isAsciiPunctuation(s.at(i + 1))) {
                buffer += s.at(i + 1);
                i += 2;
                continue;
            }
            if (c == QLatin1Char('`') && tryCode(i, to, style, href))
                continue;
            if ((c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('~')) && tryDelimited(i, to, style, href))
                continue;
            if (c == QLatin1Char('[') && tryLink(i, to, style, href))
                continue;
            if (c == QLatin1Char('h') && tryBareUrl(i, to, style, href))
                continue;
            buffer += c;
            ++i;
        }
        flush(style, href);
    }
};

// Per-character styles of one line, for the repair of leftover bold markers.
struct StyledChars {
    // text, styles and links run in parallel, one entry per UTF-16 unit, and must keep the same
    // length.
    QString text;
    std::vector<unsigned> styles;
    std::vector<int> links; // index into hrefs, -1 for none
    QStringList hrefs;

    explicit StyledChars(const QList<Run>& runs)
    {
        for (const Run& run : runs) {
            int link = -1;
            if (!run.href.isEmpty()) {
                link = int(hrefs.size());
                hrefs.append(run.href);
            }
            text += run.text;
            styles.insert(styles.end(), size_t(run.text.size()), run.style);
            links.insert(links.end(), size_t(run.text.size()), link);
        }
    }

    // "**x**" left in the plain text: the markers go, x becomes bold.
    void repairLeftoverBold()
    {
        static const QRegularExpression bold(QStringLiteral("\\*\\*([^*]+?)\\*\\*"));
        // Catches pairs the parser refuses. "**Total**is" leaves the rewrites as "**Total **is",
        // where the blank keeps the second marker from closing; here "Total " becomes bold and the
        // line reads "Total is". Each round removes four characters, so the loop ends, and a
        // marker without a partner stays as it is.
        while (text.contains(QLatin1String("**"))) {
            const QRegularExpressionMatch m = bold.match(text);
            if (!m.hasMatch())
                break;
            const auto start = size_t(m.capturedStart());
            const auto contentEnd = size_t(m.capturedEnd(1));
            for (size_t k = start + 2; k < contentEnd; ++k) {
                // Bold replaces whatever style and link these characters had; it is not added to
                // them.
                styles[k] = Run::strong;
                links[k] = -1;
            }
            // The later marker goes first, because removing the earlier one would shift its
            // position.
            erase(contentEnd, 2);
            erase(start, 2);
        }
    }

    void erase(size_t at, size_t count)
    {
        text.remove(qsizetype(at), qsizetype(count));
        styles.erase(styles.begin() + qsizetype(at), styles.begin() + qsizetype(at + count));
        links.erase(links.begin() + qsizetype(at), links.begin() + qsizetype(at + count));
    }

    // Joins neighbouring characters of equal style and target back into runs, the form that
    // appendRun takes.
    QList<Run> runs() const
    {
        QList<Run> out;
        for (size_t k = 0; k < styles.size(); ++k) {
            const QString href = links[k] >= 0 ? hrefs.at(links[k]) : QString();
            if (!out.isEmpty() && out.back().style == styles[k] && out.back().href == href)
                out.back().text += text.at(qsizetype(k));
            else
                out.append({ QString(text.at(qsizetype(k))), styles[k], href });
        }
        return out;
    }
};

struct Sizes {
    int base;
    std::array<int, 5> heading; // by level; [0] unused
    int spacer;
};

// With a body size of 15, a reply has base 16, headings of 22, 20, 18 and 17 and a spacer of 6;
// the other look has base 15, headings of 26, 20, 18 and 15 and a spacer of 8. Entry 0 of the
// headings is the base size, which richText picks for a line of level 0.
Sizes sizesFor(AssistantTextFormatter::Flavor flavor, int body)
{
    if (flavor == AssistantTextFormatter::Flavor::reply) {
        const int base = body + 1;
        return { base, { base, base + 6, base + 4, base + 2, base + 1 }, 6 };
    }
    // The declarative text styles: title, title 2, title 3, headline.
    return { body, { body, body + 11, body + 5, body + 3, body }, 8 };
}

const QString linkColor = QStringLiteral("#0A84FF");

// Escaped text, its emoji pictures in the emoji font: the text engine does not follow U+FE0F
// and would draw a text font's outline (or a box) for them.
QString escapedWithPictures(const QString& text)
{
    QString out;
    // The text is split before it is escaped, so that the emoji search sees the characters
    // themselves and not HTML entities.
    for (const Emoji::Run& part : Emoji::pictureRuns(text)) {
        if (part.picture)
            out += QStringLiteral("<span style=\"font-family:'%1';\">%2</span>").arg(Emoji::fontFamily(), part.text.toHtmlEscaped());
        else
            out += part.text.toHtmlEscaped();
    }
    return out;
}

// A run's escaped text in a span, or in a link when it has an allowed target.
void appendMarkup(QString& html, const Run& run, const QString& style)
{
    const QString escaped = escapedWithPictures(run.text);
    if (!run.href.isEmpty()) {
        // All values go into one arg() call, which fills the places in a single pass. With chained
        // calls, a "%1" within the message's own text could be taken for a place to fill.
        html += QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:none;%3\">%4</a>")
                    .arg(run.href.toHtmlEscaped(), linkColor, style, escaped);
    } else {
        html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, escaped);
    }
}

// A code span in a reply names a record (an account, a movement): it keeps the text's font and
// size and stands out by its weight.
void appendRun(QString& html, const Run& run, int size, bool headingLine)
{
    // Bold and heading lines outrank the code weight, so a code span in a heading is 700 and not
    // 600. Code is never slanted, even within emphasis.
    QString style = QStringLiteral("font-size:%1px;").arg(size);
    if ((run.style & Run::strong) || headingLine)
        style += QStringLiteral("font-weight:700;");
    else if (run.style & Run::code)
        style += QStringLiteral("font-weight:600;");
    if ((run.style & Run::emphasis) && !(run.style & Run::code))
        style += QStringLiteral("font-style:italic;");
    appendMarkup(html, run, style);
}

// The color goes straight into a style attribute, so one in another form, such as "red" or "#FFF",
// is replaced by black.
QString safeColor(const QString& color)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return hex.match(color).hasMatch() ? color : QStringLiteral("#000000");
}

} // namespace

QString AssistantTextFormatter::sanitizeMarkdownFormatting(const QString& text)
{
    QString out = text;
    for (const Rewrite& row : rewritesBeforeTildes())
        apply(out, row);
    // Only the marks go and the words stay: "~~old~~" becomes "old". An odd run keeps one tilde.
    out.replace(QLatin1String("~~"), QString());
    for (const Rewrite& row : rewritesAfterTildes())
        apply(out, row);
    return rewriteInlineMaths(out);
}

QList<AssistantTextFormatter::Line> AssistantTextFormatter::lines(const QString& text)
{
    const QString sanitized = sanitizeMarkdownFormatting(text);
    QList<Line> out;
    qsizetype start = 0;
    // Runs one step past the last character so that the final line is added too. Empty text
    // therefore gives one empty line.
    for (qsizetype i = 0; i <= sanitized.size(); ++i) {
        if (i < sanitized.size() && !isNewline(sanitized.at(i)))
            continue;
        Line line;
        line.raw = sanitized.mid(start, i - start);
        line.trimmed = trimBlanks(line.raw);
        line.isLabel = line.trimmed.endsWith(QLatin1Char(':'));
        line.processed = line.raw;
        const bool star = line.trimmed.startsWith(QLatin1String("* "));
        const bool dash = !star && line.trimmed.startsWith(QLatin1String("- "));
        if (star || dash) {
            const QString marker = star ? QStringLiteral("* ") : QStringLiteral("- ");
            // Only blanks can stand before the marker here, so the first match is the bullet
            // itself and the indentation is kept: "  - Rent" becomes "  • Rent".
            const qsizetype at = line.raw.indexOf(marker);
            line.processed = line.raw.left(at) + QStringLiteral("• ") + line.raw.mid(at + 2);
        } else {
            static const std::array<QLatin1String, 4> markers { QLatin1String("#### "), QLatin1String("### "),
                QLatin1String("## "), QLatin1String("# ") };
            for (size_t k = 0; k < markers.size(); ++k) {
                if (line.trimmed.startsWith(markers[k])) {
                    // The list runs from four signs down to one, so index 0 gives level 4 and
                    // index 3 gives level 1. Five signs, or no space after them, match nothing and
                    // leave an ordinary line.
                    line.headingLevel = int(4 - k);
                    line.headingContent = line.trimmed.mid(markers[k].size());
                    break;
                }
            }
        }
        out.append(line);
        start = i + 1;
    }
    return out;
}

QList<AssistantTextFormatter::Run> AssistantTextFormatter::parseInline(const QString& text)
{
    return InlineParser(text).parse();
}

// Both kinds of link in the parser pass through this test. An address without a scheme is refused,
// as is any scheme but the three named here; a web address also needs a host, and a mail address
// something after the colon.
bool AssistantTextFormatter::isOpenableLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QString AssistantTextFormatter::richText(const QString& text, const QString& textColor, Flavor flavor, int bodySize)
{
    const Sizes sizes = sizesFor(flavor, bodySize);
    const QList<Line> all = lines(text);
    QString html = QStringLiteral("<div style=\"white-space:pre-wrap;color:%1;font-size:%2px;\">")
                       .arg(safeColor(textColor))
                       .arg(sizes.base);
    for (qsizetype k = 0; k < all.size(); ++k) {
        const Line& line = all.at(k);
        const int size = sizes.heading[size_t(line.headingLevel)];
        // Each line is parsed on its own, so a marker opened on one line cannot close on the next.
        QList<Run> runs = parseInline(line.textToParse());
        if (flavor == Flavor::reply) {
            StyledChars chars(runs);
            chars.repairLeftoverBold();
            runs = chars.runs();
        }
        for (const Run& run : runs)
            appendRun(html, run, size, line.headingLevel > 0);
        if (k + 1 == all.size())
            break;
        html += QStringLiteral("<br>");
        // A heading or label gets a low extra line below it, unless the next line is blank and
        // already makes the gap.
        if ((line.headingLevel > 0 || line.isLabel) && !all.at(k + 1).trimmed.isEmpty())
            html += QStringLiteral("<span style=\"font-size:%1px;\"><br></span>").arg(sizes.spacer);
    }
    html += QStringLiteral("</div>");
    return html;
}

QString AssistantTextFormatter::cleanQuoteText(const QString& quote)
{
    const QString text = Text::trimmed(quote);
    // The lengths keep one character from serving as both ends. A lone quotation mark starts and
    // ends with itself, and a quotation mark between two stars matches both ends of the second
    // form with only three characters.
    const int count = Text::characterCount(text);
    const auto wrapped = [&text](QLatin1String open, QLatin1String close) {
        return text.startsWith(open) && text.endsWith(close);
    };
    // At most one form is removed. The star with a quotation mark is tested before the star alone,
    // so that *"Save first"* loses two characters at each end and leaves no quotation marks
    // behind.
    qsizetype cut = 0;
    if (count >= 2 && wrapped(QLatin1String("\""), QLatin1String("\"")))
        cut = 1;
    else if (count >= 4 && wrapped(QLatin1String("*\""), QLatin1String("\"*")))
        cut = 2;
    else if (count >= 2 && wrapped(QLatin1String("*"), QLatin1String("*")))
        cut = 1;
    if (cut == 0)
        return text;
    return Text::trimmed(text.mid(cut, text.size() - 2 * cut));
}

QString AssistantTextFormatter::quoteRichText(const QString& quote, const QString& textColor, int size)
{
    const QString sanitized = sanitizeMarkdownFormatting(cleanQuoteText(quote));
    QString html = QStringLiteral("<div style=\"white-space:pre-wrap;color:%1;font-size:%2px;\">").arg(safeColor(textColor)).arg(size);
    const QStringList lines = sanitized.split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k > 0)
            html += QStringLiteral("<br>");
        for (const Run& run : parseInline(lines.at(k))) {
            // Quotes are slanted throughout, so bold parts stand out by being upright as well as
            // heavier. Emphasis and code look like the rest.
            const bool strong = run.style & Run::strong;
            const QString style = QStringLiteral("font-size:%1px;font-style:%2;font-weight:%3;")
                                      .arg(size)
                                      .arg(strong ? QStringLiteral("normal") : QStringLiteral("italic"))
                                      .arg(strong ? 700 : 400);
            appendMarkup(html, run, style);
        }
    }
    return html + QStringLiteral("</div>");
}

QString AssistantTextFormatter::cachedRichText(const QUuid& messageId, const QString& text, const QString& textColor,
    Flavor flavor, int bodySize)
{
    // The text is not part of the key but is compared with the stored one, so a message whose text
    // changes replaces its own entry. A different color, flavor or size gets an entry of its own.
    const QString key = messageId.toString(QUuid::WithoutBraces) + QLatin1Char('|') + textColor + QLatin1Char('|')
        + QString::number(int(flavor)) + QLatin1Char('|') + QString::number(bodySize);
    const auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd() && found->text == text)
        return found->html;
    constexpr qsizetype limit = 512;
    // When full, the cache is emptied as a whole rather than by age, which keeps it to 512
    // entries; messages shown after that are formatted again.
    if (m_cache.size() >= limit)
        m_cache.clear();
    QString html = richText(text, textColor, flavor, bodySize);
    m_cache.insert(key, { text, html });
    return html;
}
