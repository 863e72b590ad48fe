#pragma once

#include <QList>
#include <QString>

#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/Home/DashboardBellEntry.h"
#include "Views/Home/Pending/DashboardPending.h"

class AppAlert;
class Calendar;
class FinanceTransaction;

// What waits for the person behind the home screen's bell: the payments due by today that
// wait for a confirmation, the captured purchases waiting for review and the unread alerts.
// Pure rules over the screen's records; nothing here touches the store.
namespace DashboardBell {

// This month's occurrences of every account, in either basis, that wait for a confirmation and
// fall due by the end of today, oldest first.
QList<VirtualTransaction> pendingConfirmations(const TransactionList& transactions, Date now, const Calendar& cal);
// The movements still waiting for their account or category, in store order.
// Whether the movement waits for a review of its account or category.
bool waitsForReview(const FinanceTransaction& t);
QList<FinanceTransaction*> purchasesToReview(const TransactionList& transactions);
// The listed alerts (the notifications sheet's, not deleted) still unread, in list order.
QList<AppAlert*> unreadAlerts(const QList<AppAlert*>& listed);

// The rows above the alerts: confirmations, then reviews; amounts of movements without an
// account in `baseCurrencyCode`. The day texts are kept in `dayTexts` between calls when one is
// given.
QList<Entry> entries(const QList<VirtualTransaction>& confirmations, const QList<FinanceTransaction*>& reviews,
    const QString& baseCurrencyCode, DashboardPending::DayTexts* dayTexts = nullptr);
// The bell's badge: those rows and the unread alerts listed under them.
int count(qsizetype entryCount, const QList<AppAlert*>& listedAlerts);

} // namespace DashboardBell
