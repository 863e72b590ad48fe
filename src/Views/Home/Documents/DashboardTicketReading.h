#pragma once

#include <QByteArray>
#include <QString>

#include "Assistant/Cloud/CloudModelClient.h"
#include "Models/ParsedStatementResult.h"
#include "Models/ParsedTicketResult.h"

class FinanceAIService;
class DashboardState;

// The home screen's receipt and statement analyses: each raises its parsing flag, reads the
// document with the user's category and account names, and at its end lowers the flag,
// clears the pick and opens exactly one of: the review of its kind, the mismatch alert for a
// document of the other kind (unless `force`), or the parsing alert (a failure's message
// comes 0.35 s after the flag went down). `assistant` reads the document.
namespace DashboardTicketReading {

void parseTicket(FinanceAIService& assistant, DashboardState& screen, const QByteArray& data, const QString& mimeType, bool force);
void parseStatement(FinanceAIService& assistant, DashboardState& screen, const QByteArray& data, const QString& mimeType,
    bool force);

// A receipt's reading that looks like a bank statement, and the reverse.
bool readsAsStatement(const ParsedTicketResult& result);
bool readsAsTicket(const ParsedStatementResult& result);

// The user's message for a failed reading; `documentType` names the document in it.
QString userFriendlyErrorMessage(const CloudModelClient::Failure& failure, const QString& documentType);

} // namespace DashboardTicketReading
