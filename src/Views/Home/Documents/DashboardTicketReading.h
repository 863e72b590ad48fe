#pragma once

#include <QByteArray>
#include <QString>

class FinanceDashboardViewModel;

// The home screen's receipt analysis: raises the parsing flag, reads the document with the
// user's category and account names, and at its end lowers the flag, clears the picks and
// opens the receipt review with the lines and store name, or the parsing alert when nothing
// was read.
namespace DashboardTicketReading {

void parseTicket(FinanceDashboardViewModel& screen, const QByteArray& data, const QString& mimeType, bool force);

} // namespace DashboardTicketReading
