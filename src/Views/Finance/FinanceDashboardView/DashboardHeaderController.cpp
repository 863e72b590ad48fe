/*
 * Keeps the header's values and renews them when one of the connected screen signals fires.
 * refresh builds a single derived input, so the values agree with each other, and passes each one
 * to assign with its own signal. Input goes the other way: setBasis and openMonthPicker change
 * only the screen, and the result returns through its signals.
 */
#include "Views/Finance/FinanceDashboardView/DashboardHeaderController.h"

#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"

DashboardHeaderController::DashboardHeaderController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardHeaderController::screenAttached(FinanceDashboardViewModel* screen)
{
    if (screen) {
        // The braced list needs one deduced type, so a signal with a different signature can't
        // join it and needs its own connect.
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
        // Matches the member defaults, so a detached header stops showing the last screen's
        // figures.
        assign(m_basis, QStringLiteral("Caja"), &DashboardHeaderController::basisChanged);
        assign(m_isAccrual, false, &DashboardHeaderController::isAccrualChanged);
        assign(m_period, QString(), &DashboardHeaderController::currentPeriodDateStringChanged);
        assign(m_title, QString(), &DashboardHeaderController::mainHeaderTitleChanged);
        assign(m_amount, QString(), &DashboardHeaderController::mainHeaderAmountTextChanged);
        return;
    }
    // One read of the screen's state for every value.
    const FinanceDashboardViewModel& state = *screen();
    const DashboardDerivedInput in = state.derivedInput();
    assign(m_basis, in.basis.rawValue(), &DashboardHeaderController::basisChanged);
    assign(m_isAccrual, in.basis == AccountingBasis::accrual, &DashboardHeaderController::isAccrualChanged);
    assign(m_period, DashboardDerived::currentPeriodDateString(in), &DashboardHeaderController::currentPeriodDateStringChanged);
    assign(m_title, DashboardDerived::mainHeaderTitle(in), &DashboardHeaderController::mainHeaderTitleChanged);
    assign(m_amount, DashboardDerived::mainHeaderAmountText(in), &DashboardHeaderController::mainHeaderAmountTextChanged);
}

void DashboardHeaderController::setBasis(const QString& raw)
{
    // m_basis is left alone here. It changes when the stored preference does and the screen
    // signals it; text that names no basis is ignored by the screen.
    if (screen())
        screen()->setBasisRaw(raw);
}

void DashboardHeaderController::openMonthPicker()
{
    if (!screen() || !screen()->isAccrual())
        return;
    // Runs before the flag and the signal, so its work is done by the time listeners learn that
    // the picker is open.
    screen()->monthPickerAppeared();
    screen()->showingMonthPicker = true;
    screen()->notifyPresentationChanged();
}

#include "moc_DashboardHeaderController.cpp"
