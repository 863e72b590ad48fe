#include "Views/Finance/FinanceDashboardView/DashboardHeaderController.h"

#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"

namespace {

template<class T, class Signal>
void assign(DashboardHeaderController* self, T& field, const T& value, Signal changed)
{
    if (field == value)
        return;
    field = value;
    emit(self->*changed)();
}

} // namespace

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
        assign(this, m_basis, QStringLiteral("Caja"), &DashboardHeaderController::basisChanged);
        assign(this, m_isAccrual, false, &DashboardHeaderController::isAccrualChanged);
        assign(this, m_period, QString(), &DashboardHeaderController::currentPeriodDateStringChanged);
        assign(this, m_title, QString(), &DashboardHeaderController::mainHeaderTitleChanged);
        assign(this, m_amount, QString(), &DashboardHeaderController::mainHeaderAmountTextChanged);
        return;
    }
    const FinanceDashboardViewModel& state = *screen();
    assign(this, m_basis, state.basisRaw(), &DashboardHeaderController::basisChanged);
    assign(this, m_isAccrual, state.isAccrual(), &DashboardHeaderController::isAccrualChanged);
    assign(this, m_period, state.currentPeriodDateString(), &DashboardHeaderController::currentPeriodDateStringChanged);
    assign(this, m_title, state.mainHeaderTitle(), &DashboardHeaderController::mainHeaderTitleChanged);
    assign(this, m_amount, state.mainHeaderAmountText(), &DashboardHeaderController::mainHeaderAmountTextChanged);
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
