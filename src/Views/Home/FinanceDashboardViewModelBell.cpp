#include "Views/Home/FinanceDashboardViewModel.h"

#include <algorithm>

#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Views/Home/Alerts/AlertsModalModel.h"

QString FinanceDashboardViewModel::bellKey() const
{
    // The entries read the stored movements and the day only: a recompute alone moves none.
    return QString::number(m_storeRevision) + QLatin1Char('|')
        + QString::number(Calendar::current().startOfDay(Date::now()).timeIntervalSinceReferenceDate());
}

void FinanceDashboardViewModel::refreshBell() const
{
    const Calendar calendar = Calendar::current();
    const Date now = Date::now();
    const QString key = bellKey();
    if (key == m_bellKey)
        return;
    m_bellKey = key;
    // The recompute lists them from its own pass over the movements when it ran on this store and day.
    if (m_recomputedBell.storeRevision == m_storeRevision
        && m_recomputedBell.day == calendar.startOfDay(now).timeIntervalSinceReferenceDate())
        m_bellConfirmations = m_recomputedBell.confirmations;
    else
        m_bellConfirmations = DashboardBell::pendingConfirmations(m_allTransactions, now, calendar);
    m_bellEntriesStale = true;
}

const QList<FinanceTransaction*>& FinanceDashboardViewModel::bellReviews() const
{
    if (!m_bellReviewsKnown) {
        m_bellReviewNotices.clear();
        m_bellReviews = DashboardBell::purchasesToReview(m_allTransactions);
        m_bellReviewsKnown = true;
        return m_bellReviews;
    }
    // Each notice in turn: the record leaves the list, and comes back at its key's place while
    // it waits. Only addresses are compared: a deleted record may be gone.
    for (const ReviewNotice& notice : std::as_const(m_bellReviewNotices)) {
        m_bellReviews.removeIf([&notice](const FinanceTransaction* t) { return t == notice.record; });
        if (!notice.waits)
            continue;
        const auto at = std::partition_point(m_bellReviews.begin(), m_bellReviews.end(),
            [&notice](const FinanceTransaction* t) { return t->persistentRowKey() < notice.rowKey; });
        m_bellReviews.insert(at, const_cast<FinanceTransaction*>(notice.record));
    }
    m_bellReviewNotices.clear();
    return m_bellReviews;
}

bool FinanceDashboardViewModel::bellAwaitsRecompute() const
{
    return m_bellKey != bellKey() && m_recomputedBell.storeRevision != m_storeRevision && hasQueuedWork();
}

const QList<DashboardBell::Entry>& FinanceDashboardViewModel::bellEntries() const
{
    refreshBell();
    if (m_bellEntriesStale) {
        m_bellEntries = DashboardBell::entries(m_bellConfirmations, bellReviews(), m_settings.get().baseCurrencyCode(), &m_bellDayTexts);
        m_bellEntriesStale = false;
    }
    return m_bellEntries;
}

int FinanceDashboardViewModel::bellCount() const
{
    // One entry per waiting confirmation and per movement to review.
    refreshBell();
    return DashboardBell::count(m_bellConfirmations.size() + bellReviews().size(), AlertsModalModel::listedAlerts(m_storedAlerts));
}

std::optional<VirtualTransaction> FinanceDashboardViewModel::bellConfirmation(const QString& occurrenceId) const
{
    refreshBell();
    for (const VirtualTransaction& occurrence : std::as_const(m_bellConfirmations)) {
        if (occurrence.id == occurrenceId)
            return occurrence;
    }
    return std::nullopt;
}
