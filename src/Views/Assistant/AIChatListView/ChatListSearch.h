#pragma once

#include <QString>

// The chat list's search: the query, the containment rule and the excerpt around a hit.
namespace ChatListSearch {

// The search text without white space and line breaks at its ends; inner spaces stay.
QString query(const QString& searchText);
// The form texts and queries are compared in: the one name form (`Text::nameKey`), case and
// accents folded, decomposed and composed spellings one.
QString folded(const QString& text);
// Up to 20 characters before the first hit of `query` (any letter case) and 45 after it,
// trimmed, with "..." on each side the window cut; the first 60 characters when there is no
// hit. Characters as a person sees them; text and query compared in normalisation form C, case
// and accents folded.
QString matchingSnippet(const QString& text, const QString& query);

} // namespace ChatListSearch
