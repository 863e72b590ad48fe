/*
 * Implements the parts of the screen's state that need no view-model: preferences, presentation
 * notice, carousel position, expanded tickets, dismissing alerts and the pending section.
 * Preferences are read through the settings handle on each call, so no copy here can go stale.
 * Presentation and carousel changes also ask for an observer check, which the derived class
 * supplies.
 */
#include "Views/Home/DashboardState.h"

#include <cmath>

#include "Platform/AppSettings.h"

DashboardState::DashboardState(QObject* parent)
    : QObject(parent)
{
}

DashboardState::~DashboardState() = default;

// --- Preferences ---

AccountingBasis DashboardState::basis() const
{
    // A stored text that matches no basis reads as cash.
    return AccountingBasis::fromRawValue(m_settings.get().dashboardAccountingBasis()).value_or(AccountingBasis::cash);
}

void DashboardState::setBasis(AccountingBasis basis)
{
    // Compares the stored text, not basis(): an unrecognised text also reads as cash, and
    // comparing that would keep a choice of cash from ever being written.
    if (m_settings.get().storedText(AppSettings::Key::dashboardAccountingBasis) == basis.rawValue())
        return;
    m_settings.get().setDashboardAccountingBasis(basis.rawValue());
}

void DashboardState::setBasisRaw(const QString& raw)
{
    // An unknown raw value leaves the stored basis as it is.
    if (const auto value = AccountingBasis::fromRawValue(raw))
        setBasis(*value);
}

QString DashboardState::baseCurrencyCode() const
{
    return m_settings.get().baseCurrencyCode();
}

QString DashboardState::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

bool DashboardState::showVariableEstimates() const
{
    return m_settings.get().showVariableEstimates();
}

bool DashboardState::includeVariableIncomeInAccrual() const
{
    return m_settings.get().includeVariableIncomeInAccrual();
}

void DashboardState::setIncludeVariableIncomeInAccrual(bool include)
{
    m_settings.get().setIncludeVariableIncomeInAccrual(include);
}

double DashboardState::totalIncome() const { return m_settings.get().dashTotalIncome(); }
double DashboardState::totalExpense() const { return m_settings.get().dashTotalExpense(); }
double DashboardState::totalVariableEstimate() const { return m_settings.get().dashTotalVariableEstimate(); }
double DashboardState::pendingIncome() const { return m_settings.get().dashPendingIncome(); }
double DashboardState::pendingExpense() const { return m_settings.get().dashPendingExpense(); }
double DashboardState::currentLiquidity() const { return m_settings.get().dashCurrentLiquidity(); }

// --- Presentation ---

void DashboardState::notifyPresentationChanged()
{
    // During a batch both the signal and the observer check are held back, and the flag records
    // that at least one change happened.
    if (m_presentationBatch > 0) {
        m_presentationPending = true;
        return;
    }
    emit presentationChanged();
    scheduleObserverCheck();
}

// --- Carousel, tickets, alerts, pending section ---

void DashboardState::setCarouselProgress(double progress)
{
    // NaN never equals itself, so without the finite check it would be stored and signalled on
    // every call.
    if (!std::isfinite(progress) || m_carouselProgress == progress)
        return;
    m_carouselProgress = progress;
    emit carouselChanged();
    scheduleObserverCheck();
}

void DashboardState::setTicketExpanded(const QUuid& ticket, bool expanded)
{
    // The set is changed without a signal, and repeating a call has no further effect.
    if (expanded)
        m_expandedTickets.insert(ticket);
    else
        m_expandedTickets.remove(ticket);
}

void DashboardState::setAlertDismissing(const QString& id, bool dismissing)
{
    if (dismissing)
        m_dismissingAlertIds.insert(id);
    else
        m_dismissingAlertIds.remove(id);
}

void DashboardState::setPendingSectionExpanded(std::optional<bool> expanded)
{
    // No choice and false are different values here, so going from none to collapsed does signal.
    if (m_isPendingSectionExpanded == expanded)
        return;
    m_isPendingSectionExpanded = expanded;
    emit pendingSectionExpandedChanged();
}

#include "moc_DashboardState.cpp"
