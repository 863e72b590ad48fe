#include "Views/Assistant/AIChatListView/ChatListSearch.h"

#include <algorithm>

#include <QList>
#include <QTextBoundaryFinder>

#include "Assistant/FastActions/FastActionText.h"
#include "Platform/Text.h"

namespace ChatListSearch {

namespace {

constexpr qsizetype snippetBefore = 20;
constexpr qsizetype snippetAfter = 45;
constexpr qsizetype snippetHead = 60;

// Code-unit offsets of every grapheme boundary, 0 and the length included.
QList<qsizetype> graphemeBoundaries(const QString& text)
{
    QList<qsizetype> bounds { 0 };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype at = 0;
    while ((at = finder.toNextBoundary()) != -1)
        if (at > bounds.back())
            bounds.append(at);
    if (bounds.back() != text.size())
        bounds.append(text.size());
    return bounds;
}

} // namespace

QString query(const QString& searchText)
{
    return Text::trimmed(searchText);
}

QString folded(const QString& text)
{
    return Text::nameKey(text);
}

QString matchingSnippet(const QString& original, const QString& typed)
{
    // The text as written; when the query is found only in another spelling of it (decomposed
    // against composed, without its accents), the composed form, where the folded query is
    // found in the folded text (one unit for each).
    const QString foldedQuery = FastActionText::folded(Text::trimmed(typed));
    const bool literal = typed.isEmpty() || original.contains(typed, Qt::CaseInsensitive)
        || !FastActionText::folded(original).contains(foldedQuery);
    const QString text = literal ? original : Text::normalized(original);
    const QString query = literal ? typed : foldedQuery;
    const QList<qsizetype> bounds = graphemeBoundaries(text);
    const qsizetype count = bounds.size() - 1;
    const qsizetype hit = query.isEmpty() ? -1
        : literal                         ? text.indexOf(query, 0, Qt::CaseInsensitive)
                                          : FastActionText::folded(text).indexOf(query);
    if (hit < 0)
        return text.left(bounds[std::min(count, snippetHead)]);
    // The graphemes the hit starts in and ends in.
    const qsizetype first = std::upper_bound(bounds.begin(), bounds.end(), hit) - bounds.begin() - 1;
    const qsizetype last = std::lower_bound(bounds.begin(), bounds.end(), hit + query.size()) - bounds.begin();
    const qsizetype from = std::max<qsizetype>(0, first - snippetBefore);
    const qsizetype to = std::min(count, last + snippetAfter);
    QString snippet = Text::trimmed(text.mid(bounds[from], bounds[to] - bounds[from]));
    if (from > 0)
        snippet.prepend(QStringLiteral("..."));
    if (to < count)
        snippet.append(QStringLiteral("..."));
    return snippet;
}

} // namespace ChatListSearch
