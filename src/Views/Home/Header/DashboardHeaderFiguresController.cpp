/*
 * Serves the header's figures without storing them: a getter takes a fresh `derivedInput` from the
 * screen and passes it to one `DashboardDerived` function. The `derived` helper handles the
 * missing screen, while the slide direction and the pending flag ask the screen directly. Since
 * nothing is cached, the work on the signal side is to announce that values may have moved, on
 * attachment and when the screen reports new figures or another period.
 */
#include "Views/Home/Header/DashboardHeaderFiguresController.h"

#include "Views/Movements/DashboardDerived.h"
#include "Views/Home/DashboardState.h"

namespace {

// A derived value over the screen's state, or the type's zero without a screen.
template<class F>
auto derived(const DashboardState* screen, F value) -> decltype(value(DashboardDerivedInput {}))
{
    // `return {}` value-initializes the deduced type: 0 for numbers, false for flags and a null
    // QString for texts.
    if (!screen)
        return {};
    // `F` is deduced from the function's name, so an overloaded `DashboardDerived` function cannot
    // be passed as it is and needs a lambda around it.
    return value(screen->derivedInput());
}

} // namespace

DashboardHeaderFiguresController::DashboardHeaderFiguresController(QObject* parent)
    : DashboardSection(parent)
{
}

// The signals are sent for a null screen too, because bindings must drop the old screen's values
// and read the defaults.
void DashboardHeaderFiguresController::screenAttached(DashboardState* screen)
{
    if (screen) {
        connect(screen, &DashboardState::figuresChanged, this, &DashboardHeaderFiguresController::figuresMoved);
        // The slide direction follows the period rather than the figures, so it has its own
        // connection and is absent from `figuresMoved`.
        connect(screen, &DashboardState::periodChanged, this, &DashboardHeaderFiguresController::periodSlidesForwardChanged);
    }
    figuresMoved();
    emit periodSlidesForwardChanged();
}

// Announces the figures without comparing old and new values, as no old ones are kept; a binding
// that reads the same value again costs only the derivation. A new property drawn from the figures
// needs its signal added here, or QML keeps showing its first value.
void DashboardHeaderFiguresController::figuresMoved()
{
    emit mainHeaderTitleChanged();
    emit mainHeaderAmountChanged();
    emit mainHeaderAmountTextChanged();
    emit balanceChanged();
    emit projectedPatrimonioChanged();
    emit libreDeDeudaAmountChanged();
    emit deudaAcumuladaTDCsChanged();
    emit targetMonthCompareChanged();
    emit currentPeriodDateStringChanged();
    emit abbreviatedPeriodDateStringChanged();
    emit compactPeriodDateStringChanged();
    emit hasAnyCreditCardChanged();
    emit hasActiveCreditCardWithDebtChanged();
    emit hasAnyCreditCardOverLimitChanged();
    emit hasAnyCreditCardHighUtilizationChanged();
    emit hasPeriodCreditPaymentShortfallChanged();
    emit hasEverRegisteredIncomeChanged();
    emit isUserInInitialSetupOrMissingIncomeChanged();
    emit hasPendingTransactionsChanged();
}

// Derived again on each call, so a caller that needs the title repeatedly should hold on to the
// result.
QString DashboardHeaderFiguresController::mainHeaderTitle() const
{
    return derived(screen(), DashboardDerived::mainHeaderTitle);
}

// Gives the unformatted number, 0 without a screen; the text for display comes from
// `mainHeaderAmountText`.
double DashboardHeaderFiguresController::mainHeaderAmount() const
{
    return derived(screen(), DashboardDerived::mainHeaderAmount);
}

QString DashboardHeaderFiguresController::mainHeaderAmountText() const
{
    return derived(screen(), DashboardDerived::mainHeaderAmountText);
}

double DashboardHeaderFiguresController::balance() const
{
    return derived(screen(), DashboardDerived::balance);
}

double DashboardHeaderFiguresController::projectedPatrimonio() const
{
    return derived(screen(), DashboardDerived::projectedPatrimonio);
}

double DashboardHeaderFiguresController::libreDeDeudaAmount() const
{
    return derived(screen(), DashboardDerived::libreDeDeudaAmount);
}

double DashboardHeaderFiguresController::deudaAcumuladaTDCs() const
{
    return derived(screen(), DashboardDerived::deudaAcumuladaTDCs);
}

// QML receives the comparison as a plain int. The cast is made inside the lambda so that `derived`
// deduces int and can return 0 when no screen is attached.
int DashboardHeaderFiguresController::targetMonthCompare() const
{
    return derived(screen(), [](const DashboardDerivedInput& in) { return int(DashboardDerived::targetMonthCompare(in)); });
}

QString DashboardHeaderFiguresController::currentPeriodDateString() const
{
    return derived(screen(), DashboardDerived::currentPeriodDateString);
}

QString DashboardHeaderFiguresController::abbreviatedPeriodDateString() const
{
    return derived(screen(), DashboardDerived::abbreviatedPeriodDateString);
}

QString DashboardHeaderFiguresController::compactPeriodDateString() const
{
    return derived(screen(), DashboardDerived::compactPeriodDateString);
}

// Without a screen the direction passed on is 1, so the rule in `DashboardDerived` still decides
// and no type default is used.
bool DashboardHeaderFiguresController::periodSlidesForward() const
{
    return DashboardDerived::periodSlidesForward(screen() ? screen()->monthTransitionDirection() : 1);
}

bool DashboardHeaderFiguresController::hasAnyCreditCard() const
{
    return derived(screen(), DashboardDerived::hasAnyCreditCard);
}

bool DashboardHeaderFiguresController::hasActiveCreditCardWithDebt() const
{
    return derived(screen(), DashboardDerived::hasActiveCreditCardWithDebt);
}

bool DashboardHeaderFiguresController::hasAnyCreditCardOverLimit() const
{
    return derived(screen(), DashboardDerived::hasAnyCreditCardOverLimit);
}

bool DashboardHeaderFiguresController::hasAnyCreditCardHighUtilization() const
{
    return derived(screen(), DashboardDerived::hasAnyCreditCardHighUtilization);
}

bool DashboardHeaderFiguresController::hasPeriodCreditPaymentShortfall() const
{
    return derived(screen(), DashboardDerived::hasPeriodCreditPaymentShortfall);
}

bool DashboardHeaderFiguresController::hasEverRegisteredIncome() const
{
    return derived(screen(), DashboardDerived::hasEverRegisteredIncome);
}

bool DashboardHeaderFiguresController::isUserInInitialSetupOrMissingIncome() const
{
    return derived(screen(), DashboardDerived::isUserInInitialSetupOrMissingIncome);
}

// Read from the screen itself and not through `derivedInput`; the short circuit gives false when
// there is no screen.
bool DashboardHeaderFiguresController::hasPendingTransactions() const
{
    return screen() && screen()->hasPendingTransactions();
}

#include "moc_DashboardHeaderFiguresController.cpp"
