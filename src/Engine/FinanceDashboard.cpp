/*
 * Turns one dashboard request into a result with totals, pending sums, per-account figures, card
 * data, the displayed movements and their titles. The movements are indexed once; the projection
 * lists, account walks and statement debts read that index, and the lists are then reduced to
 * per-day sums from which the totals are built. Steps run in a fixed order: statement debts come
 * before the consolidated card payments, both lists before the sums, and the pending sums before
 * the balance and net worth. Between requests, the walks, the day sums and the last displayed list
 * can live on in a kept store, so the tests for reusing them must cover whatever they depend on.
 * The small helpers order names, chain two lists and key the walks of one request.
 */
#include "Engine/FinanceManager.h"

#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Engine/EngineAccounts.h"
#include "Engine/EngineDaySpans.h"
#include "Engine/SimulationEnvironment.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Text.h"

namespace {

// A null account is of no type, so callers pass an unset origin or destination straight in and get
// false.
bool isType(const FinanceAccount* account, AccountType type)
{
    return account && account->type() == type;
}

// Names as a file browser orders them: case ignored, digits by value.
class NameOrder {
public:
    // Secondary strength drops case differences but still tells accented letters apart, and
    // numeric collation puts "Cuenta 2" before "Cuenta 10". When ICU can't supply the collator the
    // pointer stays empty, which less() takes as its signal to compare the plain strings.
    NameOrder()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_collator.reset(icu::Collator::createInstance(icu::Locale("es_MX"), status));
        if (U_FAILURE(status)) {
            m_collator.reset();
            return;
        }
        m_collator->setStrength(icu::Collator::SECONDARY);
        m_collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    }
    // A strict order: names the collator finds equal, such as two differing only in case, give
    // false both ways round, so a stable sort leaves them as they came.
    bool less(const QString& a, const QString& b) const
    {
        if (!m_collator)
            return a < b;
        UErrorCode status = U_ZERO_ERROR;
        // The length is passed explicitly and ICU copies the text into its own string, so nothing
        // refers to `a` or `b` after the call.
        const auto ua = icu::UnicodeString(reinterpret_cast<const char16_t*>(a.utf16()), int32_t(a.size()));
        const auto ub = icu::UnicodeString(reinterpret_cast<const char16_t*>(b.utf16()), int32_t(b.size()));
        return m_collator->compare(ua, ub, status) == UCOL_LESS;
    }

private:
    std::unique_ptr<icu::Collator> m_collator;
};

// Two lists read one after the other, without copying either.
class ChainedList {
public:
    // Keeps references only, so both lists must outlive the object and stay unchanged while it is
    // read.
    ChainedList(const QList<VirtualTransaction>& first, const QList<VirtualTransaction>& second)
        : m_first(first)
        , m_second(second)
    {
    }
    class Iterator {
    public:
        Iterator(const ChainedList* lists, qsizetype index) : m_lists(lists), m_index(index) { }
        const VirtualTransaction& operator*() const
        {
            // One index runs across both lists: with 3 entries in the first and 2 in the second,
            // index 2 is the first list's last entry, index 3 is the second list's entry 0, and
            // end() is 5.
            const qsizetype firstSize = m_lists->m_first.size();
            return m_index < firstSize ? m_lists->m_first[m_index] : m_lists->m_second[m_index - firstSize];
        }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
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

// One account's walk: its balance or, for a card, its debt, at an instant.
struct DashboardWalkKey {
    // The instant is in seconds since the reference date and is compared exactly, so a walk is
    // shared only between callers asking for the very same moment. `card` keeps a debt from being
    // read as a balance for the same account and instant.
    QUuid account;
    double at;
    bool card;
    bool operator==(const DashboardWalkKey&) const = default;
    friend size_t qHash(const DashboardWalkKey& key, size_t seed = 0) { return qHashMulti(seed, key.account, key.at, key.card); }
};

} // namespace

// Lower sorts first. A card or loan with 500 owed gives 0, a debit or cash account holding 200
// gives 1, and the rest give 2: digital and rewards accounts at any value, as well as a card or
// loan with nothing owed. `value` is the ordering figure, where debts are positive, not the signed
// balance.
int FinanceManager::accountPriority(AccountType type, double value)
{
    if ((type == AccountType::credit || type == AccountType::loan) && value > 0)
        return 0;
    if ((type == AccountType::cash || type == AccountType::debit) && value > 0)
        return 1;
    return 2;
}

// One Env serves the whole calculation, so the steps agree on what now and today are. The result
// also owns the payment movements made here: its occurrences point at them, so they must not
// outlive it on their own.
DashboardCalculationResult FinanceManager::calculateDashboardData(const DashboardRequest& request) const
{
    Env env = Env::make();
    const TransactionList& transactions = request.transactions;
    const AccountingBasis basis = request.basis;
    const bool accrual = basis == AccountingBasis::accrual;
    const QString& base = request.baseCurrencyCode;
    const SimulationEnvironment* simulation = request.simulation;
    const Date month = request.month;

    // 1. Period.
    const Date rangeStart = env.startOfDay(request.startDate.value_or(month));
    const Date rangeEnd = env.startOfDay(request.endDate.value_or(month));
    // The two ends may come in either order; the projection and the display filter need them
    // sorted.
    const Date rangeLow = std::min(rangeStart, rangeEnd);
    const Date rangeHigh = std::max(rangeStart, rangeEnd);
    const Date targetDate = request.isDateRangeMode ? rangeEnd : month;
    // Accrual totals count variable estimates even when the request hides them. What is hidden is
    // then only their part in the pending sums and the displayed list, which read
    // showVariableEstimates itself.
    const bool estimates = request.showVariableEstimates || accrual;
    // Filtered once here so that the projections and the budget lookup work from the same items:
    // on the accrual basis variable incomes drop out unless the request asks for them.
    QList<VariableRecurringExpense*> variableItems;
    for (VariableRecurringExpense* item : request.variableExpenses)
        if (!(accrual && !request.includeVariableIncomeInAccrual && item->movementType() == TransactionType::income))
            variableItems.append(item);
    // Null for an occurrence without an id and for an item filtered out above, so callers must
    // test the result.
    const auto variableItem = [&](const std::optional<QUuid>& id) -> VariableRecurringExpense* {
        if (!id)
            return nullptr;
        for (VariableRecurringExpense* item : variableItems)
            if (item->id == *id)
                return item;
        return nullptr;
    };

    // 2. The budgeted categories by key, in order; the first budget of a key wins.
    const QList<BudgetedCategory> budgeted = budgetedCategories(request.budgets);
    // A key's position here is its index everywhere below: in `budgeted`, in the per-budget slots
    // of a day's sums and in the `spent` vectors. Reordering one without the others would charge
    // spending to the wrong budget.
    QStringList budgetOrder;
    for (const BudgetedCategory& entry : budgeted)
        budgetOrder.append(entry.key);
    BudgetPlaces places(budgetOrder);

    DashboardCalculationResult result;

    // 3. Shared maps. A later month's forecast projects the months from this one up to it:
    // the movements those can place are picked in the same pass.
    const Date currentMonthStart = env.startOfMonth(env.now);
    const Date selectedMonthStart = env.startOfMonth(month);
    const Date lowerBound = std::min(currentMonthStart, selectedMonthStart);
    // True for a month view of the current month or an earlier one. With now in May, choosing
    // March makes lowerBound 1 March, the same month, so true; choosing August leaves it at 1 May,
    // so false.
    const bool notFuture = !request.isDateRangeMode && env.cal.isSameMonth(lowerBound, month);
    std::optional<DateRange> monthsBefore;
    // Only a later month whose projection can be reused as it stands in the forecast gets this
    // range. For August seen from May it runs from 1 May to 31 July, and August itself comes from
    // the month projection. When estimates are counted but hidden, the whole span is projected
    // afresh without them.
    if (!notFuture && !request.isDateRangeMode && estimates == request.showVariableEstimates)
        monthsBefore = DateRange { lowerBound, env.startOfDay(env.cal.addingDays(-1, selectedMonthStart)) };
    const MovementIndex index = indexMovements(env, transactions, month, false, monthsBefore, request.movementState);
    const ConfirmedOccurrenceMap& confirmed = index.confirmed;
    const ParentMap& parents = index.parents;
    const AccountMovements& grouped = index.grouped;
    // Points into `index`, which lives to the end of this function, so the walks that take `env`
    // can reach the kept rows. It is set after the index is built and before the first walk.
    env.keptRows = grouped.kept ? &grouped : nullptr;
    result.parents = parents;
    const auto accountRows = [&](const FinanceAccount* a) { return grouped.rowsOf(a->id); };
    // The walks that read records take an account's movements as a list, made when first asked.
    QHash<QUuid, TransactionList> movementLists;
    // The reference points into the hash, where a later insert can move the entries: use it before
    // asking for another account's list.
    const auto accountMovements = [&](const FinanceAccount* a) -> const TransactionList& {
        if (const auto known = movementLists.constFind(a->id); known != movementLists.cend())
            return *known;
        return *movementLists.insert(a->id, movementsOf(accountRows(a)));
    };
    // An account's walk at one instant is made once per request, however many figures read it.
    QHash<DashboardWalkKey, double> walks;
    // Unconfirmed occurrences are left out. The hash spares repeats within this request, while
    // grouped.kept lets balanceIn() draw on walks from earlier ones.
    const auto balanceAt = [&](FinanceAccount* a, Date at) {
        const DashboardWalkKey key { a->id, at.timeIntervalSinceReferenceDate(), false };
        if (const auto known = walks.constFind(key); known != walks.cend())
            return *known;
        return *walks.insert(key, balanceIn(env, a, accountRows(a), at, confirmed, false, grouped.kept));
    };
    const auto cardDebtAt = [&](FinanceAccount* a, Date at) {
        const DashboardWalkKey key { a->id, at.timeIntervalSinceReferenceDate(), true };
        if (const auto known = walks.constFind(key); known != walks.cend())
            return *known;
        return *walks.insert(key, creditCardDebtIn(env, a, accountRows(a), at, confirmed, grouped.kept));
    };
    const int nowMonth = env.monthIndex(env.now);
    const bool targetIsCurrentMonth = env.monthIndex(targetDate) == nowMonth;
    CardDebtMap cutoffDebts;
    for (FinanceAccount* account : request.accounts)
        if (isType(account, AccountType::credit)) {
            // The statement debt at the target date, with the simulation applied. The consolidated
            // payments take it as the amount due and the card data as the cutoff debt, so this
            // loop must run before both.
            const double cutoff = debtChainIn(env, account, accountRows(account), targetDate, false, simulation, confirmed).cutoffDebt;
            cutoffDebts.insert(account->id, cutoff);
            // A statement of the current month reads no simulated payment.
            result.currentStatementDebts.insert(account->id, targetIsCurrentMonth
                    ? cutoff
                    : debtChainIn(env, account, accountRows(account), env.now, false, nullptr, confirmed).cutoffDebt);
        }

    // Currency of an occurrence: the account its movement counts on.
    const auto currencyOf = [&](const VirtualTransaction& v) { return occurrenceCurrency(v, parents, base); };

    // 4. Projection list.
    // Only a card's own movements can change its debt.
    CardDebtMap currentDebts;
    for (FinanceAccount* card : grouped.namedCards)
        currentDebts.insert(card->id, cardDebtAt(card, env.now));
    // Projected with `estimates`, not with the shown flag, because the totals on the accrual basis
    // need the variable estimates. The forecast further down removes them again when they are
    // hidden.
    QList<VirtualTransaction> projections = request.isDateRangeMode
        ? projectRange(env, transactions, DateRange { rangeLow, rangeHigh }, variableItems, estimates, basis, confirmed, currentDebts,
              nullptr, &grouped)
        : projectMonth(env, transactions, month, variableItems, estimates, basis, confirmed, currentDebts, &index.monthCandidatesOn(basis),
              &grouped, index.monthCandidateSeqsOn(basis), index.monthOthersOn(basis));
    if (request.projectAccrualMonth)
        result.accrualMonthOccurrences = projectMonth(env, transactions, month, {}, false, AccountingBasis::accrual, confirmed, currentDebts,
            &index.monthCandidatesOn(AccountingBasis::accrual), &grouped, index.monthCandidateSeqsOn(AccountingBasis::accrual),
            index.monthOthersOn(AccountingBasis::accrual));
    if (request.listPendingConfirmations) {
        // The month of now on the accrual basis: the entries above when they place it (variable
        // estimates carry no movement and are not listed), else a projection of its own.
        const bool currentMonth = env.cal.isSameMonth(month, env.now);
        // Borrowed, not owned: it points at one of the lists already made, or at `own`, which is
        // declared in this same block so that it is still alive when dueConfirmations() reads it.
        const QList<VirtualTransaction>* placed = nullptr;
        if (currentMonth && request.projectAccrualMonth)
            placed = &*result.accrualMonthOccurrences;
        else if (currentMonth && accrual && !request.isDateRangeMode)
            placed = &projections;
        QList<VirtualTransaction> own;
        if (!placed) {
            // The months before a later one start with this one: their candidates hold its own.
            const TransactionList* candidates = currentMonth ? &index.monthCandidatesOn(AccountingBasis::accrual)
                : monthsBefore                                ? &index.rangeCandidates
                                                              : nullptr;
            // Reached for the current month on the cash basis when no accrual list was requested,
            // for another month, and for date ranges without that list. It projects the month of
            // now, whatever month is selected, and passes no variable items.
            own = projectMonth(env, transactions, currentMonthStart, {}, false, AccountingBasis::accrual, confirmed, currentDebts, candidates,
                &grouped, currentMonth ? index.monthCandidateSeqsOn(AccountingBasis::accrual) : nullptr,
                currentMonth ? index.monthOthersOn(AccountingBasis::accrual) : MonthOthers {});
            placed = &own;
        }
        result.pendingConfirmations = dueConfirmations(*placed, env.now, env.cal);
    }

    // 5. Consolidated card payments (month mode, cash basis).
    QList<VirtualTransaction> consolidated;
    const auto monthParts = env.cal.components(month);
    const int year = *monthParts.year;
    const int monthNumber = *monthParts.month;
    // On the accrual basis the purchases themselves are the expense, so adding the payment of the
    // card would count them twice.
    if (!request.isDateRangeMode && !accrual) {
        for (FinanceAccount* card : request.accounts) {
            if (!isType(card, AccountType::credit) || !card->paymentDay)
                continue;
            const double due = cutoffDebts.value(card->id, 0);
            std::optional<double> simulated = simulation ? simulation->getPayment(card->id, year, monthNumber) : std::nullopt;
            // A simulated payment replaces the amount due even when it is zero: with 800 due and 0
            // simulated the amount is 0 and no payment is listed. Without a simulated payment the
            // 800 stands. Amounts up to 0.001 are treated as rounding residue.
            const double amount = simulated.value_or(due);
            if (amount <= 0.001)
                continue;
            // Falls back to the selected month's own date when the calendar yields no date for
            // that payment day.
            const Date payDay = env.startOfDay(env.cal.date(year, monthNumber, *card->paymentDay).value_or(month));
            auto movement = std::make_shared<FinanceTransaction>(
                QStringLiteral("Pago ") + card->name, amount, payDay, TransactionType::transfer);
            // The occurrence built next holds a bare pointer to this movement, so the result has
            // to keep it alive.
            result.ownedTransactions.append(movement);
            VirtualTransaction value(movement.get(), payDay, std::nullopt, true, std::nullopt);
            // Made from the card and the month, so calculating again gives the payment the same
            // id.
            value.id = QStringLiteral("consolidado-") + Text::uuidString(card->id) + QLatin1Char('-') + QString::number(monthNumber);
            // No account is set on the made movement here; this field is what lets
            // cashCardPayment() recognise it as going to a card. Without it the payment would be a
            // transfer that counts in no total.
            value.mockDestinationAccount = card;
            value.targetCutoffMonth = month;
            consolidated.append(std::move(value));
        }
    }

    // The same payments as the last month's list: that list's, made of the same movements.
    KeptWalks* keptShown = request.isDateRangeMode ? nullptr : grouped.kept;
    // Points into the kept store, whose entry is replaced at the end of step 13, so it must be
    // read before that.
    const KeptWalks::KeptShown* lastShown = keptShown && keptShown->shown ? &*keptShown->shown : nullptr;
    // Each request makes new payment movements, so their pointers would differ even for equal
    // payments. The lambda takes `made` by value and gives that copy the kept pointer, leaving the
    // other fields to decide.
    if (lastShown && lastShown->payments.size() == consolidated.size() && !consolidated.isEmpty()
        && std::equal(consolidated.cbegin(), consolidated.cend(), lastShown->payments.cbegin(), [](VirtualTransaction made, const VirtualTransaction& kept) {
               made.originalTransaction = kept.originalTransaction;
               return made == kept;
           })) {
        // List and owners are taken together: the kept occurrences point at the kept movements,
        // not at those just made. Sharing the list's data is also what lets step 13 see that the
        // payments are unchanged.
        consolidated = lastShown->payments;
        result.ownedTransactions = lastShown->paymentMovements;
    }

    // 6-12. The sums over the lists, each list summed a day at a time: a day's sums in list
    // order, then the days' sums in order. The days of a kept month list keep their sums while
    // their entries and what the sums read stay as they were.
    EngineDaySpans::DayStart dayStart(env.cal);
    // Waiting is not the same as lying in the future: an unconfirmed occurrence dated last week
    // still waits.
    const auto isWaiting = [&](const VirtualTransaction& v) { return v.isPendingConfirmation || dayStart.of(v.date) > env.today; };
    const auto upToToday = [&](const VirtualTransaction& v) { return dayStart.of(v.date) <= env.today; };
    // Income with a card on either side, a refund to it for instance, lowers a debt and is left
    // out of the income sums.
    const auto cardLinkedIncome = [&](const VirtualTransaction& v) {
        const FinanceTransaction* o = v.originalTransaction;
        return o && (isType(o->account, AccountType::credit) || isType(o->destinationAccount, AccountType::credit));
    };
    // Cash basis only: a transfer to a card is an outflow when the money leaves a debit, cash or
    // digital account, or when no origin is known, as with the consolidated payments. A transfer
    // from one card to another moves debt and is not counted.
    const auto cashCardPayment = [&](const VirtualTransaction& v) {
        if (accrual || v.type != TransactionType::transfer)
            return false;
        const FinanceTransaction* o = v.originalTransaction;
        const FinanceAccount* destination = o ? o->destinationAccount.get() : nullptr;
        const bool toCard = isType(destination, AccountType::credit)
            || (!isType(destination, AccountType::credit) && isType(v.mockDestinationAccount, AccountType::credit));
        const FinanceAccount* source = o ? o->account.get() : nullptr;
        const bool liquid = !source || isType(source, AccountType::debit) || isType(source, AccountType::cash) || isType(source, AccountType::digital);
        return toCard && liquid;
    };
    const bool currentOrFuture = !(selectedMonthStart < currentMonthStart);
    // Gates the budget reserve, the statements owed and their slots in the day sums alike. Earlier
    // months, date ranges and the cash basis have none of them.
    const bool budgetsRead = accrual && !request.isDateRangeMode && currentOrFuture;
    // The category comes from the variable item, not from the occurrence. An occurrence without a
    // known item counts as unbudgeted.
    const auto budgetedEstimate = [&](const VirtualTransaction& v) {
        const VariableRecurringExpense* item = variableItem(v.variableExpenseID);
        return item && places.of(item->category) >= 0;
    };
    // The cards whose statement due this month may be owed.
    QList<FinanceAccount*> statementCards;
    if (budgetsRead)
        for (FinanceAccount* card : request.accounts)
            if (isType(card, AccountType::credit) && card->paymentDay)
                statementCards.append(card);

    // What one day's entries add, at these places.
    enum Sum : size_t {
        totalIncomeSum,
        completedIncomeSum,
        devengadoIncomeSum,
        totalExpenseSum,
        completedExpenseSum,
        devengadoExpenseSum,
        variableIncomeSum,
        variableExpenseSum,
        budgetedEstimateSum,
        pendingIncomeSum,
        pendingExpenseSum,
        pendingIncomeAtTodaySum,
        pendingExpenseAtTodaySum,
        // Not zero when an amount was converted at the rates of now: such a day is not kept.
        convertedSum,
        // Must stay last, since the per-budget slots start at its value and the per-card slots
        // follow them. A new fixed sum goes above it.
        firstBudgetSum,
    };
    // firstBudgetSum is 14, so with 3 budgets and 2 statement cards the budgets take slots 14 to
    // 16, the cards 17 and 18, and a day has 19 sums. When budgets are not read both groups are
    // empty and must not be indexed.
    const size_t firstCardSum = firstBudgetSum + (budgetsRead ? size_t(budgetOrder.size()) : 0);
    const size_t sumCount = firstCardSum + size_t(statementCards.size());
    const auto addEntry = [&](std::vector<double>& sums, const VirtualTransaction& v) {
        const FinanceTransaction* o = v.originalTransaction;
        // A movement with an account of its own counts in that account's currency.
        double amount = v.amount;
        // The common case, an account already in the base currency, skips the currency lookup.
        // Otherwise a differing currency marks the whole day as converted, because exchange rates
        // are no part of the key under which day sums are kept.
        if (!(o && o->account && o->account->currencyCode == base)) {
            const QString from = currencyOf(v);
            if (from != base)
                sums[convertedSum] = 1;
            amount = convert(v.amount, from, base);
        }
        const bool income = v.type == TransactionType::income;
        // Estimates go to sums of their own and return early, so the totals gain them only through
        // the later step that tests `estimates`. The pending sums take them only when shown, and
        // leave out expenses whose category has a budget, since the reserve stands for those.
        if (v.isVariableEstimate) {
            sums[income ? variableIncomeSum : variableExpenseSum] += amount;
            // A budgeted category's estimate gives way to its budget.
            const bool budgeted = budgetsRead && v.type == TransactionType::expense && budgetedEstimate(v);
            if (budgeted)
                sums[budgetedEstimateSum] += amount;
            if (request.showVariableEstimates && (income || (v.type == TransactionType::expense && !budgeted)))
                sums[income ? pendingIncomeSum : pendingExpenseSum] += amount;
            return;
        }
        // The movement totals and the pending sums, on the side the entry counts on: none for a
        // card's linked income or a transfer that is no card payment.
        if (income ? !cardLinkedIncome(v) : (v.type == TransactionType::expense || cashCardPayment(v))) {
            const bool waiting = isWaiting(v);
            const bool atToday = upToToday(v);
            // Three cases for an entry of 100. Confirmed and dated today: total, completed and up
            // to today. Confirmed and dated tomorrow: total and pending. Unconfirmed and dated
            // yesterday: pending and pending at today, plus total and up to today when estimates
            // are counted.
            if (estimates || !v.isPendingConfirmation) {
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
        if (v.type != TransactionType::expense || !o || !budgetsRead)
            return;
        // What the budgets' categories spent.
        if (const int place = places.of(o->category); place >= 0)
            sums[firstBudgetSum + size_t(place)] += v.amount + v.settledInAdvance;
        // The charges that wait in the list, by the card whose statement holds them.
        if (!o->account || v.isPendingConfirmation || o->isFixed || o->installments > 1 || !isWaiting(v))
            return;
        // These are the amounts step 12b subtracts from a card's statement. Only an expense dated
        // no later than that card's cutoff for the current month belongs to it; a later one falls
        // in another statement.
        for (qsizetype k = 0; k < statementCards.size(); ++k) {
            FinanceAccount* card = statementCards[k];
            if (EngineAccounts::sameAccount(o->account, card) && !(v.date > cutoffDateIn(env, currentMonthStart, card, o)))
                sums[firstCardSum + size_t(k)] += v.amount;
        }
    };
    // A list's days, each with its sums, in order.
    struct SummedDay {
        // The start of the day in seconds since the reference date; step 11 turns it back into a
        // date to find the month.
        double day;
        // Shared with the kept store, hence const: changing a day's sums here would change them
        // for later requests too.
        std::shared_ptr<const std::vector<double>> sums;
    };
    struct SummedList {
        std::vector<SummedDay> days;
    };
    KeptWalks* keptSums = request.isDateRangeMode ? nullptr : grouped.kept;
    KeptWalks::DaySums* daySums = nullptr;
    if (keptSums) {
        // Holds what addEntry() depends on besides the entries themselves. A new input to the sums
        // must be added here as well, or a kept day would be reused with figures computed under
        // the old value.
        KeptWalks::DaySumsKey key;
        key.recordChanges = keptSums->recordChanges;
        key.today = env.today.timeIntervalSinceReferenceDate();
        key.currentMonth = currentMonthStart.timeIntervalSinceReferenceDate();
        key.zone = env.cal.timeZoneId();
        key.base = base;
        // One bit per setting, so no two combinations share a number. An accrual view of the
        // current month with estimates hidden gives 1 + 2 + 8 = 11, as accrual turns `estimates`
        // on by itself.
        key.flags = (accrual ? 1 : 0) | (estimates ? 2 : 0) | (request.showVariableEstimates ? 4 : 0) | (budgetsRead ? 8 : 0)
            | (request.includeVariableIncomeInAccrual ? 16 : 0);
        if (budgetsRead)
            key.budgets = budgetOrder;
        for (const FinanceAccount* card : std::as_const(statementCards))
            key.cards.append(card->id);
        daySums = &keptSums->daySumsFor(key);
    }
    // `blocks`, when given, must describe this very list, since their positions index into it.
    // Without them the days are found by comparing neighbours and carry no stamp, so their sums
    // are not kept.
    const auto summed = [&](const QList<VirtualTransaction>& list, const std::vector<DayBlock>* blocks) {
        SummedList out;
        // A stamp of 0 means the day has no identity to look up or keep. Any other stamp names the
        // day's entries in the kept list, and sums stored under it are reused without reading
        // those entries.
        const auto sumDay = [&](double day, qsizetype from, qsizetype count, quint64 stamp) {
            if (stamp != 0 && daySums)
                if (const auto known = daySums->constFind(stamp); known != daySums->cend()) {
                    ++keptSums->reusedDaySums;
                    out.days.push_back(SummedDay { day, *known });
                    return;
                }
            auto sums = std::make_shared<std::vector<double>>(sumCount, 0.0);
            for (qsizetype k = from; k < from + count; ++k)
                addEntry(*sums, list[k]);
            // A day with a converted amount is summed again on each request, so that it follows
            // the exchange rates.
            if (stamp != 0 && daySums && (*sums)[convertedSum] == 0)
                daySums->insert(stamp, sums);
            out.days.push_back(SummedDay { day, std::move(sums) });
        };
        if (blocks) {
            out.days.reserve(blocks->size());
            for (const DayBlock& b : *blocks)
                sumDay(b.day, b.from, b.count, b.stamp);
            return out;
        }
        for (qsizetype k = 0; k < list.size();) {
            const double day = dayStart.of(list[k].date).timeIntervalSinceReferenceDate();
            qsizetype end = k + 1;
            // Only neighbouring entries are joined. Should a day turn up again further on it gets
            // a second block, and the totals still include both.
            while (end < list.size() && dayStart.of(list[end].date).timeIntervalSinceReferenceDate() == day)
                ++end;
            sumDay(day, k, end - k, 0);
            k = end;
        }
        return out;
    };
    // The projected month's days as its kept list stamped them, when the list is that one.
    const std::vector<DayBlock>* projectedDays = nullptr;
    if (keptSums && !projections.isEmpty()) {
        const double monthKey = env.startOfMonth(month).timeIntervalSinceReferenceDate();
        // Qt lists share their data until one is modified, so an equal data pointer and size show
        // that `projections` is still the kept month's list. Changing `projections` before this
        // point would detach it and lose the stamps.
        for (const KeptMonth& m : keptSums->months)
            if (m.month == monthKey && m.accrual == accrual && m.merged && m.merged->list.constData() == projections.constData()
                && m.merged->list.size() == projections.size())
                projectedDays = &m.merged->days;
    }
    // Caps the store by emptying it whole. It happens before the lists are summed, so this
    // request's days go into the fresh store; the only cost is summing old days again.
    if (daySums && daySums->size() > 4096)
        daySums->clear();
    const SummedList projected = summed(projections, projectedDays);
    const SummedList payments = summed(consolidated, nullptr);
    // Adds sum `at` of each day, in order, to `into`.
    const auto addDays = [](double& into, size_t at, const SummedList& list) {
        for (const SummedDay& d : list.days)
            into += (*d.sums)[at];
    };

    // 6-8. Movement totals.
    double variableIncome = 0;
    double variableExpense = 0;
    for (const SummedList* list : { &projected, &payments }) {
        addDays(result.totalIncome, totalIncomeSum, *list);
        addDays(result.completedIncome, completedIncomeSum, *list);
        addDays(result.devengadoIncome, devengadoIncomeSum, *list);
        addDays(result.totalExpense, totalExpenseSum, *list);
        addDays(result.completedExpense, completedExpenseSum, *list);
        addDays(result.devengadoExpense, devengadoExpenseSum, *list);
        addDays(variableIncome, variableIncomeSum, *list);
        addDays(variableExpense, variableExpenseSum, *list);
    }
    // The net of the estimates, negative when estimated income exceeds estimated expense. It is
    // set whether or not the totals below include the estimates.
    result.totalVariableEstimate = variableExpense - variableIncome;
    if (estimates) {
        result.totalIncome += variableIncome;
        result.totalExpense += variableExpense;
    }

    // 9. Budget reserve in the expense total.
    if (budgetsRead && !budgeted.isEmpty()) {
        // budgetsRead implies the accrual basis, which implies `estimates`, so the budgeted
        // estimates are already in totalExpense and must come out before the reserve goes in.
        // Otherwise a category with 300 estimated would count both the 300 and its unspent budget.
        for (const SummedList* list : { &projected, &payments })
            for (const SummedDay& d : list->days)
                result.totalExpense -= (*d.sums)[budgetedEstimateSum];
        // The accrual basis has no consolidated payments: the projections are the whole list.
        std::vector<double> spent(size_t(budgetOrder.size()), 0.0);
        for (size_t k = 0; k < spent.size(); ++k)
            addDays(spent[k], firstBudgetSum + k, projected);
        for (const BudgetUnspentItem& item : unspentBudgets(budgeted, spent))
            result.totalExpense += item.unspent;
    }

    // 10. Forecast list.
    const Date periodEnd = request.isDateRangeMode ? rangeHigh
                                                   : env.cal.addingDays(-1, env.startOfMonth(env.cal.addingMonths(1, month)));
    QList<VirtualTransaction> forecast;
    if (notFuture) {
        if (estimates == request.showVariableEstimates) {
            // Shares the projected list's data instead of copying it, which is how step 13 can
            // tell that a month's forecast has not changed.
            forecast = projections;
        } else {
            // Reached on the accrual basis when the request hides the estimates that the totals
            // still count.
            for (const VirtualTransaction& v : projections)
                if (!v.isVariableEstimate)
                    forecast.append(v);
        }
    } else if (monthsBefore) {
        // A future month: the months from this one up to it, the selected month as projected above.
        forecast = projectRange(env, transactions, *monthsBefore, variableItems, request.showVariableEstimates, basis, confirmed,
            currentDebts, &index.rangeCandidates, &grouped);
        // The selected month follows the months before it, which keeps the forecast in time order
        // and avoids projecting that month twice.
        forecast += projections;
    } else if (!(lowerBound > periodEnd)) {
        // Serves date ranges, and later months whose estimates are counted but hidden. It starts
        // at lowerBound rather than at the range's first day, so pending sums can cover more than
        // the displayed period; step 13 narrows the list. A period ending before lowerBound leaves
        // the forecast empty.
        forecast = projectRange(env, transactions, DateRange { lowerBound, periodEnd }, variableItems, request.showVariableEstimates, basis,
            confirmed, currentDebts, nullptr, &grouped);
    }
    // The sums below leave the variable estimates out but for the pending sums, which count
    // them only when shown: the projections' days sum as the forecast's would.
    std::optional<SummedList> forecastSums;
    if (!notFuture)
        forecastSums = summed(forecast, nullptr);
    const SummedList& forecastDays = forecastSums ? *forecastSums : projected;

    // 11. Budget reserve in pending expense.
    if (budgetsRead) {
        // Month -> per budget, in budgetOrder, what its entries spent, added a day at a time.
        QHash<int, std::vector<double>> spentByMonth;
        EngineDaySpans::MonthIndex monthOf(env.cal);
        for (const SummedList* list : { &forecastDays, &payments })
            for (const SummedDay& d : list->days) {
                std::vector<double>* spent = nullptr;
                for (qsizetype k = 0; k < budgetOrder.size(); ++k) {
                    const double add = (*d.sums)[firstBudgetSum + size_t(k)];
                    if (add == 0)
                        continue;
                    // A month gets its vector only once something was spent in it, and the lookup
                    // is made at most once a day. Months left out are read as zero spending by the
                    // loop below.
                    if (!spent) {
                        spent = &spentByMonth[monthOf.of(Date(d.day))];
                        spent->resize(size_t(budgetOrder.size()), 0.0);
                    }
                    (*spent)[size_t(k)] += add;
                }
            }
        Date cursor = currentMonthStart;
        // Every month from the current one to the selected one reserves its own budget, and
        // overspending in one does not eat into the next. With a limit of 1000, 600 spent this
        // month and 1200 the next, the reserve is 400 + 0 = 400. The guard bounds the walk to 1200
        // months.
        for (int guard = 0; cursor <= selectedMonthStart && guard < 1200; ++guard) {
            const auto spent = spentByMonth.constFind(env.monthIndex(cursor));
            for (qsizetype k = 0; k < budgetOrder.size(); ++k)
                result.pendingExpense
                    += std::max(0.0, budgeted[k].limit - (spent == spentByMonth.cend() ? 0.0 : (*spent)[size_t(k)]));
            cursor = env.cal.addingMonths(1, cursor);
        }
    }

    // 12. Pending sums.
    for (const SummedList* list : { &forecastDays, &payments }) {
        // These add to what the result already holds: pendingExpense comes in with the budget
        // reserve of step 11.
        addDays(result.pendingIncome, pendingIncomeSum, *list);
        addDays(result.pendingExpense, pendingExpenseSum, *list);
        addDays(result.pendingIncomeAtToday, pendingIncomeAtTodaySum, *list);
        addDays(result.pendingExpenseAtToday, pendingExpenseAtTodaySum, *list);
    }

    // 12b. A card statement due this month is owed until it is paid: on the commitments basis it
    // is among the month's pending expenses (paying it then moves money and the projection stays).
    // Its charges dated after today already wait in the list and are not counted twice.
    double statementsOwed = 0;
    if (budgetsRead) {
        for (qsizetype k = 0; k < statementCards.size(); ++k) {
            FinanceAccount* card = statementCards[k];
            double owed = result.currentStatementDebts.value(card->id, 0);
            if (!(owed > 0.001))
                continue;
            // With 900 on the statement and 250 of its charges still waiting in the lists, 650 is
            // added here, as the 250 is already pending.
            for (const SummedList* list : { &forecastDays, &payments })
                for (const SummedDay& d : list->days)
                    owed -= (*d.sums)[firstCardSum + size_t(k)];
            // The statement and its charges are subtracted in the card's own currency; only the
            // remainder is converted.
            if (owed > 0.001)
                statementsOwed += convert(owed, card->currencyCode, base);
        }
    }

    result.pendingExpense += statementsOwed;
    result.cardStatementsOwed = statementsOwed;
    // 13. Displayed movements; a month's list made of the very same projected list and payments
    // as the last one is that one.
    const double shownKey = month.timeIntervalSinceReferenceDate();
    const double todayKey = env.today.timeIntervalSinceReferenceDate();
    // Equal data pointers mean the same shared lists, so no entries are compared. The day is part
    // of the test because which unconfirmed occurrences are due depends on today.
    if (lastShown && lastShown->month == shownKey && lastShown->today == todayKey && lastShown->accrual == accrual
        && lastShown->from.constData() == forecast.constData() && lastShown->from.size() == forecast.size()
        && lastShown->payments.constData() == consolidated.constData() && lastShown->payments.size() == consolidated.size()) {
        result.virtualTransactions = lastShown->shown;
    } else {
        result.virtualTransactions.reserve(forecast.size() + consolidated.size());
        const EngineDaySpans::MonthSpan shownMonth(env.cal, month);
        for (const VirtualTransaction& v : ChainedList(forecast, consolidated)) {
            const bool inPeriod = request.isDateRangeMode
                ? (dayStart.of(v.date) >= rangeLow && dayStart.of(v.date) <= rangeHigh)
                : shownMonth.holds(v.date);
            // On the cash basis an unconfirmed occurrence already due is shown outside its period
            // too, for example one from earlier this month while a later month is on screen.
            if (inPeriod || (!accrual && v.isPendingConfirmation && upToToday(v)))
                result.virtualTransactions.append(v);
        }
        sortByDate(result.virtualTransactions);
        // The payment movements are stored beside the lists, since the kept occurrences point at
        // them and this result may be gone by the next request.
        if (keptShown)
            keptShown->shown
                = KeptWalks::KeptShown { shownKey, todayKey, accrual, forecast, consolidated, result.ownedTransactions, result.virtualTransactions };
    }

    // 14. Account stage.
    const bool past = env.startOfMonth(targetDate) < currentMonthStart;
    // For an earlier month, the last second of it: March is valued at 31 March 23:59:59. The
    // current month and later ones use now; later months get their projected figures per account
    // further down.
    const Date valuation = past ? env.cal.addingMonths(1, env.startOfMonth(targetDate)).addingTimeInterval(-1) : env.now;
    double liquidity = 0;
    double assets = 0;
    double debts = 0;
    QHash<QUuid, double> rememberedBalance;
    for (FinanceAccount* account : request.accounts) {
        const AccountType type = account->type();
        if (type == AccountType::credit) {
            const double debt = cardDebtAt(account, valuation);
            result.currentCardDebts.insert(account->id, cardDebtAt(account, env.now));
            // A card paid beyond its debt has a negative figure, which is cut to zero so that it
            // doesn't reduce what is owed on other cards.
            debts += std::max(0.0, convert(debt, account->currencyCode, base));
            continue;
        }
        const double bal = balanceAt(account, valuation);
        rememberedBalance.insert(account->id, bal);
        const double converted = convert(bal, account->currencyCode, base);
        if (type == AccountType::cash || type == AccountType::debit || type == AccountType::digital) {
            liquidity += converted;
            assets += converted;
        } else if (type == AccountType::cashback) {
            // Rewards count towards worth at their monetary value but not as liquidity. Loans,
            // next, count as debt only while their balance is negative.
            assets += convert(account->monetaryValue(bal), account->currencyCode, base);
        } else if (type == AccountType::loan) {
            debts += std::max(0.0, -converted);
        }
    }
    result.currentLiquidity = liquidity;
    result.currentPatrimonio = assets - debts;
    // Worked through: liquidity 5000, pending income 1000, pending expense 1500 with 600 of it a
    // card statement, and card debt of 600 as the only debt. Worth is 4400 and the balance 4500.
    // Projected worth is 4400 + 1000 - (1500 - 600) = 4500; taking off the full 1500 would charge
    // the statement twice.
    result.balance = liquidity + result.pendingIncome - result.pendingExpense;
    // The worth already holds the cards' debts, the statements owed among them.
    result.projectedPatrimonio = result.currentPatrimonio + result.pendingIncome - (result.pendingExpense - statementsOwed);

    const int targetMonth = env.monthIndex(targetDate);
    result.targetMonthCompare = targetMonth < nowMonth ? ComparisonResult::orderedAscending
        : targetMonth > nowMonth                       ? ComparisonResult::orderedDescending
                                                       : ComparisonResult::orderedSame;
    const bool isPast = result.targetMonthCompare == ComparisonResult::orderedAscending;
    const bool isFuture = result.targetMonthCompare == ComparisonResult::orderedDescending;
    // The amount under the title follows period and basis. A past month shows worth on accrual and
    // liquidity on cash; the current month shows the projection on accrual and liquidity on cash;
    // a later month shows the projection on both.
    if (isPast) {
        result.mainHeaderTitle = accrual ? loc(QStringLiteral("Balance Real al cierre")) : loc(QStringLiteral("Dinero Disponible al cierre"));
        result.mainHeaderAmount = accrual ? result.currentPatrimonio : result.currentLiquidity;
    } else if (!isFuture) {
        result.mainHeaderTitle = accrual ? loc(QStringLiteral("Proyección de cierre")) : loc(QStringLiteral("Disponible en cuentas"));
        result.mainHeaderAmount = accrual ? result.balance : result.currentLiquidity;
    } else {
        result.mainHeaderTitle = accrual ? loc(QStringLiteral("Proyección de cierre")) : loc(QStringLiteral("Disponible en cuentas"));
        result.mainHeaderAmount = result.balance;
    }

    // Rewards accounts valued at the target date, each converted to the base currency.
    for (FinanceAccount* account : request.accounts)
        if (account->type() == AccountType::cashback) {
            const double bal = balanceAt(account, targetDate);
            result.consumptionLiquidity += convert(account->monetaryValue(bal), account->currencyCode, base);
        }

    const auto targetParts = env.cal.components(targetDate);
    QHash<QUuid, double> ordering;
    for (FinanceAccount* account : request.accounts) {
        const AccountType type = account->type();
        const bool card = type == AccountType::credit;
        // Past and current months value the account as the stage above did.
        AccountMonthFigure figure;
        // Only a later month needs the projection walk. The other cases repeat an account and
        // instant already walked in the account stage, so they are answered from the request's
        // hash.
        if (isFuture) {
            const MovementRows rows = accountRows(account);
            figure = accountMonthFigureIn(env, account, accountMovements(account), targetDate, confirmed, parents, simulation, &rows);
        } else if (card) {
            figure.cardDebt = cardDebtAt(account, valuation);
            figure.balance = -figure.cardDebt;
        } else {
            figure.balance = balanceAt(account, valuation);
        }
        const double signedValue = figure.balance;
        const double debtFigure = card ? std::max(0.0, figure.cardDebt) : 0;
        // Debts are ordered by size as positive numbers: a loan at -2000 sorts as 2000, and an
        // overpaid card as 0. accountPriority() relies on this sign.
        ordering.insert(account->id, card ? debtFigure : type == AccountType::loan ? std::abs(signedValue) : signedValue);

        CardFinancialData data;
        data.balance = signedValue;
        data.isSimulated = simulation && simulation->isAccountAffected(account->id, *targetParts.year, *targetParts.month);
        if (!card) {
            data.cardHeroLabel = isPast ? loc(QStringLiteral("Balance al Cierre"))
                : isFuture              ? loc(QStringLiteral("Balance Previsto"))
                                        : loc(QStringLiteral("Balance Actual"));
        } else {
            const double limit = account->creditLimit.value_or(0);
            data.cutoffDebt = cutoffDebts.contains(account->id)
                ? cutoffDebts.value(account->id)
                : debtChainIn(env, account, accountRows(account), targetDate, false, simulation, confirmed).cutoffDebt;
            const std::optional<double> simulated
                = simulation ? simulation->getPayment(account->id, *targetParts.year, *targetParts.month) : std::nullopt;
            // With 800 at cutoff and 300 simulated, 500 remains to be paid; simulating 900 gives
            // 0, not a negative amount.
            data.pagoExigible = simulated ? std::max(0.0, data.cutoffDebt - *simulated) : data.cutoffDebt;
            data.totalDebt = debtFigure;
            // With a limit of 10000 and 2500 owed, 7500 is available. A card without a limit shows
            // 0, and so does one owing more than its limit.
            data.available = std::max(0.0, limit - data.totalDebt);
            if (data.pagoExigible > 0)
                data.exigibleLabel = loc(QStringLiteral("Para no generar intereses"));
            else if (!isFuture || data.isSimulated)
                data.exigibleLabel = loc(QStringLiteral("Corte Liquidado"));
            else
                data.exigibleLabel = loc(QStringLiteral("Sin pagos este mes"));
            // A positive signed value means the card was overpaid: a debt of -50 becomes a balance
            // of 50 with totalDebt 0.
            data.cardHeroLabel = signedValue > 0 ? loc(QStringLiteral("Saldo a favor"))
                : isPast                         ? loc(QStringLiteral("Deuda al Cierre"))
                : isFuture                       ? loc(QStringLiteral("Deuda al Cierre"))
                                                 : loc(QStringLiteral("Deuda Actual"));
        }
        result.cachedCardData.insert(account->id, data);
    }

    result.libreDeDeudaAmount = isFuture ? result.projectedPatrimonio : result.currentPatrimonio;
    result.deudaAcumuladaTDCs = std::max(0.0, result.currentLiquidity - result.libreDeDeudaAmount);
    // Other assets can hide the card debt in this difference. With liquidity 5000, rewards worth
    // 700 and 600 owed, worth is 5100 and the difference is cut to 0, so the cards' own debts are
    // added up instead, giving 600.
    if (result.deudaAcumuladaTDCs <= 0.001) {
        double sum = 0;
        for (FinanceAccount* account : request.accounts)
            if (isType(account, AccountType::credit))
                sum += convert(result.cachedCardData.value(account->id).totalDebt, account->currencyCode, base);
        result.deudaAcumuladaTDCs = sum;
    }

    // Built once, outside the comparator, because creating a collator is far costlier than
    // comparing with one.
    const NameOrder names;
    for (FinanceAccount* account : request.accounts)
        if (!account->isHidden && !account->isReviewPlaceholder())
            result.sortedDashboardAccounts.append(account);
    // Priority group first, then the larger ordering value, then the name for values within 0.001
    // of each other. Accounts that also tie by name keep the order of the request.
    std::stable_sort(result.sortedDashboardAccounts.begin(), result.sortedDashboardAccounts.end(), [&](FinanceAccount* a, FinanceAccount* b) {
        const double va = ordering.value(a->id, 0);
        const double vb = ordering.value(b->id, 0);
        const int pa = accountPriority(a->type(), va);
        const int pb = accountPriority(b->type(), vb);
        if (pa != pb)
            return pa < pb;
        if (std::abs(va - vb) > 0.001)
            return va > vb;
        return names.less(a->name, b->name);
    });

    for (FinanceAccount* account : request.accounts) {
        const bool card = account->type() == AccountType::credit;
        // These balances are as of now. Outside past months the account stage already valued at
        // now, so its figure is reused. For a past month it stands for that month's end and a new
        // walk is needed; cards were not remembered there at all.
        if (!isPast && !card && rememberedBalance.contains(account->id))
            result.cachedAccountBalances.insert(account->id, rememberedBalance.value(account->id));
        else
            result.cachedAccountBalances.insert(account->id, balanceAt(account, env.now));
    }

    // 15-16. Display figures.
    result.evaluatedTargetDate = targetDate;
    // The accrual basis shows everything expected in the period, the cash basis only what has been
    // confirmed and is dated no later than today.
    result.displayIncomeAmount = accrual ? result.totalIncome : result.completedIncome;
    result.displayExpenseAmount = accrual ? result.totalExpense : result.completedExpense;
    const MovementTotalsTitles titles = movementTotalsTitles(basis, result.targetMonthCompare);
    result.displayIncomeTitle = titles.income;
    result.displayExpenseTitle = titles.expense;
    return result;
}

// The cash titles are the same for any month. On the accrual basis a past month names plain income
// and expenses, while the current month and later ones call them forecast, as their totals include
// entries still to come.
FinanceManager::MovementTotalsTitles FinanceManager::movementTotalsTitles(AccountingBasis basis, ComparisonResult targetMonth)
{
    if (basis != AccountingBasis::accrual)
        return { loc(QStringLiteral("Entradas de dinero")), loc(QStringLiteral("Salidas de dinero")) };
    if (targetMonth == ComparisonResult::orderedAscending)
        return { loc(QStringLiteral("Ingresos")), loc(QStringLiteral("Gastos")) };
    return { loc(QStringLiteral("Ingresos previstos")), loc(QStringLiteral("Gastos previstos")) };
}
