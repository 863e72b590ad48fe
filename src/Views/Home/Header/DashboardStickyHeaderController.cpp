/*
 * Turns the attached screen's state into the figures of the compact header and passes its taps and
 * drags back to the screen. Attaching a screen connects its change signals to rebuild(), which
 * gathers plain values, lets DashboardStickyHeadline::decide choose texts and tones, and announces
 * what differs. Data flows one way: the setters and tap handlers write to the screen, and this
 * object's own members change in rebuild(). Projected balances are kept between rebuilds because
 * the same signals also fire for changes that leave them valid.
 */
#include "Views/Home/Header/DashboardStickyHeaderController.h"

#include "Engine/FinanceManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Calendar.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Layout/DashboardLayoutController.h"

DashboardStickyHeaderController::DashboardStickyHeaderController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardStickyHeaderController::screenAttached(DashboardState* screen)
{
    // Kept balances are tied to the previous screen's revision numbers, which another screen could
    // repeat for different data.
    m_balances.clear();
    if (screen) {
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::preferencesChanged, &DashboardState::periodChanged,
                 &DashboardState::figuresChanged, &DashboardState::carouselChanged,
                 &DashboardState::stateChanged, &DashboardState::recomputed })
            connect(screen, changed, this, &DashboardStickyHeaderController::rebuild);
    }
    rebuild();
}

double DashboardStickyHeaderController::projectedBalance(FinanceAccount* account, Date target)
{
    // Needs an attached screen; rebuild() calls this only inside its own screen check.
    const DashboardState& state = *screen();
    const double seconds = target.timeIntervalSinceReferenceDate();
    // A first lookup inserts an entry whose revisions are -1. The reference stays valid below
    // because nothing else is inserted before it is filled.
    KeptBalance& kept = m_balances[account->id];
    // Each account keeps one value, so moving to another target date and back computes twice.
    if (kept.dataVersion == state.dataVersion() && kept.storeRevision == state.storeRevision()
        && kept.targetSeconds == seconds)
        return kept.value;
    kept.value = FinanceBalances::projectedBalance(account, state.allTransactions(), target, true);
    kept.targetSeconds = seconds;
    kept.dataVersion = state.dataVersion();
    kept.storeRevision = state.storeRevision();
    ++m_balanceComputations;
    return kept.value;
}

void DashboardStickyHeaderController::rebuild()
{
    // Without a screen these defaults stand: no active type, index -1 and the switch hidden, so
    // decide() takes its all-accounts path.
    DashboardStickyHeadline::Input in;
    int index = -1;
    bool active = false;
    bool switchShown = false;
    QString basisRaw = QStringLiteral("Caja");
    if (DashboardState* s = screen()) {
        const DashboardState& state = *s;
        const DashboardDerivedInput derived = state.derivedInput();
        in.basis = derived.basis;
        in.mainHeaderTitle = DashboardDerived::mainHeaderTitle(derived);
        in.mainHeaderAmount = DashboardDerived::mainHeaderAmount(derived);
        in.totalIncome = derived.totalIncome;
        in.completedIncome = derived.completedIncome;
        in.totalExpense = derived.totalExpense;
        in.completedExpense = derived.completedExpense;
        in.baseCurrencyCode = state.baseCurrencyCode();
        basisRaw = derived.basis.rawValue();
        switchShown = !state.frame()->isScrollingDown();

        const double progress = state.carouselProgress();
        index = DashboardLayoutController::cardIndex(progress);
        // Progress -0.4 rounds to card 0 and is active; -1 means no card, and so does an index
        // past the last account.
        active = progress >= -0.5 && index >= 0 && index < state.sortedDashboardAccounts().size();
        if (active) {
            FinanceAccount* account = state.sortedDashboardAccounts().at(index);
            in.activeType = account->type();
            in.accountCurrencyCode = account->currencyCode;
            in.summary = state.computeActiveSummary(index);
            if (account->type() == AccountType::credit) {
                const DateComponents parts = Calendar::current().components(state.selectedMonth());
                const auto card = state.cachedCardData().constFind(account->id);
                const bool hasCard = card != state.cachedCardData().constEnd();
                // Either source is enough to mark the card: the running simulation for the
                // selected month, or the cached figures' own flag.
                in.cardSimulated = s->simulation().isAccountAffected(account->id, parts.year.value_or(0), parts.month.value_or(1))
                    || (hasCard && card->isSimulated);
                in.amountDue = hasCard ? card->pagoExigible : 0;
            } else {
                // Only accounts other than cards pay for a projection; cards leave the balance at
                // 0, which decide() does not read for them.
                in.projectedBalance = projectedBalance(account, state.isDateRangeMode() ? state.endDate() : state.selectedMonth());
            }
        }
    }
    const DashboardStickyHeadline::Result next = DashboardStickyHeadline::decide(in);
    // One signal serves all the figure properties, so the whole result is compared and an
    // identical rebuild stays silent.
    if (next != m_headline || index != m_activeIndex || active != m_isAccountActive) {
        m_headline = next;
        m_activeIndex = index;
        m_isAccountActive = active;
        emit figuresChanged();
    }
    assign(m_basis, basisRaw, &DashboardStickyHeaderController::basisChanged);
    assign(m_showsBasisSwitch, switchShown, &DashboardStickyHeaderController::showsBasisSwitchChanged);
}

void DashboardStickyHeaderController::setBasis(const QString& raw)
{
    // m_basis is not touched here; it follows when rebuild() next reads the screen's basis.
    if (screen())
        screen()->setBasisRaw(raw);
}

void DashboardStickyHeaderController::basisSwitched()
{
    if (!screen())
        return;
    screen()->services().lightImpact();
    // Reads the basis back from the screen, so setBasis() must have run first.
    screen()->handleBasisTransition(screen()->basis());
}

void DashboardStickyHeaderController::handleTapped()
{
    if (screen())
        screen()->frame()->setWhiteSectionExpanded(false);
}

void DashboardStickyHeaderController::handleDragEnded(double dy)
{
    // The limit is strict: a drag of 15 leaves the panel open, 16 collapses it, and an upward drag
    // has a negative dy.
    if (screen() && dy > handleCollapseDistance)
        screen()->frame()->setWhiteSectionExpanded(false);
}

void DashboardStickyHeaderController::openIncomeBreakdown()
{
    if (!screen())
        return;
    screen()->services().lightImpact();
    screen()->details()->setBreakdownSheetTypeRaw(QStringLiteral("income"));
}

void DashboardStickyHeaderController::openExpenseBreakdown()
{
    if (!screen())
        return;
    screen()->services().lightImpact();
    screen()->details()->setBreakdownSheetTypeRaw(QStringLiteral("expense"));
}

#include "moc_DashboardStickyHeaderController.cpp"
