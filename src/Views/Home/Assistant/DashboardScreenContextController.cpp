#include "Views/Home/Assistant/DashboardScreenContextController.h"

#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/Assistant/DashboardScreenContext.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Styling/AssistantInputState.h"

DashboardScreenContextController::DashboardScreenContextController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardScreenContextController::screenAttached(FinanceDashboardViewModel* screen)
{
    if (!screen)
        return;
    connect(screen, &FinanceDashboardViewModel::recomputed, this, &DashboardScreenContextController::update);
    connect(screen, &FinanceDashboardViewModel::tabActivated, this, &DashboardScreenContextController::update);
}

bool DashboardScreenContextController::update()
{
    if (!screen())
        return false;
    DashboardDerivedInput in = screen()->derivedInput();
    // The shown card's debt is the recompute's.
    in.currentCardDebts = screen()->alerts().cardFigures().debts;
    AssistantInputState& input = screen()->assistantInput();
    if (!DashboardScreenContext::updateDashboardScreenContext(input, in))
        return false;
    const QString& text = input.currentScreenContext().visibleSummary;
    if (m_text != text) {
        m_text = text;
        emit textChanged();
    }
    return true;
}

#include "moc_DashboardScreenContextController.cpp"
