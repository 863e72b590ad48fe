#include "Views/Assistant/AIChatListView/ChatListSearch.h"

#include <algorithm>

#include <QList>
#include <QTextBoundaryFinder>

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
    return Text::normalized(Text::lowercased(text));
}

QString matchingSnippet(const QString& original, const QString& typed)
{
    // The text as written; when the query is found only in another spelling of it (decomposed
    // against composed), the composed form of both.
    const bool literal = typed.isEmpty() || original.contains(typed, Qt::CaseInsensitive)
        || !Text::normalized(original).contains(Text::normalized(typed), Qt::CaseInsensitive);
    const QString text = literal ? original : Text::normalized(original);
    const QString query = literal ? typed : Text::normalized(typed);
    const QList<qsizetype> bounds = graphemeBoundaries(text);
    const qsizetype count = bounds.size() - 1;
    const qsizetype hit = query.isEmpty() ? -1 : text.indexOf(query, 0, Qt::CaseInsensitive);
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
