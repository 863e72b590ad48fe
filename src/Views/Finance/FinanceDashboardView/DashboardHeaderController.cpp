#include "Views/Finance/FinanceDashboardView/DashboardHeaderController.h"

#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"

DashboardHeaderController::DashboardHeaderController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardHeaderController::screenAttached(FinanceDashboardViewModel* screen)
{
    if (screen) {
        for (auto changed : { &FinanceDashboardViewModel::preferencesChanged, &FinanceDashboardViewModel::periodChanged,
                 &FinanceDashboardViewModel::figuresChanged, &FinanceDashboardViewModel::carouselChanged,
                 &FinanceDashboardViewModel::stateChanged })
            connect(screen, changed, this, &DashboardHeaderController::refresh);
    }
    refresh();
}

void DashboardHeaderController::refresh()
{
    if (!screen()) {
        assign(m_basis, QStringLiteral("Caja"), &DashboardHeaderController::basisChanged);
        assign(m_isAccrual, false, &DashboardHeaderController::isAccrualChanged);
        assign(m_period, QString(), &DashboardHeaderController::currentPeriodDateStringChanged);
        assign(m_title, QString(), &DashboardHeaderController::mainHeaderTitleChanged);
        assign(m_amount, QString(), &DashboardHeaderController::mainHeaderAmountTextChanged);
        return;
    }
    const FinanceDashboardViewModel& state = *screen();
    assign(m_basis, state.basisRaw(), &DashboardHeaderController::basisChanged);
    assign(m_isAccrual, state.isAccrual(), &DashboardHeaderController::isAccrualChanged);
    assign(m_period, state.currentPeriodDateString(), &DashboardHeaderController::currentPeriodDateStringChanged);
    assign(m_title, state.mainHeaderTitle(), &DashboardHeaderController::mainHeaderTitleChanged);
    assign(m_amount, state.mainHeaderAmountText(), &DashboardHeaderController::mainHeaderAmountTextChanged);
}

void DashboardHeaderController::setBasis(const QString& raw)
{
    if (screen())
        screen()->setBasisRaw(raw);
}

void DashboardHeaderController::openMonthPicker()
{
    if (!screen() || !screen()->isAccrual())
        return;
    screen()->monthPickerAppeared();
    screen()->showingMonthPicker = true;
    screen()->notifyPresentationChanged();
}
