/*
 * Builds one dashboard result from a request by projecting the movements of a period, valuing card
 * statements and account balances, and deriving totals, pending sums and display texts. The
 * constructor fixes the period and indexes the movements, and run() then calls the stages in an
 * order that matters, because they pass their findings on through member fields and m_result.
 * Balances and card debts go through shared caches, so stages that ask about the same account and
 * moment share one calculation. When the index carries a kept state from an earlier request, the
 * due confirmations and a month's shown list are reused if their source lists are the very same.
 */
#include "Engine/Dashboard/DashboardCalculation.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Engine/EngineContext.h"
#include "Engine/EngineDaySpans.h"
#include "Engine/EngineMovements.h"
#include "Engine/FinanceBalances.h"
#include "Engine/MovementStatus.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/Cards/CardStatement.h"
#include "Engine/SimulationEnvironment.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/IcuText.h"
#include "Platform/Text.h"

namespace {

bool isType(const FinanceAccount* account, AccountType type)
{
    // A null account gives false for every type.
    return account && account->type() == type;
}

// Names as a file browser orders them: case ignored, digits by value.
class NameOrder {
public:
    // If ICU cannot make the collator the pointer stays null, and less() falls back to plain
    // string comparison. Sorting therefore still works, only with a cruder order.
    NameOrder()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_collator.reset(icu::Collator::createInstance(icu::Locale("es_MX"), status));
        if (U_FAILURE(status)) {
            m_collator.reset();
            return;
        }
        // Secondary strength looks at base letters and accents but not at case, so "ahorro" and
        // "Ahorro" tie while an accented letter still differs from its plain one.
        m_collator->setStrength(icu::Collator::SECONDARY);
        // Runs of digits compare as numbers, which puts "Cuenta 2" before "Cuenta 10"; compared
        // character by character, the 1 would come first.
        m_collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    }
    bool less(const QString& a, const QString& b) const
    {
        if (!m_collator)
            return a < b;
        UErrorCode status = U_ZERO_ERROR;
        // Equal names give false in both directions, as a sort predicate must. With the stable
        // sort in sortAccounts() such accounts stay in the order of the request.
        return m_collator->compare(IcuText::toIcu(a), IcuText::toIcu(b), status) == UCOL_LESS;
    }

private:
    std::unique_ptr<icu::Collator> m_collator;
};

// Two lists read one after the other, without copying either.
class ChainedList {
public:
    // Only references are kept, so both lists must outlive this object and keep their size while
    // it is being read.
    ChainedList(const QList<VirtualTransaction>& first, const QList<VirtualTransaction>& second)
        : m_first(first)
        , m_second(second)
    {
    }
    // Offers just what a range-based for loop needs: dereference, increment and inequality.
    class Iterator {
    public:
        Iterator(const ChainedList* lists, qsizetype index) : m_lists(lists), m_index(index) {}
        const VirtualTransaction& operator*() const
        {
            // One running index covers both lists. With three entries in the first and two in the
            // second, index 2 reads the last of the first list, index 3 reads entry 0 of the
            // second, and index 5 equals end().
            const qsizetype firstSize = m_lists->m_first.size();
            return m_index < firstSize ? m_lists->m_first[m_index] : m_lists->m_second[m_index - firstSize];
        }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        // Only the positions are compared, so both iterators have to come from the same
        // ChainedList.
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        const ChainedList* m_lists;
        qsizetype m_index;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, m_first.size() + m_second.size()); }

private:
    const QList<VirtualTransaction>& m_first;
    const QList<VirtualTransaction>& m_second;
};

} // namespace

// Lower ranks are listed first: debts with something owed, then cash and debit accounts with money
// in them, then the rest. The value is the figure from m_ordering, where a loan's balance is
// already absolute, so a loan at -500 arrives as 500 and ranks 0. A debit account at exactly 0
// ranks 2, and so does a digital or cashback account whatever it holds.
int DashboardCalculation::accountPriority(AccountType type, double value)
{
    if ((type == AccountType::credit || type == AccountType::loan) && value > 0)
        return 0;
    if ((type == AccountType::cash || type == AccountType::debit) && value > 0)
        return 1;
    return 2;
}

// C++ initialises members in the order the class declares them, not in the order of this list. The
// period is computed from m_env, and the index needs both m_env and m_period.monthsBefore, so the
// declarations must keep m_env before m_period and m_period before m_index.
DashboardCalculation::DashboardCalculation(const EngineContext& engine, const DashboardRequest& request)
    : m_engine(engine)
    , m_request(request)
    , m_env(Env::make())
    , m_basis(request.basis)
    , m_accrual(request.basis == AccountingBasis::accrual)
    , m_base(request.baseCurrencyCode)
    , m_simulation(request.simulation)
    , m_month(request.month)
    , m_period(periodOf(m_env, request))
    , m_index(FinanceProjections::indexMovements(m_env, request.transactions, request.month, false, m_period.monthsBefore, request.movementState))
    , m_dayStart(m_env.cal)
{
}

// Meant to be called once per object: the stages append to members and add to sums without
// clearing them, and the result is moved out at the end. Moving a stage means checking which
// fields it reads, for example m_cutoffDebts, m_currentDebts, m_forecast or m_cardChargesOwed, and
// that the stage that fills them still comes before it.
DashboardCalculationResult DashboardCalculation::run()
{
    chooseVariableItems();
    placeBudgets();
    shareIndex();
    valueCardStatements();
    projectLists();
    listPendingConfirmations();
    consolidateCardPayments();
    prepareDaySums();
    addMovementTotals();
    reserveBudgetsInTotal();
    buildForecast();
    reserveBudgetsInPending();
    addPendingSums();
    addCardChargesOwed();
    listShownMovements();
    valueAccounts();
    chooseMainHeader();
    fillCardData();
    sortAccounts();
    rememberAccountBalances();
    setDisplayFigures();
    // The explicit move is needed because m_result is a member; a plain return would copy every
    // list and map in it.
    return std::move(m_result);
}

// 1. Period.
DashboardCalculation::Period DashboardCalculation::periodOf(const Env& env, const DashboardRequest& request)
{
    Period period;
    const Date month = request.month;
    // A missing start or end date falls back to the request's month, so both bounds always exist,
    // even outside range mode.
    const Date rangeStart = env.startOfDay(request.startDate.value_or(month));
    const Date rangeEnd = env.startOfDay(request.endDate.value_or(month));
    // The bounds are put in order here, so a request with its start after its end still gives a
    // low and a high that can be compared against.
    period.rangeLow = std::min(rangeStart, rangeEnd);
    period.rangeHigh = std::max(rangeStart, rangeEnd);
    period.targetDate = request.isDateRangeMode ? rangeEnd : month;
    // The accrual basis projects variable estimates even when the request does not show them.
    // buildForecast() compares this flag with the request's own to know whether they must be taken
    // out again.
    period.estimates = request.showVariableEstimates || request.basis == AccountingBasis::accrual;
    period.currentMonthStart = env.startOfMonth(env.now);
    period.selectedMonthStart = env.startOfMonth(month);
    // The forecast starts at the earlier of the current and the selected month. With now in May,
    // choosing March starts it in March, and choosing July starts it in May.
    period.lowerBound = std::min(period.currentMonthStart, period.selectedMonthStart);
    // The lower bound falls in the selected month exactly when that month is the current one or an
    // earlier one. With now in May, March gives true and July gives false. Range mode is never
    // marked this way, whatever its dates.
    period.notFuture = !request.isDateRangeMode && env.cal.isSameMonth(period.lowerBound, month);
    // Set only for a later month whose projection can go into the forecast unchanged, which
    // requires both estimate flags to agree. With now in May and July selected it spans 1 May to
    // 30 June, and July itself comes from m_projections. It stays empty in range mode, for the
    // current or a past month, and when the estimates have to be left out.
    if (!period.notFuture && !request.isDateRangeMode && period.estimates == request.showVariableEstimates)
        period.monthsBefore = DateRange { period.lowerBound, env.startOfDay(env.cal.addingDays(-1, period.selectedMonthStart)) };
    return period;
}

void DashboardCalculation::chooseVariableItems()
{
    // Every variable item is kept on the cash basis. On the accrual basis the income items are
    // dropped unless the request asks for them.
    for (VariableRecurringExpense* item : m_request.variableExpenses)
        if (!(m_accrual && !m_request.includeVariableIncomeInAccrual && item->movementType() == TransactionType::income))
            m_variableItems.append(item);
}

// 2. The budgeted categories by key, in order; the first budget of a key wins.
void DashboardCalculation::placeBudgets()
{
    // Categories already worked out by the caller take precedence; they are derived from the
    // budgets only when the request brings none.
    m_budgeted = m_request.budgetedCategories ? *m_request.budgetedCategories : FinanceSummaries::budgetedCategories(m_request.budgets);
    for (const FinanceSummaries::BudgetedCategory& entry : m_budgeted)
        m_budgetOrder.append(entry.key);
    // Built from the finished key order, so it has to follow the loop above. prepareDaySums()
    // dereferences it without a check.
    m_places.emplace(m_budgetOrder);
}

// 3. Shared maps, made with the period (periodOf()) for the months it projects.
void DashboardCalculation::shareIndex()
{
    // This points into m_index, a member of this object, so the environment must not be used with
    // it after this object is gone. It stays null when the index has no kept state.
    m_env.keptRows = m_index.grouped.kept ? &m_index.grouped : nullptr;
    m_result.parents = m_index.parents;
}

// Each account's movement list is built on the first request and then served from m_movementLists.
// The returned reference points into that map, not to a list owned by the caller.
const TransactionList& DashboardCalculation::accountMovements(const FinanceAccount* account)
{
    if (const auto known = m_movementLists.constFind(account->id); known != m_movementLists.cend())
        return *known;
    return *m_movementLists.insert(account->id, EngineMovements::movementsOf(accountRows(account)));
}

double DashboardCalculation::balanceAt(FinanceAccount* account, Date at)
{
    // The last part of the key tells a balance from a card debt. A card can be asked for both at
    // the same instant, and without the flag the second question would get the first one's answer.
    const WalkKey key { account->id, at.timeIntervalSinceReferenceDate(), false };
    if (const auto known = m_walks.constFind(key); known != m_walks.cend())
        return *known;
    return *m_walks.insert(key, FinanceBalances::balanceIn(m_env, account, accountRows(account), at, m_index.confirmed, false, m_index.grouped.kept));
}

double DashboardCalculation::cardDebtAt(FinanceAccount* account, Date at)
{
    // Same cache as balanceAt(), with the flag set to true for debts. The moment is matched
    // exactly, so two times on the same day are separate entries.
    const WalkKey key { account->id, at.timeIntervalSinceReferenceDate(), true };
    if (const auto known = m_walks.constFind(key); known != m_walks.cend())
        return *known;
    return *m_walks.insert(key, CardDebt::creditCardDebtIn(m_env, account, accountRows(account), at, m_index.confirmed, m_index.grouped.kept));
}

// The cards' statements at the target date and now.
void DashboardCalculation::valueCardStatements()
{
    // Kept in a member because chooseMainHeader() later compares the target month with it.
    m_nowMonth = m_env.monthIndex(m_env.now);
    const bool targetIsCurrentMonth = m_env.monthIndex(m_period.targetDate) == m_nowMonth;
    for (FinanceAccount* account : m_request.accounts)
        if (isType(account, AccountType::credit)) {
            // The statement debt at the target date takes the simulation into account.
            // consolidateCardPayments() and fillCardData() read it back from m_cutoffDebts instead
            // of following the chain again.
            const double cutoff
                = CardDebt::debtChainIn(m_env, account, accountRows(account), m_period.targetDate, false, m_simulation, m_index.confirmed).cutoffDebt;
            m_cutoffDebts.insert(account->id, cutoff);
            // The statements of now read no simulated payment.
            const auto statementAt = [&](Date month) {
                return targetIsCurrentMonth && m_env.monthIndex(month) == m_nowMonth
                    ? cutoff
                    : CardDebt::debtChainIn(m_env, account, accountRows(account), month, false, nullptr, m_index.confirmed).cutoffDebt;
            };
            const double dueThisMonth = statementAt(m_env.now);
            // What the card asks for now: the statement that has cut and is still due.
            const Date owedMonth = CardCycles::owedStatementMonthIn(m_env, m_env.now, account);
            // The statement being asked for may belong to another month than the current one. When
            // both are the same month the figure just computed is used, otherwise the chain is
            // followed for the owed month.
            m_result.cards.currentStatementDebts.insert(
                account->id, m_env.monthIndex(owedMonth) == m_nowMonth ? dueThisMonth : statementAt(owedMonth));
            // fillCardData() reads this entry later to decide whether the card's payment is
            // labelled as late.
            m_result.cards.currentOwed.insert(account->id, CardDebt::owedStatementIn(m_env, account, accountRows(account), m_index.confirmed));
        }
}

// 4. Projection list.
void DashboardCalculation::projectLists()
{
    const MovementIndex& index = m_index;
    const TransactionList& transactions = m_request.transactions;
    // Only a card's own movements can change its debt.
    for (FinanceAccount* card : index.grouped.namedCards)
        m_currentDebts.insert(card->id, cardDebtAt(card, m_env.now));
    // Month mode hands over the candidates the index has already picked for this month and basis.
    // Range mode has no such selection and passes null in that place.
    m_projections = m_request.isDateRangeMode
        ? FinanceProjections::projectRange(m_env, transactions, DateRange { m_period.rangeLow, m_period.rangeHigh }, m_variableItems, m_period.estimates, m_basis,
              index.confirmed, m_currentDebts, nullptr, &index.grouped)
        : FinanceProjections::projectMonth(m_env, transactions, m_month, m_variableItems, m_period.estimates, m_basis, index.confirmed, m_currentDebts,
              &index.monthCandidatesOn(m_basis), &index.grouped, index.monthCandidateSeqsOn(m_basis), index.monthOthersOn(m_basis));
    // A second projection of the month, always on the accrual basis and without variable items or
    // estimates, whatever the request's own basis is. listPendingConfirmations() takes its entries
    // from here when the selected month is the current one.
    if (m_request.projectAccrualMonth)
        m_result.accrualMonthOccurrences = FinanceProjections::projectMonth(m_env, transactions, m_month, {}, false, AccountingBasis::accrual,
            index.confirmed, m_currentDebts, &index.monthCandidatesOn(AccountingBasis::accrual), &index.grouped,
            index.monthCandidateSeqsOn(AccountingBasis::accrual), index.monthOthersOn(AccountingBasis::accrual));
}

void DashboardCalculation::listPendingConfirmations()
{
    if (!m_request.listPendingConfirmations)
        return;
    const MovementIndex& index = m_index;
    // The month of now on the accrual basis: the entries above when they place it (variable
    // estimates carry no movement and are not listed), else a projection of its own.
    const bool currentMonth = m_env.cal.isSameMonth(m_month, m_env.now);
    // Points at a projection that already holds the current month on the accrual basis, if there
    // is one. The list asked for explicitly is preferred; m_projections serves only in month mode
    // on the accrual basis. Null means that the month has to be projected here.
    const QList<VirtualTransaction>* placed = nullptr;
    if (currentMonth && m_request.projectAccrualMonth)
        placed = &*m_result.accrualMonthOccurrences;
    else if (currentMonth && m_accrual && !m_request.isDateRangeMode)
        placed = &m_projections;
    // Declared outside the block below because placed may point to it until the end of the method.
    QList<VirtualTransaction> own;
    if (!placed) {
        // The months before a later one start with this one: their candidates hold its own.
        const TransactionList* candidates = currentMonth ? &index.monthCandidatesOn(AccountingBasis::accrual)
            : m_period.monthsBefore                      ? &index.rangeCandidates
                                                         : nullptr;
        // Always projects the current month, even when another one is selected. The candidate
        // positions and the remaining movements are passed on only when the selected month is the
        // current one, since the index holds them for the selected month.
        own = FinanceProjections::projectMonth(m_env, m_request.transactions, m_period.currentMonthStart, {}, false, AccountingBasis::accrual, index.confirmed,
            m_currentDebts, candidates, &index.grouped, currentMonth ? index.monthCandidateSeqsOn(AccountingBasis::accrual) : nullptr,
            currentMonth ? index.monthOthersOn(AccountingBasis::accrual) : EngineState::MonthOthers {});
        placed = &own;
    }
    // The very list of the last request between the same days: what was taken of it then.
    KeptWalks* kept = m_index.grouped.kept;
    const double monthStart = m_env.startOfMonth(m_env.now).timeIntervalSinceReferenceDate();
    const double tomorrow = m_env.cal.addingDays(1, m_env.today).timeIntervalSinceReferenceDate();
    // Instalments of earlier months still waiting come first.
    m_result.pendingConfirmations = FinanceProjections::earlierInstalmentsAwaiting(m_env, m_request.transactions, index.confirmed, &index.spread);
    // Equal data pointers and sizes show that both lists share one buffer, so no entry has to be
    // compared. The kept copy holds on to that buffer, so its address cannot have been given to
    // another list meanwhile. The month start and tomorrow's date are checked too, because the
    // same list has other entries due once the day changes.
    if (kept && kept->due && kept->due->from.constData() == placed->constData() && kept->due->from.size() == placed->size()
        && kept->due->monthStart == monthStart && kept->due->tomorrow == tomorrow) {
        // Only the due part is reused. The earlier instalments were worked out afresh just above
        // and stay in front of it.
        m_result.pendingConfirmations->append(kept->due->due);
        return;
    }
    const QList<VirtualTransaction> due = FinanceProjections::dueConfirmations(*placed, m_env.now, m_env.cal);
    m_result.pendingConfirmations->append(due);
    if (kept)
        kept->due = KeptWalks::KeptDue { *placed, monthStart, tomorrow, due };
}

// 5. Consolidated card payments (month mode, cash basis).
void DashboardCalculation::consolidateCardPayments()
{
    const auto monthParts = m_env.cal.components(m_month);
    const int year = *monthParts.year;
    const int monthNumber = *monthParts.month;
    if (!m_request.isDateRangeMode && !m_accrual) {
        for (FinanceAccount* card : m_request.accounts) {
            if (!isType(card, AccountType::credit))
                continue;
            // No value means that no payment is simulated for this card and month, which is not
            // the same as a simulated payment of zero.
            const std::optional<double> simulated = m_simulation ? m_simulation->getPayment(card->id, year, monthNumber) : std::nullopt;
            if (auto value = statementPaymentEntry(card, m_month, m_cutoffDebts.value(card->id, 0), simulated))
                m_consolidated.append(std::move(*value));
        }
    }

    // The same payments as the last month's list: that list's, made of the same movements.
    m_keptShown = m_request.isDateRangeMode ? nullptr : m_index.grouped.kept;
    // Both pointers are null in range mode, so a range request neither reuses the last month's
    // list nor replaces it.
    m_lastShown = m_keptShown && m_keptShown->shown ? &*m_keptShown->shown : nullptr;
    if (m_lastShown && m_lastShown->payments.size() == m_consolidated.size() && !m_consolidated.isEmpty()
        && std::equal(m_consolidated.cbegin(), m_consolidated.cend(), m_lastShown->payments.cbegin(),
            [](VirtualTransaction made, const VirtualTransaction& kept) {
                // Every request creates new movement objects for its payments, so this pointer
                // would differ even between identical entries. It is levelled before the
                // comparison, on a copy, because the parameter is taken by value and the new list
                // must stay as it is.
                made.originalTransaction = kept.originalTransaction;
                return made == kept;
            })) {
        // Taking over the previous list itself lets listShownMovements() recognise it by its data
        // pointer. The movements have to change hands in the same step, because the entries point
        // to them. This must happen before buildForecast(), which can append movements for earlier
        // statements that the assignment would otherwise drop.
        m_consolidated = m_lastShown->payments;
        m_result.ownedTransactions = m_lastShown->paymentMovements;
    }
}

// Turns one statement into a single transfer entry on its payment day. Nothing is returned, and no
// movement is created, when CardDebt finds no payment to make.
std::optional<VirtualTransaction> DashboardCalculation::statementPaymentEntry(
    FinanceAccount* card, Date month, double cutoffDebt, std::optional<double> simulated)
{
    const auto owed = CardDebt::statementPaymentIn(m_env, card, month, cutoffDebt, simulated);
    if (!owed)
        return std::nullopt;
    const Date payDay = owed->payDay;
    auto movement = std::make_shared<FinanceTransaction>(QStringLiteral("Pago ") + card->name, owed->amount, payDay, TransactionType::transfer);
    // The entry holds only a raw pointer to the movement, so the shared pointer stored here is
    // what keeps it alive once this method returns.
    m_result.ownedTransactions.append(movement);
    VirtualTransaction value(movement.get(), payDay, std::nullopt, true, std::nullopt);
    value.id = QStringLiteral("consolidado-") + Text::uuidString(card->id) + QLatin1Char('-') + QString::number(*m_env.cal.components(month).month);
    // The card is set on the entry itself, not on the movement, along with the month whose
    // statement is being paid.
    value.mockDestinationAccount = card;
    value.targetCutoffMonth = month;
    return value;
}

QList<VirtualTransaction> DashboardCalculation::earlierStatementPayments()
{
    QList<VirtualTransaction> out;
    // The chain takes each statement due from today on as paid in full on its payment day and
    // carries one already late into the next: the money that leaves for a card by the
    // selected month is what each of those statements asks, each payment counted once.
    for (FinanceAccount* card : m_request.accounts) {
        // A card without a payment day has no date to place a payment on and is left out.
        if (!isType(card, AccountType::credit) || !card->paymentDay)
            continue;
        Date month = m_period.currentMonthStart;
        // Visits the current month up to, but not including, the selected one: with now in May and
        // August selected, that is May, June and July. August's own payment is already in
        // m_consolidated, so including it here would count it twice. The guard ends the loop after
        // 1200 months, a hundred years.
        for (int guard = 0; month < m_period.selectedMonthStart && guard < 1200; ++guard) {
            if (!(m_env.startOfDay(CardCycles::paymentDateIn(m_env, month, card)) < m_env.today)) {
                const auto parts = m_env.cal.components(month);
                const std::optional<double> simulated = m_simulation ? m_simulation->getPayment(card->id, *parts.year, *parts.month) : std::nullopt;
                // m_cutoffDebts holds only the statement of the target date, so the chain is
                // followed anew for each earlier month.
                const double cutoff = CardDebt::debtChainIn(m_env, card, accountRows(card), month, false, m_simulation, m_index.confirmed).cutoffDebt;
                if (auto value = statementPaymentEntry(card, month, cutoff, simulated))
                    out.append(std::move(*value));
            }
            month = m_env.cal.addingMonths(1, month);
        }
    }
    return out;
}

// 6-12. The sums over the lists.
void DashboardCalculation::prepareDaySums()
{
    // Gathers what the sums need from the earlier stages: the variable items, the parents, the
    // budget order and the places. C++ wants designated initialisers in the order in which the
    // fields are declared, so a new field has to be added at its matching position.
    m_sums.emplace(DashboardDaySums::Setting {
        .engine = m_engine,
        .env = m_env,
        .base = m_base,
        .accrual = m_accrual,
        .rangeMode = m_request.isDateRangeMode,
        .estimates = m_period.estimates,
        .showEstimates = m_request.showVariableEstimates,
        .variableIncomeInAccrual = m_request.includeVariableIncomeInAccrual,
        .selectedMonthStart = m_period.selectedMonthStart,
        .currentMonthStart = m_period.currentMonthStart,
        .variableItems = m_variableItems,
        .parents = m_index.parents,
        .budgeted = m_budgeted,
        .budgetOrder = m_budgetOrder,
        .places = *m_places,
        .accounts = m_request.accounts,
        .kept = m_index.grouped.kept,
    });
    // Has to run before the stages that follow, which ask m_sums for their figures and let it
    // write them into m_result.
    m_sums->sumProjectionsAndPayments(m_projections, m_month, m_consolidated);
}

// 6-8. Movement totals.
void DashboardCalculation::addMovementTotals()
{
    m_sums->addMovementTotals(m_result);
}

// 9. Budget reserve in the expense total.
void DashboardCalculation::reserveBudgetsInTotal()
{
    m_sums->reserveBudgetsInTotal(m_result);
}

// 10. Forecast list.
void DashboardCalculation::buildForecast()
{
    const MovementIndex& index = m_index;
    // In month mode this is the last day of the month, found as the day before the first of the
    // next one, so February needs no special case: 1 March less one day is 28 or 29 February.
    const Date periodEnd = m_request.isDateRangeMode
        ? m_period.rangeHigh
        : m_env.cal.addingDays(-1, m_env.startOfMonth(m_env.cal.addingMonths(1, m_month)));
    if (m_period.notFuture) {
        if (m_period.estimates == m_request.showVariableEstimates) {
            // Copying a QList shares its buffer until one side is changed. The forecast therefore
            // keeps the data pointer of the projections, which is what listShownMovements()
            // compares to recognise an unchanged list.
            m_forecast = m_projections;
        } else {
            // Reached on the accrual basis when the request does not show the estimates: they were
            // projected for the totals and are left out of the forecast here.
            for (const VirtualTransaction& v : std::as_const(m_projections))
                if (!v.isVariableEstimate)
                    m_forecast.append(v);
        }
    } else if (m_period.monthsBefore) {
        // A future month: the months from this one up to it, the selected month as projected above.
        m_forecast = FinanceProjections::projectRange(m_env, m_request.transactions, *m_period.monthsBefore, m_variableItems, m_request.showVariableEstimates,
            m_basis, index.confirmed, m_currentDebts, &index.rangeCandidates, &index.grouped);
        // The earlier months end on the day before the selected month starts, so joining the two
        // lists repeats no day.
        m_forecast += m_projections;
    } else if (!(m_period.lowerBound > periodEnd)) {
        // Covers range mode, and a later month whose estimates must be left out. On the accrual
        // basis with now in May, July selected and estimates hidden, it projects 1 May to 31 July
        // in one go without them. The forecast stays empty when the period ends before the lower
        // bound.
        m_forecast = FinanceProjections::projectRange(m_env, m_request.transactions, DateRange { m_period.lowerBound, periodEnd }, m_variableItems,
            m_request.showVariableEstimates, m_basis, index.confirmed, m_currentDebts, nullptr, &index.grouped);
    }
    // On the cash basis a later month's forecast also pays the statements due before it.
    if (!m_period.notFuture && !m_request.isDateRangeMode && !m_accrual)
        m_forecast += earlierStatementPayments();
    // The sums below leave the variable estimates out but for the pending sums, which count
    // them only when shown: the projections' days sum as the forecast's would.
    if (!m_period.notFuture)
        m_sums->sumForecast(m_forecast);
}

// 11. Budget reserve in pending expense.
void DashboardCalculation::reserveBudgetsInPending()
{
    m_sums->reserveBudgetsInPending(m_result);
}

// 12. Pending sums.
void DashboardCalculation::addPendingSums()
{
    m_sums->addPendingSums(m_result);
}

// 12b. On the commitments basis a card's charge is owed from the day it is made until a payment
// to the card covers it, whichever statement bills it: the charges made up to the end of the
// period and not yet paid are among its pending expenses, those that wait in the list once.
// Confirming a charge that waited then changes nothing, and paying the card moves money
// between two figures the forecast already counts.
void DashboardCalculation::addCardChargesOwed()
{
    // The first day of the month after the selected one, so for March it is 1 April and the
    // charges of 31 March are still inside.
    const Date afterPeriod = m_env.cal.addingMonths(1, m_period.selectedMonthStart);
    // A payment to the card dated today has left the accounts' money, whatever its hour.
    const Date paidBy = MovementStatus::storedCountedBefore(m_env.now, m_env.now, m_env.cal);
    CardDebtMap unpaid;
    // m_sums decides which cards owe, and the unpaid charges of those alone are worked out. Its
    // second call then turns these amounts into one figure.
    for (FinanceAccount* card : m_sums->owingCards())
        unpaid.insert(card->id, CardStatement::unpaidChargesIn(m_env, card, accountRows(card), afterPeriod, paidBy, m_index.confirmed));
    m_cardChargesOwed = m_sums->cardChargesOwed(unpaid);
    // The amount also stays in its own member, because valueAccounts() and fillCardData() have to
    // take it out of the pending expense again where the cards' debts are already subtracted.
    m_result.pending.expense += m_cardChargesOwed;
    m_result.cards.statementsOwed = m_cardChargesOwed;
}

// 13. Displayed movements; a month's list made of the very same projected list and payments as
// the last one is that one.
void DashboardCalculation::listShownMovements()
{
    const double shownKey = m_month.timeIntervalSinceReferenceDate();
    const double todayKey = m_env.today.timeIntervalSinceReferenceDate();
    // The month, the day and the basis all affect which entries are shown, so they must match
    // along with the two source lists. The day matters because movements awaiting confirmation are
    // listed up to today. The lists are compared by data pointer and size, which works because the
    // kept copies hold on to their buffers.
    if (m_lastShown && m_lastShown->month == shownKey && m_lastShown->today == todayKey && m_lastShown->accrual == m_accrual
        && m_lastShown->from.constData() == m_forecast.constData() && m_lastShown->from.size() == m_forecast.size()
        && m_lastShown->payments.constData() == m_consolidated.constData() && m_lastShown->payments.size() == m_consolidated.size()) {
        m_result.virtualTransactions = m_lastShown->shown;
        return;
    }
    m_result.virtualTransactions.reserve(m_forecast.size() + m_consolidated.size());
    const EngineDaySpans::MonthSpan shownMonth(m_env.cal, m_month);
    for (const VirtualTransaction& v : ChainedList(m_forecast, m_consolidated)) {
        // Range mode compares whole days and includes both ends, so a movement at 18:00 on the
        // last day still belongs to the range.
        const bool inPeriod = m_request.isDateRangeMode
            ? (m_dayStart.of(v.date) >= m_period.rangeLow && m_dayStart.of(v.date) <= m_period.rangeHigh)
            : shownMonth.holds(v.date);
        // On the cash basis a movement awaiting confirmation and dated today or earlier is shown
        // even outside the period. With June selected on 20 May, one from 10 May that is in the
        // forecast appears as well.
        if (inPeriod || (!m_accrual && v.isPendingConfirmation && m_dayStart.of(v.date) <= m_env.today))
            m_result.virtualTransactions.append(v);
    }
    EngineMovements::sortByDate(m_result.virtualTransactions);
    // Stored after sorting, so a later request can take the list as it is. The owned movements are
    // kept with it because the entries point to them.
    if (m_keptShown)
        m_keptShown->shown = KeptWalks::KeptShown { shownKey, todayKey, m_accrual, m_forecast, m_consolidated, m_result.ownedTransactions,
            m_result.virtualTransactions };
}

// 14. Account stage.
void DashboardCalculation::valueAccounts()
{
    const bool past = m_env.startOfMonth(m_period.targetDate) < m_period.currentMonthStart;
    // A past month is valued at its last second: for March, 1 April at 00:00 less one second. The
    // current month, and any later one, is valued as of now, and what is still to come is added
    // from the pending sums.
    m_valuation = past ? m_env.cal.addingMonths(1, m_env.startOfMonth(m_period.targetDate)).addingTimeInterval(-1) : m_env.now;
    // Each figure as it is shown, to the base currency's minor unit: a total of shown figures is
    // their sum to the cent.
    const auto shown = [this](double amount) { return Currency::roundedToMinorUnit(amount, m_base); };
    double liquidity = 0;
    double assets = 0;
    double debts = 0;
    for (FinanceAccount* account : m_request.accounts) {
        const AccountType type = account->type();
        if (type == AccountType::credit) {
            // The debt that enters the totals belongs to the valuation moment, while currentDebts
            // always holds the one of now. The two differ only for a past month.
            const double debt = cardDebtAt(account, m_valuation);
            m_result.cards.currentDebts.insert(account->id, cardDebtAt(account, m_env.now));
            // A card paid beyond its debt has a negative figure, and the maximum turns it into 0.
            // A credit of 200 on one card thus does not reduce what is owed on another.
            debts += shown(std::max(0.0, m_engine.convert(debt, account->currencyCode, m_base)));
            continue;
        }
        const double bal = balanceAt(account, m_valuation);
        // Kept for rememberAccountBalances(), which can use it only when the valuation moment is
        // now.
        m_rememberedBalance.insert(account->id, bal);
        const double converted = m_engine.convertShown(bal, account->currencyCode, m_base);
        if (type == AccountType::cash || type == AccountType::debit || type == AccountType::digital) {
            liquidity += converted;
            assets += converted;
        } else if (type == AccountType::cashback) {
            // A rewards balance is first turned into money through the account's own conversion.
            // It counts towards the worth but not towards the liquidity.
            assets += m_engine.convertShown(account->monetaryValue(bal), account->currencyCode, m_base);
        } else if (type == AccountType::loan) {
            // A loan's debt is a negative balance, so -1000 adds 1000 to the debts and a positive
            // balance adds nothing.
            debts += std::max(0.0, -converted);
        }
    }
    m_result.currentLiquidity = liquidity;
    m_result.currentPatrimonio = assets - debts;
    m_debts = debts;
    // The balance starts from liquidity, which contains no card debt, so the full pending expense
    // is subtracted. The projected worth below leaves out the card charges owed. With 1000 in a
    // debit account, 200 owed on a card, 500 of pending income and 300 of pending expense that
    // includes those 200, the balance is 1000 + 500 - 300 = 1200. The worth is 800 now and 800 +
    // 500 - (300 - 200) = 1200 projected; subtracting all 300 would count the card twice.
    m_result.balance = liquidity + shown(m_result.pending.income) - shown(m_result.pending.expense);
    // The worth already holds the cards' debts, the statements owed among them.
    m_result.projectedPatrimonio
        = m_result.currentPatrimonio + shown(m_result.pending.income) - (shown(m_result.pending.expense) - shown(m_cardChargesOwed));
}

void DashboardCalculation::chooseMainHeader()
{
    const int targetMonth = m_env.monthIndex(m_period.targetDate);
    // Whole months are compared, so any day of the current month gives orderedSame. The two flags
    // derived from it choose amounts and labels in the later stages.
    m_result.targetMonthCompare = targetMonth < m_nowMonth ? ComparisonResult::orderedAscending
        : targetMonth > m_nowMonth                         ? ComparisonResult::orderedDescending
                                                           : ComparisonResult::orderedSame;
    m_isPast = m_result.targetMonthCompare == ComparisonResult::orderedAscending;
    m_isFuture = m_result.targetMonthCompare == ComparisonResult::orderedDescending;
    if (m_isPast) {
        m_result.header.mainTitle = m_accrual ? loc(QStringLiteral("Balance Real al cierre")) : loc(QStringLiteral("Dinero Disponible al cierre"));
        // For a past month these figures were already valued at the month's end by
        // valueAccounts(), so pending sums are not added.
        m_result.header.mainAmount = m_accrual ? m_result.currentPatrimonio : m_result.currentLiquidity;
    } else if (!m_isFuture) {
        m_result.header.mainTitle = m_accrual ? loc(QStringLiteral("Proyección de cierre")) : loc(QStringLiteral("Disponible en cuentas"));
        // In the current month the accrual basis shows the projected close, while the cash basis
        // shows what the accounts hold now.
        m_result.header.mainAmount = m_accrual ? m_result.balance : m_result.currentLiquidity;
    } else {
        m_result.header.mainTitle = m_accrual ? loc(QStringLiteral("Proyección de cierre")) : loc(QStringLiteral("Disponible en cuentas"));
        m_result.header.mainAmount = m_result.balance;
    }

    // Rewards accounts valued at the target date, each converted to the base currency.
    for (FinanceAccount* account : m_request.accounts)
        if (account->type() == AccountType::cashback) {
            // Valued at the target date and not at the valuation moment used for the totals, so
            // for a later month this can differ from the figure of now.
            const double bal = balanceAt(account, m_period.targetDate);
            m_result.consumptionLiquidity += m_engine.convert(account->monetaryValue(bal), account->currencyCode, m_base);
        }
}

void DashboardCalculation::fillCardData()
{
    const auto targetParts = m_env.cal.components(m_period.targetDate);
    // Each label is looked up once per request, however many accounts show it.
    QHash<QString, QString> labels;
    // Returns the text by value, so a label handed out earlier is not affected when a later
    // insertion rearranges the table.
    const auto label = [&labels](const QString& key) {
        auto it = labels.constFind(key);
        if (it == labels.cend())
            it = labels.insert(key, loc(key));
        return *it;
    };
    for (FinanceAccount* account : m_request.accounts) {
        const AccountType type = account->type();
        const bool card = type == AccountType::credit;
        // Past and current months value the account as the stage above did.
        FinanceBalances::AccountMonthFigure figure;
        if (m_isFuture) {
            // Held in a local variable because the call below takes its address.
            const MovementRows rows = accountRows(account);
            figure = FinanceBalances::accountMonthFigureIn(
                m_env, account, accountMovements(account), m_period.targetDate, m_index.confirmed, m_index.parents, m_simulation, &rows);
        } else if (card) {
            figure.cardDebt = cardDebtAt(account, m_valuation);
            // A card's balance is its debt with the sign reversed: a debt of 300 gives -300, and
            // an overpayment of 50 gives 50, which is later labelled as a credit in the holder's
            // favour.
            figure.balance = -figure.cardDebt;
        } else {
            figure.balance = balanceAt(account, m_valuation);
        }
        const double signedValue = figure.balance;
        const double debtFigure = card ? std::max(0.0, figure.cardDebt) : 0;
        // The figure sortAccounts() works with. Cards and loans enter as positive amounts owed, so
        // larger debts come first, and the others enter with their plain balance.
        m_ordering.insert(account->id, card ? debtFigure : type == AccountType::loan ? std::abs(signedValue) : signedValue);

        CardFinancialData data;
        data.balance = signedValue;
        data.isSimulated = m_simulation && m_simulation->isAccountAffected(account->id, *targetParts.year, *targetParts.month);
        if (!card) {
            data.cardHeroLabel = m_isPast ? label(QStringLiteral("Balance al Cierre"))
                : m_isFuture              ? label(QStringLiteral("Balance Previsto"))
                                          : label(QStringLiteral("Balance Actual"));
        } else {
            const double limit = account->creditLimit.value_or(0);
            // In the current month the card asks for the statement that has cut and is still due,
            // which after a cut that falls before the next payment day is the next month's.
            const Date statementMonth = !m_isFuture && !m_isPast ? CardCycles::owedStatementMonthIn(m_env, m_env.now, account) : m_period.targetDate;
            const bool ownMonth = m_env.monthIndex(statementMonth) == m_env.monthIndex(m_period.targetDate);
            const auto statementParts = m_env.cal.components(statementMonth);
            // The stored statement debt belongs to the target month. When the card is asking for
            // the statement of another month, using it would show the wrong statement, so the
            // chain is followed for that month instead.
            data.cutoffDebt = ownMonth && m_cutoffDebts.contains(account->id)
                ? m_cutoffDebts.value(account->id)
                : CardDebt::debtChainIn(m_env, account, accountRows(account), statementMonth, false, m_simulation, m_index.confirmed).cutoffDebt;
            const std::optional<double> simulated
                = m_simulation ? m_simulation->getPayment(account->id, *statementParts.year, *statementParts.month) : std::nullopt;
            // A simulated payment lowers the amount asked for but never below zero: with a
            // statement of 1000, a payment of 400 leaves 600 and one of 1200 leaves 0.
            data.pagoExigible = simulated ? std::max(0.0, data.cutoffDebt - *simulated) : data.cutoffDebt;
            data.totalDebt = debtFigure;
            // With a limit of 5000 and a debt of 1200, 3800 is available. A debt above the limit
            // gives 0, and so does a card without a limit, which counts as zero.
            data.available = std::max(0.0, limit - data.totalDebt);
            // What of it is late, past its own payment day or carried past an earlier one
            // into it, as the payment inquiry and the card's notices say.
            if (!m_isFuture && !m_isPast && data.pagoExigible > 0 && m_result.cards.currentOwed.value(account->id).isLate())
                data.exigibleLabel = label(QStringLiteral("Pago atrasado"));
            else if (data.pagoExigible > 0)
                data.exigibleLabel = label(QStringLiteral("Para no generar intereses"));
            else if (!m_isFuture || data.isSimulated)
                data.exigibleLabel = label(QStringLiteral("Corte Liquidado"));
            else
                data.exigibleLabel = label(QStringLiteral("Sin pagos este mes"));
            // The credit balance is tested first, so an overpaid card gets that label in past,
            // current and future months alike.
            data.cardHeroLabel = signedValue > 0 ? label(QStringLiteral("Saldo a favor"))
                : m_isPast                       ? label(QStringLiteral("Deuda al Cierre"))
                : m_isFuture                     ? label(QStringLiteral("Deuda al Cierre"))
                                                 : label(QStringLiteral("Deuda Actual"));
        }
        m_result.cards.data.insert(account->id, data);
    }

    // "Libre de deuda" counts the accounts "Disponible en cuentas" counts, less the cards' and
    // loans' debt ("Deuda acumulada"); a later month's adds what is still to come in it.
    const auto shown = [this](double amount) { return Currency::roundedToMinorUnit(amount, m_base); };
    const double debtFreeNow = m_result.currentLiquidity - m_debts;
    // For a later month the card charges owed are taken out of the pending expense, because
    // m_debts has already subtracted them. The current month and past ones show liquidity less
    // debts, with nothing pending added.
    m_result.libreDeDeudaAmount = m_isFuture
        ? debtFreeNow + shown(m_result.pending.income) - (shown(m_result.pending.expense) - shown(m_cardChargesOwed))
        : debtFreeNow;
    m_result.deudaAcumuladaTDCs = m_debts;
}

void DashboardCalculation::sortAccounts()
{
    // Each account's rank and figure read once; the collator made only when two tie.
    struct Ranked {
        FinanceAccount* account;
        int priority;
        double value;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(size_t(m_request.accounts.size()));
    for (FinanceAccount* account : m_request.accounts)
        if (!account->isHidden && !account->isReviewPlaceholder()) {
            // Read from what fillCardData() stored, so that stage has to run first. Hidden
            // accounts and review placeholders are left out of this list only; the totals above
            // still include them.
            const double value = m_ordering.value(account->id, 0);
            ranked.push_back({ account, DashboardCalculation::accountPriority(account->type(), value), value });
        }
    std::optional<NameOrder> names;
    // Rank decides first, then the larger figure, then the name. The collator is captured by
    // reference, so copies of the predicate made inside the sort share a single one.
    std::stable_sort(ranked.begin(), ranked.end(), [&names](const Ranked& a, const Ranked& b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        if (std::abs(a.value - b.value) > 0.001)
            return a.value > b.value;
        if (!names)
            names.emplace();
        return names->less(a.account->name, b.account->name);
    });
    m_result.sortedDashboardAccounts.reserve(qsizetype(ranked.size()));
    for (const Ranked& r : ranked)
        m_result.sortedDashboardAccounts.append(r.account);
}

void DashboardCalculation::rememberAccountBalances()
{
    for (FinanceAccount* account : m_request.accounts) {
        const bool card = account->type() == AccountType::credit;
        // The remembered balances were taken at the valuation moment, which is now unless the
        // month is past. For a past month they belong to its end, and cards have none at all, so
        // both cases ask balanceAt() for the balance of now.
        if (!m_isPast && !card && m_rememberedBalance.contains(account->id))
            m_result.cachedAccountBalances.insert(account->id, m_rememberedBalance.value(account->id));
        else
            m_result.cachedAccountBalances.insert(account->id, balanceAt(account, m_env.now));
    }
}

// 15-16. Display figures.
void DashboardCalculation::setDisplayFigures()
{
    m_result.evaluatedTargetDate = m_period.targetDate;
    // The accrual basis heads the dashboard with the total sums, the cash basis with the completed
    // ones. Both were filled by earlier stages.
    m_result.header.incomeAmount = m_accrual ? m_result.total.income : m_result.completed.income;
    m_result.header.expenseAmount = m_accrual ? m_result.total.expense : m_result.completed.expense;
    // Uses the month comparison made in chooseMainHeader(), so the titles and the main amount
    // agree on whether the month is past.
    const MovementTotalsTitles titles = movementTotalsTitles(m_basis, m_result.targetMonthCompare);
    m_result.header.incomeTitle = titles.income;
    m_result.header.expenseTitle = titles.expense;
}

DashboardCalculation::MovementTotalsTitles DashboardCalculation::movementTotalsTitles(AccountingBasis basis, ComparisonResult targetMonth)
{
    // On the cash basis the titles do not depend on the month. On the accrual basis only a past
    // month gets the plain titles; the current month shares the planned ones with later months.
    if (basis != AccountingBasis::accrual)
        return { loc(QStringLiteral("Entradas de dinero")), loc(QStringLiteral("Salidas de dinero")) };
    if (targetMonth == ComparisonResult::orderedAscending)
        return { loc(QStringLiteral("Ingresos")), loc(QStringLiteral("Gastos")) };
    return { loc(QStringLiteral("Ingresos previstos")), loc(QStringLiteral("Gastos previstos")) };
}
