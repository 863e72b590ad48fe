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
    : QObject(parent)
{
}

void DashboardHeaderController::setScreen(FinanceDashboardViewModel* screen)
{
    if (m_screen == screen)
        return;
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (m_screen) {
        for (auto changed : { &FinanceDashboardViewModel::preferencesChanged, &FinanceDashboardViewModel::periodChanged,
                 &FinanceDashboardViewModel::figuresChanged, &FinanceDashboardViewModel::carouselChanged,
                 &FinanceDashboardViewModel::stateChanged })
            connect(m_screen, changed, this, &DashboardHeaderController::refresh);
    }
    refresh();
    emit screenChanged();
}

void DashboardHeaderController::refresh()
{
    if (!m_screen) {
        assign(this, m_basis, QStringLiteral("Caja"), &DashboardHeaderController::basisChanged);
        assign(this, m_isAccrual, false, &DashboardHeaderController::isAccrualChanged);
        assign(this, m_period, QString(), &DashboardHeaderController::currentPeriodDateStringChanged);
        assign(this, m_title, QString(), &DashboardHeaderController::mainHeaderTitleChanged);
        assign(this, m_amount, QString(), &DashboardHeaderController::mainHeaderAmountTextChanged);
        return;
    }
    const FinanceDashboardViewModel& screen = *m_screen;
    assign(this, m_basis, screen.basisRaw(), &DashboardHeaderController::basisChanged);
    assign(this, m_isAccrual, screen.isAccrual(), &DashboardHeaderController::isAccrualChanged);
    assign(this, m_period, screen.currentPeriodDateString(), &DashboardHeaderController::currentPeriodDateStringChanged);
    assign(this, m_title, screen.mainHeaderTitle(), &DashboardHeaderController::mainHeaderTitleChanged);
    assign(this, m_amount, screen.mainHeaderAmountText(), &DashboardHeaderController::mainHeaderAmountTextChanged);
}

void DashboardHeaderController::setBasis(const QString& raw)
{
    if (m_screen)
        m_screen->setBasisRaw(raw);
}

void DashboardHeaderController::openMonthPicker()
{
    if (!m_screen || !m_screen->isAccrual())
        return;
    m_screen->monthPickerAppeared();
    m_screen->showingMonthPicker = true;
    m_screen->notifyPresentationChanged();
}
