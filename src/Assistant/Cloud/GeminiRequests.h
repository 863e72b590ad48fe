#pragma once

#include <optional>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "Platform/Json.h"

class AIChatMessage;

// The request bodies of the cloud model client. One body serves the proxy and the vendor
// endpoint: the same texts stand under both vocabularies.
namespace GeminiRequests {

using Json = OrderedJson;

// A prompt resource with one line break at its end removed.
QString promptText(const QString& name);
// The template with each "{{name}}" replaced in one pass; inserted values are not searched.
QString fillTemplate(const QString& templ, const QList<QPair<QString, QString>>& values);

struct HistoryTurn {
    bool isUser = false;
    QString text;
};
// The last four messages, condensed: blank ones dropped, user text cut to what follows the
// prompt's marker or to 500 characters, replies without their first proposal block of each
// kind and cut to 800 characters plus "...".
QList<HistoryTurn> condenseHistory(const QList<AIChatMessage*>& history);

Json chatPayload(const QList<HistoryTurn>& turns, const QString& newMessage, const QString& systemPrompt,
    const QString& model, const QString& defaultModel);
Json titlePayload(const QString& userPrompt, const QString& aiResponse);
Json analysisPayload(const QString& summaryText);
Json ticketPayload(const QString& extractedText, const QStringList& categories, const QStringList& accounts);
// The document text is cut to its first 45,000 characters.
Json statementPayload(const QString& extractedText, const QStringList& categories, const QStringList& accounts);

// The command and the account and category names with their types.
Json smartEntityPayload(const QString& trimmedInput, const QList<QPair<QString, QString>>& accounts,
    const QList<QPair<QString, QString>>& categories, const QString& todayString, const QString& baseCurrencyCode,
    const QString& model, const QString& defaultModel);

} // namespace GeminiRequests
