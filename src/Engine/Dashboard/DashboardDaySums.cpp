/*
 * Turns a dashboard request's lists into totals by giving each day a vector of sums and adding
 * those vectors up afterwards. The constructor fixes the vector's layout and finds the kept day
 * sums that fit the request. sumProjectionsAndPayments() has to run first, then sumForecast() when
 * the forecast is a list of its own; both go through summed(), which calls addEntry() for each
 * entry or reuses a kept day. The methods that take a result read those vectors and add to it, so
 * each is to run once per result.
 */
#include "Engine/Dashboard/DashboardDaySums.h"

#include <cmath>

#include "Engine/EngineAccounts.h"
#include "Engine/MovementStatus.h"
#include "Engine/EngineContext.h"
#include "Engine/FinanceBalances.h"
#include "Engine/Cards/CardStatement.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"

DashboardDaySums::DashboardDaySums(const Setting& setting)
    : m_engine(setting.engine)
    , m_env(setting.env)
    , m_base(setting.base)
    , m_accrual(setting.accrual)
    , m_estimates(setting.estimates)
    , m_showEstimates(setting.showEstimates)
    , m_currentMonthStart(setting.currentMonthStart)
    , m_selectedMonthStart(setting.selectedMonthStart)
    , m_variableItems(setting.variableItems)
    , m_parents(setting.parents)
    , m_budgeted(setting.budgeted)
    , m_budgetOrder(setting.budgetOrder)
    , m_places(setting.places)
    , m_dayStart(setting.env.cal)
{
    // The month of now counts as well as later ones. For a past month, a range of days or a basis
    // other than accrual, m_cards stays empty and the vectors have no budget or card slots.
    const bool currentOrFuture = !(m_selectedMonthStart < m_currentMonthStart);
    m_budgetsRead = m_accrual && !setting.rangeMode && currentOrFuture;
    if (m_budgetsRead)
        for (FinanceAccount* card : setting.accounts)
            if (EngineAccounts::isCard(card))
                m_cards.append(card);
    // The vector holds the fixed sums, then one slot per budget, then one per card. With two
    // budgets and three cards, the budgets take slots 14 and 15, the cards 16 to 18, and
    // m_sumCount is 19.
    m_firstCardSum = firstBudgetSum + (m_budgetsRead ? size_t(m_budgetOrder.size()) : 0);
    m_sumCount = m_firstCardSum + size_t(m_cards.size());

    m_keptSums = setting.rangeMode ? nullptr : setting.kept;
    if (m_keptSums) {
        // The key carries what a day's sums depend on besides its entries. Budgets and cards go in
        // as ordered lists because position decides the slot: sums kept under another order would
        // be read as another budget's or card's.
        KeptWalks::DaySumsKey key;
        key.recordChanges = m_keptSums->recordChanges;
        key.today = m_env.today.timeIntervalSinceReferenceDate();
        key.currentMonth = m_currentMonthStart.timeIntervalSinceReferenceDate();
        key.zone = m_env.cal.timeZoneId();
        key.base = m_base;
        key.flags = (m_accrual ? 1 : 0) | (m_estimates ? 2 : 0) | (m_showEstimates ? 4 : 0) | (m_budgetsRead ? 8 : 0)
            | (setting.variableIncomeInAccrual ? 16 : 0);
        if (m_budgetsRead)
            key.budgets = m_budgetOrder;
        for (const FinanceAccount* card : std::as_const(m_cards))
            key.cards.append(card->id);
        m_daySums = &m_keptSums->daySumsFor(key);
    }
}

VariableRecurringExpense* DashboardDaySums::variableItem(const std::optional<QUuid>& id) const
{
    // A missing id and an id that matches no item both give null, which budgetedEstimate() takes
    // as not budgeted.
    if (!id)
        return nullptr;
    for (VariableRecurringExpense* item : m_variableItems)
        if (item->id == *id)
            return item;
    return nullptr;
}

QString DashboardDaySums::currencyOf(const VirtualTransaction& v) const
{
    return FinanceBalances::occurrenceCurrency(v, m_parents, m_base);
}

bool DashboardDaySums::isWaiting(const VirtualTransaction& v)
{
    return MovementStatus::waitsOn(v.isPendingConfirmation, m_dayStart.of(v.date), m_env.today);
}

bool DashboardDaySums::upToToday(const VirtualTransaction& v)
{
    return m_dayStart.of(v.date) <= m_env.today;
}

bool DashboardDaySums::cardLinkedIncome(const VirtualTransaction& v)
{
    const FinanceTransaction* o = v.originalTransaction;
    return o && (EngineAccounts::isCard(o->account) || EngineAccounts::isCard(o->destinationAccount));
}

bool DashboardDaySums::cashCardPayment(const VirtualTransaction& v) const
{
    // On the accrual basis this is false for every entry, so a card payment that is not itself of
    // the expense type adds nothing to the totals there.
    return !m_accrual && FinanceProjections::paysCardFromCash(v);
}

bool DashboardDaySums::budgetedEstimate(const VirtualTransaction& v)
{
    const VariableRecurringExpense* item = variableItem(v.variableExpenseID);
    return item && m_places.of(item->category) >= 0;
}

// An estimate touches only the estimate and pending slots, then returns. A movement goes on to the
// totals and the waiting sums and, when it is an expense and budgets are read, to the slots of its
// budget and its card.
void DashboardDaySums::addEntry(std::vector<double>& sums, const VirtualTransaction& v)
{
    const FinanceTransaction* o = v.originalTransaction;
    // A movement with an account of its own counts in that account's currency.
    double amount = v.amount;
    if (!(o && o->account && o->account->currencyCode == m_base)) {
        const QString from = currencyOf(v);
        // Set rather than added to, because summed() only tests it for zero. A day's stamp says
        // nothing about exchange rates, so a kept conversion could go stale.
        if (from != m_base)
            sums[convertedSum] = 1;
        amount = m_engine.convert(v.amount, from, m_base);
    }
    const bool income = v.type == TransactionType::income;
    if (v.isVariableEstimate) {
        sums[income ? variableIncomeSum : variableExpenseSum] += amount;
        // A budgeted category's estimate gives way to its budget.
        const bool budgeted = m_budgetsRead && v.type == TransactionType::expense && budgetedEstimate(v);
        if (budgeted)
            sums[budgetedEstimateSum] += amount;
        if (m_showEstimates && (income || (v.type == TransactionType::expense && !budgeted)))
            sums[income ? pendingIncomeSum : pendingExpenseSum] += amount;
        return;
    }
    // The movement totals and the pending sums, on the side the entry counts on: none for a
    // card's linked income or a transfer that is no card payment.
    if (income ? !cardLinkedIncome(v) : (v.type == TransactionType::expense || cashCardPayment(v))) {
        const bool waiting = isWaiting(v);
        const bool atToday = upToToday(v);
        // An unconfirmed entry enters the totals only with estimates on, while the pending slots
        // below fill either way. With estimates off, an unconfirmed expense of 200 that waits adds
        // 200 to pending and nothing to the total.
        if (m_estimates || !v.isPendingConfirmation) {
            sums[income ? totalIncomeSum : totalExpenseSum] += amount;
            if (!waiting)
                sums[income ? completedIncomeSum : completedExpenseSum] += amount;
            if (atToday)
                sums[income ? devengadoIncomeSum : devengadoExpenseSum] += amount;
        }
        if (waiting) {
            sums[income ? pendingIncomeSum : pendingExpenseSum] += amount;
            if (v.isPendingConfirmation && atToday)
                sums[income ? pendingIncomeAtTodaySum : pendingExpenseAtTodaySum] += amount;
        }
    }
    if (v.type != TransactionType::expense || !o || !m_budgetsRead)
        return;
    // What the budgets' categories spent.
    if (const int place = m_places.of(o->category); place >= 0)
        sums[firstBudgetSum + size_t(place)] += v.amount + v.settledInAdvance;
    // The charges that wait in the list and that the card's statements bill all the same
    // (CardStatement::unpaidChargesIn()), by card.
    if (!o->account || !isWaiting(v) || !CardStatement::billsUnconfirmedCharge(m_env, o, v.date))
        return;
    // The amount goes in unconverted: cardChargesOwed() subtracts it from the card's debt first
    // and converts the difference once.
    for (qsizetype k = 0; k < m_cards.size(); ++k)
        if (EngineAccounts::sameAccount(o->account, m_cards[k]))
            sums[m_firstCardSum + size_t(k)] += v.amount;
}

DashboardDaySums::SummedList DashboardDaySums::summed(const QList<VirtualTransaction>& list, const std::vector<DayBlock>* blocks)
{
    SummedList out;
    const auto sumDay = [&](double day, qsizetype from, qsizetype count, quint64 stamp) {
        // Stamp 0 marks a day that cannot be recognised later, so it is neither looked up nor
        // stored.
        if (stamp != 0 && m_daySums)
            if (const auto known = m_daySums->constFind(stamp); known != m_daySums->cend()) {
                ++m_keptSums->reusedDaySums;
                out.days.push_back(SummedDay { day, *known });
                return;
            }
        auto sums = std::make_shared<std::vector<double>>(m_sumCount, 0.0);
        for (qsizetype k = from; k < from + count; ++k)
            addEntry(*sums, list[k]);
        // This has to come before the move below, which empties the pointer. The map and the list
        // then share one vector, so it must not change from here on.
        if (stamp != 0 && m_daySums && (*sums)[convertedSum] == 0)
            m_daySums->insert(stamp, sums);
        out.days.push_back(SummedDay { day, std::move(sums) });
    };
    if (blocks) {
        out.days.reserve(blocks->size());
        for (const DayBlock& b : *blocks)
            sumDay(b.day, b.from, b.count, b.stamp);
        return out;
    }
    // Without blocks, a day is a run of neighbouring entries. Days 3, 3, 5, 3 make three runs, the
    // last one a second block for day 3; its amounts still count, since readers add up every
    // block.
    for (qsizetype k = 0; k < list.size();) {
        const double day = m_dayStart.of(list[k].date).timeIntervalSinceReferenceDate();
        qsizetype end = k + 1;
        while (end < list.size() && m_dayStart.of(list[end].date).timeIntervalSinceReferenceDate() == day)
            ++end;
        sumDay(day, k, end - k, 0);
        k = end;
    }
    return out;
}

// Floating-point addition depends on order, so adding whole days in list order gives the same
// total whether a day was reused or summed afresh.
void DashboardDaySums::addDays(double& into, size_t at, const SummedList& list)
{
    for (const SummedDay& d : list.days)
        into += (*d.sums)[at];
}

void DashboardDaySums::sumProjectionsAndPayments(const QList<VirtualTransaction>& projections, Date month, const QList<VirtualTransaction>& payments)
{
    // The projected month's days as its kept list stamped them, when the list is that one.
    const std::vector<DayBlock>* projectedDays = nullptr;
    if (m_keptSums && !projections.isEmpty()) {
        const double monthKey = m_env.startOfMonth(month).timeIntervalSinceReferenceDate();
        // The same buffer address and size show that the list still shares the kept month's data,
        // so the blocks' positions fit it. A copy that was written to has a buffer of its own,
        // finds no match and is grouped by date without stamps.
        for (const EngineState::KeptMonth& m : m_keptSums->months)
            if (m.month == monthKey && m.accrual == m_accrual && m.merged && m.merged->list.constData() == projections.constData()
                && m.merged->list.size() == projections.size())
                projectedDays = &m.merged->days;
    }
    // Keeps the map from growing without end. Vectors that a SummedList already holds survive the
    // clearing through their shared pointers.
    if (m_daySums && m_daySums->size() > 4096)
        m_daySums->clear();
    m_projected = summed(projections, projectedDays);
    m_payments = summed(payments, nullptr);
}

void DashboardDaySums::sumForecast(const QList<VirtualTransaction>& forecast)
{
    // Until this is set, the pending methods read the projected days instead, so a separate
    // forecast has to be summed before they run.
    m_forecastSums = summed(forecast, nullptr);
}

// Movement totals.
void DashboardDaySums::addMovementTotals(DashboardCalculationResult& result) const
{
    double variableIncome = 0;
    double variableExpense = 0;
    for (const SummedList* list : { &m_projected, &m_payments }) {
        addDays(result.total.income, totalIncomeSum, *list);
        addDays(result.completed.income, completedIncomeSum, *list);
        addDays(result.devengado.income, devengadoIncomeSum, *list);
        addDays(result.total.expense, totalExpenseSum, *list);
        addDays(result.completed.expense, completedExpenseSum, *list);
        addDays(result.devengado.expense, devengadoExpenseSum, *list);
        addDays(variableIncome, variableIncomeSum, *list);
        addDays(variableExpense, variableExpenseSum, *list);
    }
    // The net estimate is set even when estimates stay out of the totals: 300 of expense and 100
    // of income give 200.
    result.totalVariableEstimate = variableExpense - variableIncome;
    if (m_estimates) {
        result.total.income += variableIncome;
        result.total.expense += variableExpense;
    }
}

// Budget reserve in the expense total.
void DashboardDaySums::reserveBudgetsInTotal(DashboardCalculationResult& result) const
{
    if (!m_budgetsRead || m_budgeted.isEmpty())
        return;
    // Swaps the budgeted estimates for what the budgets have left. With estimates on, 600 spent
    // and a 300 estimate stand as 900; taking out the 300 and adding an unspent 400 gives 1000.
    for (const SummedList* list : { &m_projected, &m_payments })
        for (const SummedDay& d : list->days)
            result.total.expense -= (*d.sums)[budgetedEstimateSum];
    // The accrual basis has no consolidated payments: the projections are the whole list.
    std::vector<double> spent(size_t(m_budgetOrder.size()), 0.0);
    for (size_t k = 0; k < spent.size(); ++k)
        addDays(spent[k], firstBudgetSum + k, m_projected);
    for (const BudgetUnspentItem& item : FinanceSummaries::unspentBudgets(m_budgeted, spent))
        result.total.expense += item.unspent;
}

// Budget reserve in pending expense.
void DashboardDaySums::reserveBudgetsInPending(DashboardCalculationResult& result) const
{
    if (!m_budgetsRead)
        return;
    // Month -> per budget, in budgetOrder, what its entries spent, added a day at a time.
    QHash<int, std::vector<double>> spentByMonth;
    EngineDaySpans::MonthIndex monthOf(m_env.cal);
    for (const SummedList* list : forecastAndPayments())
        for (const SummedDay& d : list->days) {
            std::vector<double>* spent = nullptr;
            for (qsizetype k = 0; k < m_budgetOrder.size(); ++k) {
                const double add = (*d.sums)[firstBudgetSum + size_t(k)];
                if (add == 0)
                    continue;
                // Looked up once per day, at the first amount that is not zero. The hash gets no
                // other insertion while the pointer is in use, and resizing a month already there
                // leaves its sums as they are.
                if (!spent) {
                    spent = &spentByMonth[monthOf.of(Date(d.day))];
                    spent->resize(size_t(m_budgetOrder.size()), 0.0);
                }
                (*spent)[size_t(k)] += add;
            }
        }
    Date cursor = m_currentMonthStart;
    // Each month reserves on its own. With a limit of 1000, 400 spent this month and 1200 the
    // next, the reserve is 600 plus 0: overspending takes nothing from another month, and a month
    // without entries reserves the full limit. The guard ends the walk after 1200 months.
    for (int guard = 0; cursor <= m_selectedMonthStart && guard < 1200; ++guard) {
        const auto spent = spentByMonth.constFind(m_env.monthIndex(cursor));
        for (qsizetype k = 0; k < m_budgetOrder.size(); ++k)
            result.pending.expense += std::max(0.0, m_budgeted[k].limit - (spent == spentByMonth.cend() ? 0.0 : (*spent)[size_t(k)]));
        cursor = m_env.cal.addingMonths(1, cursor);
    }
}

// Pending sums.
void DashboardDaySums::addPendingSums(DashboardCalculationResult& result) const
{
    for (const SummedList* list : forecastAndPayments()) {
        addDays(result.pending.income, pendingIncomeSum, *list);
        addDays(result.pending.expense, pendingExpenseSum, *list);
        addDays(result.pendingAtToday.income, pendingIncomeAtTodaySum, *list);
        addDays(result.pendingAtToday.expense, pendingExpenseAtTodaySum, *list);
    }
}

double DashboardDaySums::cardChargesOwed(const CardDebtMap& unpaidCharges) const
{
    // A card with 1000 unpaid and 300 waiting in the lists owes 700 more. If only 200 is unpaid
    // while 300 wait, the result is -100, which lowers the total.
    double total = 0;
    for (qsizetype k = 0; k < m_cards.size(); ++k) {
        FinanceAccount* card = m_cards[k];
        // What the card owes beyond its charges that wait in the lists; below nothing when a
        // payment already covers some of those.
        double owed = unpaidCharges.value(card->id, 0);
        for (const SummedList* list : forecastAndPayments())
            for (const SummedDay& d : list->days)
                owed -= (*d.sums)[m_firstCardSum + size_t(k)];
        // Differences of up to 0.001 either way are taken as rounding residue and dropped before
        // conversion.
        if (std::abs(owed) > 0.001)
            total += m_engine.convert(owed, card->currencyCode, m_base);
    }
    return total;
}
