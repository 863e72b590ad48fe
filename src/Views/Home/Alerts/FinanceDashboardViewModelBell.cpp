/*
 * Caches the bell's confirmations and rows under a key made of the store revision and the start of
 * the day. Its accessors refresh first, so confirmations and rows come from the same pass. Alerts
 * lie outside the key and are listed anew for each count.
 */
#include "Views/Home/FinanceDashboardViewModel.h"

#include "Platform/Calendar.h"
#include "Views/Home/Alerts/AlertsModalModel.h"

void FinanceDashboardViewModel::refreshBell() const
{
    const Calendar calendar = Calendar::current();
    const Date now = Date::now();
    // The entries read the stored movements and the day only: a recompute alone moves none.
    const QString key = QString::number(m_storeRevision) + QLatin1Char('|')
        + QString::number(calendar.startOfDay(now).timeIntervalSinceReferenceDate());
    if (key == m_bellKey)
        return;
    m_bellKey = key;
    m_bellConfirmations = DashboardBell::pendingConfirmations(m_allTransactions, now, calendar);
    m_bellEntries = DashboardBell::entries(m_bellConfirmations, DashboardBell::purchasesToReview(m_allTransactions), &m_bellDayTexts);
}

const QList<DashboardBell::Entry>& FinanceDashboardViewModel::bellEntries() const
{
    refreshBell();
    return m_bellEntries;
}

int FinanceDashboardViewModel::bellCount() const
{
    return DashboardBell::count(bellEntries(), AlertsModalModel::listedAlerts(m_storedAlerts));
}

// Hands out a copy, so the result outlives the next rebuild of the cached list; an id that no
// longer waits gives nullopt.
std::optional<VirtualTransaction> FinanceDashboardViewModel::bellConfirmation(const QString& occurrenceId) const
{
    refreshBell();
    for (const VirtualTransaction& occurrence : std::as_const(m_bellConfirmations)) {
        if (occurrence.id == occurrenceId)
            return occurrence;
    }
    return std::nullopt;
}
