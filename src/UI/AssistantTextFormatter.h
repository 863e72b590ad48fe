#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

// Turns the loose markdown of assistant replies (number-sign headings, "* "/"- " bullets,
// "**" bold, "≈" amounts, LaTeX maths) into Qt rich text for a read-only TextEdit. The model's
// text is always escaped: the only markup in the result is the formatter's own.
class AssistantTextFormatter {
public:
    // How a line is drawn: the reply text (selectable, leftover "**" repaired) or the user's
    // own bubble (declarative sizes, unpaired markers left visible).
    enum class Flavor { reply, bubble };

    // One line of the rewritten text.
    struct Line {
        QString raw;
        QString trimmed;
        QString processed; // raw, with its first bullet marker turned into "• "
        int headingLevel = 0; // 1 to 4 for "# " to "#### "
        QString headingContent;
        bool isLabel = false; // the trimmed line ends with ":"
        QString textToParse() const { return headingLevel ? headingContent : processed; }
    };

    // One run of inline text with its style bits.
    struct Run {
        enum Style : unsigned { emphasis = 1, strong = 2, code = 4, strikethrough = 8 };
        QString text;
        unsigned style = 0;
        QString href; // set only for links with an allowed scheme
        bool operator==(const Run&) const = default;
    };

    // The fixed table of rewrites (maths markup, approximate amounts, bold spacing).
    static QString sanitizeMarkdownFormatting(const QString& text);
    // The rewritten text split into lines at every newline character, empty ones kept.
    static QList<Line> lines(const QString& text);
    // Inline markdown: emphasis, strong, code, strikethrough, links and backslash escapes.
    // Runs hold the text as shown, markers removed.
    static QList<Run> parseInline(const QString& text);
    // Whether a link may be opened from a reply: http, https and mailto only.
    static bool isOpenableLink(const QUrl& url);

    // The whole text as Qt rich text in `textColor` ("#RRGGBB") at the body point size.
    static QString richText(const QString& text, const QString& textColor, Flavor flavor = Flavor::reply, int bodySize = 17);

    // A quoted passage without one layer of enclosing marks: straight double quotes, an asterisk
    // and a double quote on each side, or single asterisks; trimmed before and after.
    static QString cleanQuoteText(const QString& quote);
    // A quote as Qt rich text: cleaned, rewritten, escaped, its strong runs upright and bold and
    // every other run italic, line breaks kept.
    static QString quoteRichText(const QString& quote, const QString& textColor, int size = 15);

    // richText, remembered per message id and text.
    QString cachedRichText(const QUuid& messageId, const QString& text, const QString& textColor,
        Flavor flavor = Flavor::reply, int bodySize = 17);
    qsizetype cacheSize() const { return m_cache.size(); }

private:
    struct Entry {
        QString text;
        QString html;
    };
    QHash<QString, Entry> m_cache;
};
