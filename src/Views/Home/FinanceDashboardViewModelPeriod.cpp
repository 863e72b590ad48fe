/*
 * Holds the period the dashboard shows and moves it by month steps, ranges, picker edits or a
 * change of accounting basis. The live month, range and mode are what a recompute reads. The
 * m_temp fields are the picker's working copy, and the m_compromiso fields remember the accrual
 * period while cash is shown. A month change reaches the recompute through the queued observer
 * check; range and mode changes have to ask for it directly.
 */
#include "Views/Home/FinanceDashboardViewModel.h"

#include "Platform/Calendar.h"
#include "Views/Home/DashboardServices.h"

// The home screen's period: the shown month or range, its steps and the month picker.

void FinanceDashboardViewModel::setSelectedMonth(Date month)
{
    // Dates are compared as they are, not by month, so another date in the same month still counts
    // as a change.
    if (m_selectedMonth == month)
        return;
    // The period text slides the way the month moved; the commitments month follows it.
    m_monthTransitionDirection = month > m_selectedMonth ? 1 : -1;
    m_selectedMonth = month;
    if (isAccrual())
        m_compromisosSelectedMonth = month;
    emit periodChanged();
    emit figuresChanged();
    scheduleObserverCheck();
}

void FinanceDashboardViewModel::setDateRange(Date start, Date end)
{
    m_startDate = start;
    m_endDate = end;
    m_isDateRangeMode = true;
    if (isAccrual()) {
        m_compromisosStartDate = start;
        m_compromisosEndDate = end;
        m_compromisosIsDateRangeMode = true;
    }
    emit periodChanged();
    // The observed snapshot holds neither the range nor its mode, so without this call the new
    // range would leave the figures as they were.
    calculateDerivedData();
}

// The start of the month after the selected one: with 15 March selected, 1 April.
Date FinanceDashboardViewModel::dashboardTargetDate() const
{
    const Calendar cal = Calendar::current();
    return cal.startOfMonth(cal.addingMonths(1, m_selectedMonth));
}

void FinanceDashboardViewModel::stepMonth(int direction)
{
    if (!isAccrual() || m_isDateRangeMode)
        return;
    // Only the sign counts: -3 moves one month back, while 0 and 5 both move one forward.
    const int step = direction < 0 ? -1 : 1;
    const Date month = Calendar::current().addingMonths(step, m_selectedMonth);
    m_monthTransitionDirection = step;
    m_compromisosSelectedMonth = month;
    setSelectedMonth(month);
    // The direction also when the calendar could not move the month.
    emit periodChanged();
}

void FinanceDashboardViewModel::goToPreviousMonth()
{
    // Repeats stepMonth's own check because stepMonth does not report whether it moved; without it
    // the impact would fire with no step taken.
    if (!isAccrual() || m_isDateRangeMode)
        return;
    stepMonth(-1);
    services().lightImpact();
}

void FinanceDashboardViewModel::goToNextMonth()
{
    if (!isAccrual() || m_isDateRangeMode)
        return;
    stepMonth(1);
    services().lightImpact();
}

bool FinanceDashboardViewModel::monthPickerPresented() const
{
    // The flag may be set under cash, but the picker shows only under accrual.
    return m_presentation->showingMonthPicker() && isAccrual();
}

void FinanceDashboardViewModel::setMonthPickerPresented(bool shown)
{
    m_presentation->setShowingMonthPicker(shown);
    notifyPresentationChanged();
}

void FinanceDashboardViewModel::monthPickerAppeared()
{
    // Each opening starts from the dashboard's period, whatever an earlier one left.
    m_tempMonth = m_selectedMonth;
    m_tempStartDate = m_startDate;
    m_tempEndDate = m_endDate;
    m_tempIsDateRangeMode = m_isDateRangeMode;
    emit periodChanged();
}

void FinanceDashboardViewModel::setTempMonthComponent(int month, int year)
{
    const Calendar cal = Calendar::current();
    const DateComponents parts = cal.components(m_tempMonth);
    // Zero or less keeps the current part, so (5, 0) on 20 March 2024 gives 1 May 2024. The day
    // becomes 1.
    const int y = year > 0 ? year : parts.year.value_or(1);
    const int m = month > 0 ? month : parts.month.value_or(1);
    if (const std::optional<Date> date = cal.date(y, m, 1))
        m_tempMonth = *date;
    emit periodChanged();
}

void FinanceDashboardViewModel::acceptMonthPicker()
{
    // The whole working copy: the month, and the range with its mode carried through.
    const bool accrual = isAccrual();
    setSelectedMonth(m_tempMonth);
    m_startDate = m_tempStartDate;
    m_endDate = m_tempEndDate;
    m_isDateRangeMode = m_tempIsDateRangeMode;
    // Written here too, since setSelectedMonth returns early on an unchanged month and never
    // touches the range.
    if (accrual) {
        m_compromisosSelectedMonth = m_tempMonth;
        m_compromisosStartDate = m_tempStartDate;
        m_compromisosEndDate = m_tempEndDate;
        m_compromisosIsDateRangeMode = m_tempIsDateRangeMode;
    }
    m_presentation->setShowingMonthPicker(false);
    emit periodChanged();
    notifyPresentationChanged();
    // Covers a change of range alone. If the month moved too, the later observer check asks again,
    // and that request is dropped by its equal signature or folded into this one.
    calculateDerivedData();
}

void FinanceDashboardViewModel::monthPickerToday()
{
    // The current instant, time of day included; readers take the month's start themselves.
    const Date now = Date::now();
    m_tempMonth = now;
    m_tempIsDateRangeMode = false;
    m_tempStartDate = now;
    m_tempEndDate = now;
    setSelectedMonth(now);
    m_isDateRangeMode = false;
    m_startDate = now;
    m_endDate = now;
    if (isAccrual()) {
        m_compromisosSelectedMonth = now;
        m_compromisosStartDate = now;
        m_compromisosEndDate = now;
        m_compromisosIsDateRangeMode = false;
    }
    m_presentation->setShowingMonthPicker(false);
    emit periodChanged();
    notifyPresentationChanged();
    calculateDerivedData();
}

void FinanceDashboardViewModel::handleBasisTransition(AccountingBasis basis)
{
    if (basis == m_lastHandledBasis)
        return;
    const AccountingBasis previous = m_lastHandledBasis;
    m_lastHandledBasis = basis;
    if (previous == AccountingBasis::accrual && basis == AccountingBasis::cash) {
        // The accrual period must be saved before the lines below replace it with the current
        // month up to now.
        m_compromisosSelectedMonth = m_selectedMonth;
        m_compromisosStartDate = m_startDate;
        m_compromisosEndDate = m_endDate;
        m_compromisosIsDateRangeMode = m_isDateRangeMode;
        const Date now = Date::now();
        const Date monthStart = Calendar::current().startOfMonth(now);
        m_selectedMonth = monthStart;
        m_startDate = monthStart;
        m_endDate = now;
        m_isDateRangeMode = false;
        m_presentation->setShowingMonthPicker(false);
        emit presentationChanged();
    } else if (previous == AccountingBasis::cash && basis == AccountingBasis::accrual) {
        // Still the period left behind, because the setters write these fields only under accrual.
        m_selectedMonth = m_compromisosSelectedMonth;
        m_startDate = m_compromisosStartDate;
        m_endDate = m_compromisosEndDate;
        m_isDateRangeMode = m_compromisosIsDateRangeMode;
    }
    emit periodChanged();
    // evaluateObservers took its snapshot before this changed the month, so another check is
    // needed to notice the new one.
    scheduleObserverCheck();
    calculateDerivedData();
}
