#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "Assistant/AIContextData.h"

// How the movement search reads a Spanish query: one normalisation for every comparison,
// stop words, two ways of cutting the query into tokens, synonym groups of common merchants
// and kinds of spending, and the relevance of a movement. Pure functions, safe on any thread.
namespace SearchQueryAnalysis {

// Trimmed, diacritics folded, lower-cased; inner blanks and punctuation stay.
QString normalize(const QString& text);
// 140 words, lower-case without accents; built once.
const QSet<QString>& stopWords();
// The normalised word, then the expansion list of every group one of whose triggers it holds.
QStringList synonyms(const QString& word);
// Normalised pieces of 2 or more letters or digits that are not stop words, in query order.
QStringList extractMeaningfulSearchTokens(const QString& query);
// The meaningful tokens; when there are none, every piece of 2 or more characters.
QStringList cleanQueryTokens(const QString& query);

// A movement's texts, normalised once.
struct FoldedMovement {
    QString title;
    QString store;
    QString category;
    QString account;
};
FoldedMovement fold(const AITransactionDTO& movement);

// What the score needs of a query, worked out once for many movements.
struct PreparedQuery {
    QString phrase;
    QList<QStringList> tokenSynonyms;
};
PreparedQuery prepare(const QString& rawQuery);
qint64 matchScore(const FoldedMovement& movement, const PreparedQuery& query);
qint64 matchScore(const AITransactionDTO& movement, const QString& rawQuery);

} // namespace SearchQueryAnalysis
