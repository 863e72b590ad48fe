/*
 * Fills the hero's properties from the dashboard state and turns taps on the hero and the account
 * cards into calls on that state. The state's signals lead to refresh, which takes one derived
 * input, works out the values through the header rules and the derived-figure functions, and hands
 * them to assign with their change signals. The actions write to the state or to its frame,
 * details and presentation objects and leave the stored properties alone. Without a screen,
 * refresh and the actions do nothing.
 */
#include "Views/Home/Header/DashboardHeroController.h"

#include <cmath>

#include <QVariantMap>

#include "Engine/Dashboard/DashboardCalculation.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Header/DashboardHeaderRules.h"
#include "Views/Home/Tutorial/DashboardTutorial.h"

namespace {

// The colours come from the header rules as plain ASCII hex strings, so the Latin-1 conversion
// loses nothing.
QVariantMap figure(const QString& title, const QString& text, const char* color)
{
    return { { QStringLiteral("title"), title }, { QStringLiteral("text"), text }, { QStringLiteral("color"), QString::fromLatin1(color) } };
}

QVariantMap button(const char* icon, const char* color, const QString& caption, const QString& text)
{
    return { { QStringLiteral("icon"), QString::fromLatin1(icon) }, { QStringLiteral("color"), QString::fromLatin1(color) },
        { QStringLiteral("caption"), caption }, { QStringLiteral("text"), text } };
}

} // namespace

DashboardHeroController::DashboardHeroController(QObject* parent)
    : DashboardSection(parent)
{
}

// The screen may be null: nothing is connected then, and refresh returns early, leaving the last
// values in place.
void DashboardHeroController::screenAttached(DashboardState* screen)
{
    if (screen) {
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::preferencesChanged, &DashboardState::periodChanged,
                 &DashboardState::carouselChanged })
            connect(screen, changed, this, &DashboardHeroController::refresh);
        connect(screen, &DashboardState::figuresChanged, this, &DashboardHeroController::refresh);
        // A change of the store is followed by its recompute's figures: the hero waits for them.
        connect(screen, &DashboardState::stateChanged, this, [this] {
            // With the figures already up to date there may be no figuresChanged to wait for, so
            // the refresh has to run here.
            if (!this->screen()->figuresBehindStore())
                refresh();
        });
        // The simulated look is read from the simulation itself, not from the derived input, so
        // its own signal is needed too.
        connect(&screen->simulation(), &SimulationEnvironment::changed, this, &DashboardHeroController::refresh);
    }
    refresh();
}

void DashboardHeroController::setContainerWidth(double width)
{
    // NaN differs from itself, so without the finite test it would pass the equality check and
    // signal at each call.
    if (!std::isfinite(width) || width == m_containerWidth)
        return;
    // The width is kept even before a screen is attached; the refresh on attaching then uses it
    // for the column width.
    m_containerWidth = width;
    emit containerWidthChanged();
    refresh();
}

void DashboardHeroController::refresh()
{
    using namespace DashboardHeaderRules;
    DashboardState* s = screen();
    if (!s)
        return;
    // One input serves the whole pass, so title, amount, figures and buttons agree on basis and
    // period.
    const DashboardDerivedInput in = s->derivedInput();
    const AccountingBasis basis = in.basis;
    const bool accrual = basis == AccountingBasis::accrual;
    const ComparisonResult compare = DashboardDerived::targetMonthCompare(in);

    assign(m_title, DashboardDerived::mainHeaderTitle(in), &DashboardHeroController::titleChanged);
    assign(m_amountText, DashboardDerived::mainHeaderAmountText(in), &DashboardHeroController::amountTextChanged);
    assign(m_amount, DashboardDerived::mainHeaderAmount(in), &DashboardHeroController::amountChanged);
    assign(m_isSimulated, isMonthSimulated(s->simulation(), in.selectedMonth, Calendar::current()),
        &DashboardHeroController::isSimulatedChanged);
    // The namespace must be spelled out: inside a member function a bare heroOpacity finds the
    // getter first, despite the using directive.
    assign(m_heroOpacity, DashboardHeaderRules::heroOpacity(s->carouselProgress(), s->frame()->showExpandedCards()),
        &DashboardHeroController::heroOpacityChanged);
    assign(m_columnWidth, heroColumnWidth(m_containerWidth, basis), &DashboardHeroController::columnWidthChanged);
    assign(m_showsPill, accrual, &DashboardHeroController::showsVariableIncomePillChanged);
    assign(m_tutorialStep, int(accrual ? DashboardTutorialStep::crystalBallProjections : DashboardTutorialStep::liquidityVsDebts),
        &DashboardHeroController::tutorialStepChanged);
    // Presence and opacity are separate: in another month with the white panel expanded, the row
    // is there but not visible.
    assign(m_showsFigureRow, showsHeroFigureRow(compare, in.isWhiteSectionExpanded), &DashboardHeroController::showsFigureRowChanged);
    assign(m_figureRowOpacity, heroFigureRowOpacity(compare), &DashboardHeroController::figureRowOpacityChanged);

    QVariantList figures;
    if (accrual) {
        figures = { figure(loc(QStringLiteral("Por cobrar hoy")), s->formatCurrency(s->pendingIncomeAtToday()), Colors::green),
            figure(loc(QStringLiteral("Por pagar hoy")), s->formatCurrency(s->pendingExpenseAtToday()), Colors::red) };
    } else {
        // The cash colours follow the amounts: a debt-free amount of -50 is red and 0 is white,
        // while an accumulated debt of 50 is red and 0 is white. Under accrual the colours are
        // fixed.
        const double debtFree = DashboardDerived::libreDeDeudaAmount(in);
        const double debt = DashboardDerived::deudaAcumuladaTDCs(in);
        figures = { figure(loc(QStringLiteral("Libre de deuda")), s->formatCurrency(debtFree), debtFreeColor(debtFree)),
            figure(loc(QStringLiteral("Deuda acumulada")), s->formatCurrency(debt), accumulatedDebtColor(debt)) };
    }
    assign(m_figures, figures, &DashboardHeroController::figuresChanged);

    // Captions and amounts both depend on the basis: accrual takes the period's totals, cash the
    // completed ones. Changing one side alone would put a caption over the wrong amount.
    const DashboardCalculation::MovementTotalsTitles titles = DashboardCalculation::movementTotalsTitles(basis, compare);
    const QVariantList buttons {
        button("arrow.up.circle.fill", Colors::green, titles.income, s->formatCurrency(accrual ? in.totalIncome : in.completedIncome)),
        button("arrow.down.circle.fill", Colors::red, titles.expense, s->formatCurrency(accrual ? in.totalExpense : in.completedExpense)),
    };
    assign(m_buttons, buttons, &DashboardHeroController::buttonsChanged);
}

void DashboardHeroController::tapHero()
{
    // The comparison is exact, so a carousel stopped partway, say at -0.4, is also sent back to
    // -1.
    if (screen() && screen()->carouselProgress() != -1)
        screen()->setCarouselProgress(-1);
}

void DashboardHeroController::openBreakdown(const QString& type)
{
    if (!screen())
        return;
    screen()->services().lightImpact();
    screen()->details()->setBreakdownSheetTypeRaw(type);
}

void DashboardHeroController::openIncomeBreakdown()
{
    openBreakdown(QStringLiteral("income"));
}

void DashboardHeroController::openExpenseBreakdown()
{
    openBreakdown(QStringLiteral("expense"));
}

void DashboardHeroController::expandCards()
{
    // The same flag feeds heroOpacity, which gives 0 while the cards are expanded.
    if (screen())
        screen()->frame()->setShowExpandedCards(true);
}

void DashboardHeroController::addAccount()
{
    if (!screen())
        return;
    // The flag is set before the notification, so whatever reacts to it already finds the flag up.
    screen()->presentation()->setShowingAddAccount(true);
    screen()->notifyPresentationChanged();
}

#include "moc_DashboardHeroController.cpp"
