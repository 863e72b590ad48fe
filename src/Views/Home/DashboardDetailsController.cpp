/*
 * Holds what the detail sheets show and announces each change twice: first through the value's own
 * signal, then through the screen's presentation notification. The private clear helpers emit only
 * the first, which lets their callers send one notification after the clearing is done. Closing a
 * transaction, occurrence or payment breakdown also makes the screen recompute its derived data.
 */
#include "Views/Home/DashboardDetailsController.h"

#include "Views/Home/DashboardState.h"

DashboardDetailsController::DashboardDetailsController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardDetailsController::setSelectedTransaction(FinanceTransaction* transaction)
{
    // Compares addresses, so edits inside the same movement raise no signal here. The presentation
    // notification below still goes out when the same movement is chosen again.
    const bool changed = m_selectedTransaction != transaction;
    m_selectedTransaction = transaction;
    if (changed)
        emit selectedTransactionChanged();
    notifyScreenPresentation();
}

bool DashboardDetailsController::selectOccurrenceForDetail(const VirtualTransaction& occurrence)
{
    // Returns before anything is stored, so a refused occurrence leaves the earlier selection in
    // place and signals nothing.
    if (!occurrence.originalTransaction)
        return false;
    m_selectedOccurrence = occurrence;
    emit selectedOccurrenceChanged();
    notifyScreenPresentation();
    return true;
}

void DashboardDetailsController::setSelectedTDCPaymentBreakdown(const std::optional<TDCPaymentBreakdown>& breakdown)
{
    // Stored without a comparison: setting an equal breakdown, or empty over empty, still signals
    // and notifies.
    m_selectedBreakdown = breakdown;
    emit selectedTDCPaymentBreakdownChanged();
    notifyScreenPresentation();
}

void DashboardDetailsController::clearTransaction()
{
    if (!m_selectedTransaction)
        return;
    m_selectedTransaction = nullptr;
    emit selectedTransactionChanged();
}

void DashboardDetailsController::clearOccurrence()
{
    if (!m_selectedOccurrence)
        return;
    m_selectedOccurrence.reset();
    emit selectedOccurrenceChanged();
}

void DashboardDetailsController::clearBreakdown()
{
    if (!m_selectedBreakdown)
        return;
    m_selectedBreakdown.reset();
    emit selectedTDCPaymentBreakdownChanged();
}

// Takes the clear helper as a member pointer so the three closings share one order: clear, notify,
// recompute. The helper returns early when nothing is selected, but the notification and the
// recompute still run. Without a screen the recompute is skipped.
void DashboardDetailsController::closeAndRecompute(void (DashboardDetailsController::*close)())
{
    (this->*close)();
    notifyScreenPresentation();
    if (DashboardState* s = screen())
        s->calculateDerivedData();
}

void DashboardDetailsController::closeTransactionDetail()
{
    closeAndRecompute(&DashboardDetailsController::clearTransaction);
}

void DashboardDetailsController::closeOccurrenceDetail()
{
    closeAndRecompute(&DashboardDetailsController::clearOccurrence);
}

void DashboardDetailsController::closePaymentBreakdown()
{
    closeAndRecompute(&DashboardDetailsController::clearBreakdown);
}

void DashboardDetailsController::setBreakdownSheetType(std::optional<DashboardBreakdownType> type)
{
    if (m_breakdownSheetType == type)
        return;
    m_breakdownSheetType = type;
    emit breakdownSheetTypeChanged();
    notifyScreenPresentation();
}

QString DashboardDetailsController::breakdownSheetTypeRaw() const
{
    if (!m_breakdownSheetType)
        return {};
    return *m_breakdownSheetType == DashboardBreakdownType::income ? QStringLiteral("income") : QStringLiteral("expense");
}

void DashboardDetailsController::setBreakdownSheetTypeRaw(const QString& raw)
{
    // The match is exact and case-sensitive: "Income" falls through to the last branch and clears
    // the type, as an empty string does.
    if (raw == QLatin1String("income"))
        setBreakdownSheetType(DashboardBreakdownType::income);
    else if (raw == QLatin1String("expense"))
        setBreakdownSheetType(DashboardBreakdownType::expense);
    else
        setBreakdownSheetType(std::nullopt);
}

void DashboardDetailsController::setSelectedCategoryData(const std::optional<CategoryExpenseData>& data)
{
    m_selectedCategoryData = data;
    emit selectedCategoryDataChanged();
    notifyScreenPresentation();
}

void DashboardDetailsController::setSelectedAccountForDetail(FinanceAccount* account)
{
    if (m_selectedAccountForDetail == account)
        return;
    m_selectedAccountForDetail = account;
    emit selectedAccountForDetailChanged();
    notifyScreenPresentation();
}

void DashboardDetailsController::clearSelections()
{
    if (m_selectedCategoryData) {
        m_selectedCategoryData.reset();
        emit selectedCategoryDataChanged();
    }
    clearTransaction();
    clearOccurrence();
    clearBreakdown();
    // One notification covers the four cleared values, and it is sent even if none was set.
    notifyScreenPresentation();
}

#include "moc_DashboardDetailsController.cpp"
