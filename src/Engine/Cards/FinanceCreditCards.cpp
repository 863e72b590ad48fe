/*
 * Works out what a card owes in three ways: the running debt up to a month, the statement of one
 * month, and a chain of statements that carries unpaid balance and interest into future months.
 * Public calls build an Env, the confirmed map and the parents once and pass them to the "In"
 * variants, which reduce the transactions to the card's own rows. CardStatementWalk sums the rows
 * of one month and debtChainWalk() goes from month to month over those sums. Statements and chains
 * are remembered in the Env, so one Env must serve a single, unchanged set of movements.
 */
#include "Engine/FinanceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "Engine/EngineAccounts.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/EngineKeptWalks.h"
#include "Engine/SimulationEnvironment.h"
#include "Engine/Series/FinanceSeries.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Text.h"

// ---- card calendar ----

bool FinanceManager::isInstallmentStyle(const FinanceTransaction* transaction)
{
    return CardCycles::isInstallmentStyle(transaction);
}

// This and the next calendar calls that need an Env make a new one each time; code that already
// holds an Env calls CardCycles directly, so that one operation keeps one notion of today.
Date FinanceManager::getCutoffDate(Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction) const
{
    return CardCycles::cutoffDateIn(Env::make(), targetMonth, account, transaction);
}

CycleRange FinanceManager::getCycleRange(Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction) const
{
    return CardCycles::cycleRangeIn(Env::make(), targetMonth, account, transaction);
}

Date FinanceManager::getTargetMonthForTransaction(Date date, const FinanceAccount* account, const FinanceTransaction* transaction) const
{
    return CardCycles::targetMonthIn(Env::make(), date, account, transaction);
}

Date FinanceManager::getPaymentDate(Date targetMonth, const FinanceAccount* account) const
{
    return CardCycles::paymentDateIn(Env::make(), targetMonth, account);
}

Date FinanceManager::getStatementDate(const FinanceAccount* account, Date baseDate) const
{
    return CardCycles::statementDate(account, baseDate);
}

Date FinanceManager::getEffectiveDate(const FinanceTransaction* transaction, Date baseDate, AccountingBasis basis) const
{
    return CardCycles::effectiveDateIn(Env::make(), transaction, baseDate, basis);
}

// ---- card debt ----

double FinanceManager::creditCardDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
    const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents) const
{
    const std::vector<MovementRow> rows = movementRows(transactions, parents, card);
    return creditCardDebtIn(env, card, rows, upToMonth, confirmed);
}

// Adds what one row contributes to `charges` and `credits`, and returns how many additions it
// made, 0 when the row does not count. It adds to the caller's totals without resetting them, so
// it serves both the full sum and, started from zero, the effect of a single row.
int FinanceManager::addDebtRow(const Env& env, const FinanceAccount* card, const MovementRow& row, int target, Date seriesLimit,
    Date nextMonth, const ConfirmedOccurrenceMap& confirmed, double& charges, double& credits) const
{
    const bool fromCard = EngineAccounts::sameAccount(row.origin, card);
    const bool toCard = EngineAccounts::sameAccount(row.destination, card);
    if (!fromCard && !toCard)
        return 0;
    // A plan's own row already brings its amounts in, so counting its occurrences too would add
    // the same purchase twice.
    if (row.inReview || row.planOccurrence)
        return 0;
    const TransactionType type = row.type;
    if (row.oneOff) {
        // One movement, counted up to the end of the month unless it counts at once.
        if (!(row.date < nextMonth) && !row.countsImmediately)
            return 0;
        // The destination is tested before the origin, so the last branch is reached only by a
        // transfer into the card, which credits the amount received.
        if (type == TransactionType::expense || (type == TransactionType::transfer && !toCard))
            charges += row.amount;
        else if (type == TransactionType::income)
            credits += row.amount;
        else
            credits += row.destinationAmount;
        return 1;
    }
    FinanceTransaction* t = row.transaction;
    int steps = 0;
    // `times` occurrences at once: a series is counted, never walked.
    const auto apply = [&](int distance, bool isOccurrence, double times = 1) {
        // An expense adds its whole total even when it is split in instalments: the debt exists
        // from the purchase, while a statement bills it piece by piece.
        switch (type) {
        case TransactionType::expense:
            charges += times * t->totalAmount;
            ++steps;
            break;
        case TransactionType::income:
            // A refund in instalments is credited gradually, unlike an expense. An occurrence of a
            // series, or an income in a single part, is credited whole.
            if (t->installments < 2 || isOccurrence) {
                credits += times * t->totalAmount;
                ++steps;
            } else {
                // `distance` is the number of months from the plan's date to the target, so 2
                // credits the instalments 0, 1 and 2. A plan that starts later but counts
                // immediately has a negative distance and is credited its first instalment.
                const qint64 last = std::min<qint64>(std::max(distance, 0), t->installments - 1);
                const double each = t->installmentAmount();
                const double advanced = t->advancedPaymentsTotal.value_or(0);
                for (qint64 k = 0; k <= last; ++k) {
                    // Advance payments use up the tail of the plan. With a total of 100,
                    // instalments of 25 and 60 advanced, the first adds 25, the second the 15
                    // left, and the third finds 110 covered and stops.
                    const double paid = double(k) * each + advanced;
                    if (t->totalAmount <= paid)
                        break;
                    credits += std::min(each, t->totalAmount - paid);
                    ++steps;
                }
            }
            break;
        case TransactionType::transfer:
            if (toCard) {
                credits += times * t->destinationAmount.value_or(t->totalAmount);
                ++steps;
            } else if (fromCard) {
                charges += times * t->totalAmount;
                ++steps;
            }
            break;
        }
    };
    if (t->isFixed) {
        // Every occurrence before the day after `upToMonth` lies in its month or earlier.
        if (const qsizetype n = FinanceSeries::count(env, t, seriesLimit, confirmed, false); n > 0)
            apply(0, true, double(n));
        return steps;
    }
    // A plan starting after the month is left out unless it is marked to count at once, the same
    // rule that one-off rows follow above.
    const bool counted = t->date < nextMonth || t->countImmediately.value_or(false);
    if (counted)
        apply(type == TransactionType::income && t->installments >= 2 ? target - env.monthIndex(t->date) : 0, false);
    return steps;
}

// Sums all rows of the card, or takes the result of an earlier walk when `kept` is given and that
// walk still holds for these rows. Without `kept` nothing is looked up or stored.
double FinanceManager::creditCardDebtIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date upToMonth,
    const ConfirmedOccurrenceMap& confirmed, KeptWalks* kept) const
{
    const int target = env.monthIndex(upToMonth);
    // Series are counted through the day of `upToMonth`, one-off movements to the end of its
    // month. For 15 March, a series occurrence on the 20th is left out while a one-off purchase on
    // the 20th counts.
    const Date seriesLimit = env.cal.addingDays(1, env.startOfDay(upToMonth));
    const Date nextMonth = env.cal.addingMonths(1, env.startOfMonth(upToMonth));
    // What a row that is not a one-off movement adds, alone.
    const auto effectOf = [&](const MovementRow& row) {
        BalanceEffect effect;
        // Charges go out and credits come in, the order in which addDebtRow() takes its two
        // totals.
        effect.steps = addDebtRow(env, card, row, target, seriesLimit, nextMonth, confirmed, effect.out, effect.in);
        return effect;
    };
    const double at = nextMonth.timeIntervalSinceReferenceDate();
    std::vector<KeptWalk>* walks = kept ? &kept->walks[card->id] : nullptr;
    // The stamp ties a kept result to the confirmed map it was worked out with, because confirmed
    // occurrences change what a series adds.
    const quint64 stamp = kept ? kept->stampFor(confirmed) : 0;
    if (walks) {
        if (const KeptWalk* known = EngineKeptWalks::reusable(*walks, true, card->initialBalance, false, false, at, rows, effectOf, stamp))
            return known->result;
    }
    KeptWalk walk = EngineKeptWalks::started<KeptWalk>(true, card->initialBalance, false, false);
    double charges = 0;
    double credits = 0;
    qsizetype place = 0;
    for (const MovementRow& row : rows) {
        addDebtRow(env, card, row, target, seriesLimit, nextMonth, confirmed, charges, credits);
        // The walk records the row under its position, so `place` has to advance for every row,
        // also for those that add nothing.
        if (walks)
            EngineKeptWalks::note(walk, row, place, at, effectOf);
        ++place;
    }
    // The initial balance counts in the card's favour when positive and as debt when negative:
    // charges of 900, credits of 300 and a balance of -200 give 800. A card in credit reports 0.
    const double debt = std::max(0.0, charges - credits - card->initialBalance);
    if (walks)
        EngineKeptWalks::keep(*walks, std::move(walk), debt, at, stamp);
    return debt;
}

// The accounting basis is accepted but does not affect the result. Maps passed in must come from
// these same transactions, as they are used without a check; those left null are built here.
double FinanceManager::creditCardDebt(FinanceAccount* card, const TransactionList& transactions, Date upToMonth, AccountingBasis,
    const ConfirmedOccurrenceMap* precalculatedConfirmed, const ParentMap* precalculatedParents) const
{
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = precalculatedConfirmed ? *precalculatedConfirmed : confirmedMap(env, transactions);
    const ParentMap parents = precalculatedParents ? *precalculatedParents : referencedParentMap(transactions);
    return creditCardDebtIn(env, card, transactions, upToMonth, confirmed, parents);
}

double FinanceManager::projectedCreditCardDebt(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
    bool includeUnconfirmed, AccountingBasis, const SimulationEnvironment* simulation) const
{
    const Env env = Env::make();
    return projectedCreditCardDebtIn(env, card, transactions, upToMonth, includeUnconfirmed, simulation, confirmedMap(env, transactions),
        referencedParentMap(transactions));
}

// Takes the balance at the end of the month, adds the simulated interest and subtracts the
// statements expected to be paid from now until then. With a base debt of 5000, no interest and
// statements of 2000 and 1500 still to fall due, 1500 is left.
double FinanceManager::projectedCreditCardDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
    bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents,
    const MovementRows* rows) const
{
    const Date start = env.startOfMonth(upToMonth);
    const Date end = env.cal.addingMonths(1, start).addingTimeInterval(-1);
    // A card's debt is a negative balance, so the sign is turned; a balance in the card's favour
    // becomes 0 here. The rows are used when given, which avoids going through all transactions
    // again.
    const double baseDebt = std::max(0.0,
        -(rows ? balanceIn(env, card, *rows, end, confirmed, includeUnconfirmed)
               : balanceIn(env, card, transactions, end, confirmed, parents, includeUnconfirmed)));
    const double interest = accumulatedSimulatedInterestIn(env, card, transactions, start, simulation, confirmed, parents, rows);
    // Without a payment day there is no due date to place a payment on, so the debt is left to
    // grow unpaid.
    if (!card->paymentDay)
        return std::max(0.0, baseDebt + interest);
    double paid = 0;
    Date month = env.startOfMonth(env.now);
    // The guard ends the loop after 1200 months, a hundred years, however far away the target is.
    for (int guard = 0; month <= start && guard < 1200; ++guard) {
        const Date due = CardCycles::paymentDateIn(env, month, card);
        // Only statements due today or later are assumed paid. What was paid on earlier ones is
        // already in the balance, and subtracting it again would lower the debt twice.
        if (env.startOfDay(due) >= env.today) {
            const auto parts = env.cal.components(month);
            // A simulated payment wins, also when it is 0, which means the month is deliberately
            // left unpaid. Otherwise the statement is taken as paid in full.
            std::optional<double> amount = simulation ? simulation->getPayment(card->id, *parts.year, *parts.month) : std::nullopt;
            if (!amount)
                amount = (rows ? debtChainIn(env, card, *rows, month, includeUnconfirmed, simulation, confirmed)
                               : debtChainIn(env, card, transactions, month, includeUnconfirmed, simulation, confirmed, parents))
                             .cutoffDebt;
            if (*amount > 0)
                paid += *amount;
        }
        month = env.cal.addingMonths(1, month);
    }
    return std::max(0.0, baseDebt + interest - paid);
}

double FinanceManager::accumulatedSimulatedInterest(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
    const SimulationEnvironment* simulation) const
{
    const Env env = Env::make();
    return accumulatedSimulatedInterestIn(env, card, transactions, upToMonth, simulation, confirmedMap(env, transactions),
        referencedParentMap(transactions));
}

// Adds up the interest that arises in each month after the current one, up to and including the
// target. The current month and earlier ones give 0, since interest is simulated for the future
// only.
double FinanceManager::accumulatedSimulatedInterestIn(const Env& env, FinanceAccount* card, const TransactionList& transactions,
    Date upToMonth, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents,
    const MovementRows* rows) const
{
    const Date target = env.startOfMonth(upToMonth);
    const Date current = env.startOfMonth(env.now);
    if (!(target > current))
        return 0;
    double total = 0;
    Date month = env.cal.addingMonths(1, current);
    for (int guard = 0; month <= target && guard < 1200; ++guard) {
        // Takes only the interest new in each month; `interestDue` would include interest carried
        // from earlier months and count it several times. Unconfirmed occurrences are left out.
        total += (rows ? debtChainIn(env, card, *rows, month, false, simulation, confirmed)
                       : debtChainIn(env, card, transactions, month, false, simulation, confirmed, parents))
                     .newInterest;
        month = env.cal.addingMonths(1, month);
    }
    return total;
}

double FinanceManager::creditCardDebtAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
    bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap* precalculatedConfirmed,
    const ParentMap* precalculatedParents) const
{
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = precalculatedConfirmed ? *precalculatedConfirmed : confirmedMap(env, transactions);
    const ParentMap parents = precalculatedParents ? *precalculatedParents : referencedParentMap(transactions);
    return debtChainIn(env, card, transactions, month, includeUnconfirmed, simulation, confirmed, parents).cutoffDebt;
}

// Applies to expenses only. The card is looked for in the origin first and then in the
// destination; with no card on either side the answer is false.
bool FinanceManager::isCreditCardPurchasePaidOff(FinanceTransaction* purchase, const TransactionList& allTransactions) const
{
    if (purchase->type() != TransactionType::expense)
        return false;
    FinanceAccount* card = EngineAccounts::isCard(purchase->account) ? purchase->account.get()
        : EngineAccounts::isCard(purchase->destinationAccount)       ? purchase->destinationAccount.get()
                                                     : nullptr;
    if (!card)
        return false;
    return purchasePaidOff(purchase, card, allTransactions);
}

// Lets everything the card received pay its charges from the oldest on. With charges of 100, 200
// and 300 in date order and 300 received, the second is paid off, as 300 was charged up to it, and
// the third is not, as that makes 600. One body serves transaction lists and rows; only the way to
// reach the transaction differs.
template<class Movements>
bool FinanceManager::paidOffOver(const FinanceTransaction* purchase, const FinanceAccount* card, const Movements& movements)
{
    const QString purchaseId = Text::uuidString(purchase->id);
    double received = 0;
    double charged = 0;
    for (const auto& item : movements) {
        const FinanceTransaction* t = nullptr;
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, MovementRow>)
            t = item.transaction;
        else
            t = item;
        const bool fromCard = EngineAccounts::sameAccount(t->account, card);
        const bool toCard = EngineAccounts::sameAccount(t->destinationAccount, card);
        if (!fromCard && !toCard)
            continue;
        const TransactionType type = t->type();
        if ((type == TransactionType::income && fromCard) || (type == TransactionType::transfer && toCard)
            || (type == TransactionType::income && toCard))
            received += t->totalAmount;
        // Counts the purchase itself and all charges before it. Charges with the same date are
        // ordered by the text of their id, so the answer does not depend on the order of the list.
        if ((type == TransactionType::expense || type == TransactionType::transfer) && fromCard
            && (t->date < purchase->date || (t->date == purchase->date && Text::uuidString(t->id) <= purchaseId)))
            charged += t->totalAmount;
    }
    // The small tolerance keeps a rounding error in the sums from leaving a fully covered purchase
    // unpaid.
    return charged - 0.001 <= received;
}

bool FinanceManager::purchasePaidOff(const FinanceTransaction* purchase, const FinanceAccount* card, const TransactionList& cardTransactions)
{
    return paidOffOver(purchase, card, cardTransactions);
}

bool FinanceManager::purchasePaidOff(const FinanceTransaction* purchase, const FinanceAccount* card, const MovementRows& cardRows)
{
    return paidOffOver(purchase, card, cardRows);
}

// Sums the instalments of the card's plans that fall inside the month's cycle, both ends included.
// Refund plans and transfers into the card count as negative, so the result can be below zero. The
// amounts are not rounded to cents, unlike those of cardInstallmentAmount().
double FinanceManager::creditCardMSIAmortizationAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
    bool includeUnconfirmed) const
{
    const Env env = Env::make();
    const CycleRange cycle = CardCycles::cycleRangeIn(env, month, card, nullptr);
    const ConfirmedOccurrenceMap confirmed = confirmedMap(env, transactions);
    const Date cutoffDay = env.startOfDay(cycle.end);
    double total = 0;
    for (FinanceTransaction* t : transactions) {
        if (!(EngineAccounts::sameAccount(t->account, card) || EngineAccounts::sameAccount(t->destinationAccount, card)) || t->isFixed || t->installments <= 1)
            continue;
        const TransactionType type = t->type();
        const bool creditLike = type == TransactionType::income || (type == TransactionType::transfer && EngineAccounts::sameAccount(t->destinationAccount, card));
        const bool monthGranular = isMonthGranular(t->recurrenceFrequency());
        const double each = t->installmentAmount();
        const double advanced = t->advancedPaymentsTotal.value_or(0);
        for (qint64 i = 0; i < t->installments; ++i) {
            const double paid = double(i) * each + advanced;
            // What is covered only grows with the index, so once nothing is left no later
            // instalment can add anything.
            if (t->totalAmount <= paid)
                break;
            const auto d = EngineCalendar::addingMonths(env.cal, i, t->date);
            if (!d)
                continue;
            if (*d < cycle.start || *d > cycle.end)
                continue;
            if (confirmed.containsDay(t->id, cutoffDay))
                continue;
            if (FinanceSeries::countsOccurrence(env, t, *d, monthGranular, confirmed, includeUnconfirmed)) {
                const double amount = std::min(each, t->totalAmount - paid);
                total += creditLike ? -amount : amount;
            }
        }
    }
    return total;
}

// ---- statement chain ----

RawUnpaidDebt FinanceManager::rawUnpaidDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date month,
    bool includeUnconfirmed, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents) const
{
    const std::vector<MovementRow> rows = movementRows(transactions, parents, card);
    return rawUnpaidDebtIn(env, card, rows, month, includeUnconfirmed, confirmed);
}

// One card's statement for a month, summed over its rows: the one-off rows' part apart from
// the others', as it may be kept with the rows.
class CardStatementWalk {
public:
    using Env = FinanceManager::Env;
    using MovementRow = FinanceManager::MovementRow;
    using MovementRows = FinanceManager::MovementRows;
    using KeptStatement = FinanceManager::KeptStatement;

    // Members are initialised in the order they are declared, so m_previousMonth has to stay ahead
    // of the payment date and index derived from it, and m_future ahead of m_includeProjected. The
    // engine, the Env and the confirmed map are held by reference and must outlive the walk.
    CardStatementWalk(const FinanceManager& engine, const Env& env, FinanceAccount* card, Date month, bool includeUnconfirmed,
        const ConfirmedOccurrenceMap& confirmed)
        : m_engine(engine)
        , m_env(env)
        , m_card(card)
        , m_month(month)
        , m_confirmed(confirmed)
        , m_previousMonth(env.cal.addingMonths(-1, month))
        , m_paymentDate(CardCycles::paymentDateIn(env, month, card))
        , m_previousPaymentDate(CardCycles::paymentDateIn(env, m_previousMonth, card))
        , m_future(env.startOfMonth(month) > env.startOfMonth(env.now))
        , m_includeProjected(includeUnconfirmed || m_future)
        , m_monthIndex(env.monthIndex(month))
        , m_previousMonthIndex(env.monthIndex(m_previousMonth))
    {
    }

    // Meant to be called once per object, because the sums are added to and not reset. Both paths
    // below end with m_oneOff and m_spread filled, and the result joins them.
    RawUnpaidDebt run(const MovementRows& rows)
    {
        // The one-off rows' part is read from a kept statement of these very rows and dates, else
        // worked out and kept when the rows are kept.
        FinanceManager::KeptWalks* kept = nullptr;
        if (m_env.keptRows && m_env.keptRows->kept && !rows.isEmpty()) {
            // Compares the start and length of the memory, not the contents: a kept statement
            // stores positions in the Env's own rows, and those positions mean nothing for a copy
            // made elsewhere.
            const MovementRows own = m_env.keptRows->rowsOf(m_card->id);
            if (own.begin() == rows.begin() && own.size() == rows.size())
                kept = m_env.keptRows->kept;
        }
        if (!kept) {
            for (const MovementRow& row : rows)
                add(row);
        } else {
            addKept(*kept, rows);
        }
        // The past part is what earlier statements charged less what was paid by the previous due
        // date, less the initial balance. Charges of 1000, payments of 700 and a balance of -50
        // leave 350. It is not floored, as a negative value is a credit that the chain carries
        // forward.
        return RawUnpaidDebt { m_oneOff.currentCharges + m_spread.currentCharges,
            ((m_oneOff.pastCharges + m_spread.pastCharges) - (m_oneOff.pastPayments + m_spread.pastPayments)) - m_card->initialBalance,
            m_oneOff.currentPayments + m_spread.currentPayments,
            m_oneOff.currentPaymentsInPreviousMonth + m_spread.currentPaymentsInPreviousMonth };
    }

private:
    // What the rows add up to.
    struct Sums {
        double currentCharges = 0;
        double pastCharges = 0;
        double pastPayments = 0;
        double currentPayments = 0;
        // A part of currentPayments and not an addition to it; debtChainWalk() takes it off when
        // the previous statement already used those payments.
        double currentPaymentsInPreviousMonth = 0;
        // kept() and of() must list the sums in the same order, since a kept statement stores them
        // by position only.
        std::array<double, 5> kept() const { return { currentCharges, pastCharges, pastPayments, currentPayments, currentPaymentsInPreviousMonth }; }
        static Sums of(const std::array<double, 5>& k) { return Sums { k[0], k[1], k[2], k[3], k[4] }; }
    };
    // A movement's cut-offs depend only on whether it reads as an instalment.
    struct Cutoffs {
        Date current;
        Date previous;
    };

    // Works out the dates for each reading once per walk, on first need. The reading is passed on
    // as a shift of 1 or -1, so no transaction is required.
    Cutoffs cutoffsOf(bool installmentStyle)
    {
        std::optional<Cutoffs>& known = m_byStyle[installmentStyle ? 1 : 0];
        const int shift = installmentStyle ? 1 : -1;
        if (!known)
            known = Cutoffs { CardCycles::cutoffDateIn(m_env, m_month, m_card, shift),
                CardCycles::cutoffDateIn(m_env, m_previousMonth, m_card, shift) };
        return *known;
    }
    // The statement a charge on `d` belongs to: 0 an earlier one, 1 this one, 2 a later one.
    static int statementOf(const Cutoffs& cutoffs, Date d) { return d <= cutoffs.previous ? 0 : d <= cutoffs.current ? 1 : 2; }
    Cutoffs cutoffsFor(const MovementRow& row)
    {
        // CardCycles::isInstallmentStyle(): a series or plan always is, a one-off movement when its title
        // says so. A one-off movement is placed by its own date only, so its title is read only
        // when the two readings place that date in different statements.
        if (!row.oneOff)
            return cutoffsOf(true);
        const Cutoffs plain = cutoffsOf(false);
        // If the plain cut-off is the 10th and the instalment one the 12th, a purchase on the 5th
        // is in the same statement either way and its title is not read. One on the 11th is later
        // than the plain cut-off but inside the other, so the title decides.
        if (statementOf(plain, row.date) == statementOf(cutoffsOf(true), row.date))
            return plain;
        return cutoffsOf(row.transaction->titleNamesInstallment());
    }

    // A charge after the current cut-off is dropped: it belongs to a later statement and must not
    // appear as owed yet.
    static void charge(Sums& sums, const Cutoffs& cutoffs, Date d, double amount)
    {
        if (d > cutoffs.previous && d <= cutoffs.current)
            sums.currentCharges += amount;
        else if (d <= cutoffs.previous)
            sums.pastCharges += amount;
    }
    // Payments follow the due dates and not the cut-offs. With dues on 20 February and 20 March,
    // one on 20 February is past, those on 25 February and 28 March are current, and one on 2
    // April is left for a later statement.
    void payment(Sums& sums, Date d, double amount) const
    {
        if (d <= m_previousPaymentDate) {
            sums.pastPayments += amount;
        } else if (d <= m_paymentDate || m_env.monthIndex(d) == m_monthIndex) {
            sums.currentPayments += amount;
            // Such a payment lies after the previous due date but still in the previous month, so
            // the previous statement counts it as well, by the month rule above.
            if (m_env.monthIndex(d) == m_previousMonthIndex)
                sums.currentPaymentsInPreviousMonth += amount;
        }
    }

    // Decides by the kind of row whether its amounts are charges or payments, and leaves series
    // and plans to the two methods that spread them over dates.
    void add(const MovementRow& row)
    {
        const bool fromCard = EngineAccounts::sameAccount(row.origin, m_card);
        const bool toCard = EngineAccounts::sameAccount(row.destination, m_card);
        // A movement waiting for review is in no statement, as in the card's debt.
        if ((!fromCard && !toCard) || row.inReview)
            return;
        // One-off rows are summed apart because neither the confirmed map nor the projection
        // setting changes them. Their sum can be kept when the other one has to be worked out
        // again.
        Sums& sums = row.oneOff ? m_oneOff : m_spread;
        FinanceTransaction* t = row.transaction;
        const Cutoffs cutoffs = cutoffsFor(row);
        const TransactionType type = row.type;
        // Series come first, then transfers, then plans. A transfer in instalments therefore
        // counts once, on its row's date, and does not reach addInstallments().
        if (!row.oneOff && t->isFixed) {
            addSeries(sums, cutoffs, t, type, fromCard, toCard);
        } else if (type == TransactionType::transfer) {
            if (fromCard)
                charge(sums, cutoffs, row.date, row.amount);
            else if (toCard)
                payment(sums, row.date, row.destinationAmount);
        } else if (!row.oneOff) {
            addInstallments(sums, cutoffs, t, type);
        } else if (type == TransactionType::income) {
            payment(sums, row.date, row.amount);
        } else {
            charge(sums, cutoffs, row.date, row.amount);
        }
    }

    // Charges are counted per statement without listing their dates; payments into the card are
    // placed date by date, since their window also depends on the calendar month.
    void addSeries(Sums& sums, const Cutoffs& cutoffs, FinanceTransaction* t, TransactionType type, bool fromCard, bool toCard)
    {
        // The walk stops at the start of the next month, or for a future statement at least three
        // days after the cut-off, so that a late cut-off still finds its occurrences.
        Date horizon = m_env.cal.addingMonths(1, m_env.startOfMonth(m_month));
        if (m_future)
            horizon = std::max(horizon, m_env.cal.addingDays(3, cutoffs.current));
        const bool charges = type == TransactionType::expense || (type == TransactionType::transfer && fromCard);
        if (charges) {
            // Charges depend only on how many occurrences fall on or before each cut-off,
            // which FinanceSeries::count() answers without listing the dates.
            const auto countUpTo = [&](Date last) {
                // count() stops before its limit, so the limit is the next representable instant
                // after the cut-off. An occurrence exactly on the cut-off is then included, as
                // charge() would include it.
                const Date limit(std::nextafter(last.timeIntervalSinceReferenceDate(), std::numeric_limits<double>::infinity()));
                return FinanceSeries::count(m_env, t, std::min(horizon, limit), m_confirmed, m_includeProjected);
            };
            const qsizetype past = countUpTo(cutoffs.previous);
            // Adding the amount one occurrence at a time gives the same floating-point sum as
            // going through the dates; multiplying could differ in the last digits. With 5
            // occurrences up to the previous cut-off and 7 up to this one, 5 are past and 2 are
            // current.
            for (qsizetype n = past; n > 0; --n)
                sums.pastCharges += t->totalAmount;
            for (qsizetype n = countUpTo(cutoffs.current) - past; n > 0; --n)
                sums.currentCharges += t->totalAmount;
            return;
        }
        for (const Date d : FinanceSeries::dates(m_env, t, horizon, m_confirmed, m_includeProjected)) {
            if (FinanceSeries::isHidden(m_env, t, d))
                continue;
            if (type == TransactionType::transfer) {
                if (fromCard)
                    charge(sums, cutoffs, d, t->totalAmount);
                else if (toCard)
                    payment(sums, d, t->destinationAmount.value_or(t->totalAmount));
            } else if (type == TransactionType::income) {
                payment(sums, d, t->totalAmount);
            } else {
                charge(sums, cutoffs, d, t->totalAmount);
            }
        }
    }

    // Bills each instalment on its own date, in the statement that holds it. A transfer does not
    // come this way, so whatever is not income is a charge.
    void addInstallments(Sums& sums, const Cutoffs& cutoffs, FinanceTransaction* t, TransactionType type)
    {
        const bool monthGranular = FinanceManager::isMonthGranular(t->recurrenceFrequency());
        // Holds one entry for each instalment, so the loop's index is valid in it. An entry is
        // empty when no date could be formed, and that instalment is skipped.
        const std::vector<std::optional<Date>>& dates = m_env.instalmentDates(t);
        for (qint64 i = 0; i < t->installments; ++i) {
            const std::optional<double> amount = FinanceManager::cardInstallmentAmount(t, i);
            // Once advance payments cover the rest, later instalments bill nothing either, so the
            // loop can end here.
            if (!amount)
                break;
            const std::optional<Date>& d = dates[size_t(i)];
            if (!d || *d > cutoffs.current)
                continue;
            if (!FinanceSeries::countsOccurrence(m_env, t, *d, monthGranular, m_confirmed, m_includeProjected))
                continue;
            if (type == TransactionType::income)
                payment(sums, *d, *amount);
            else
                charge(sums, cutoffs, *d, *amount);
        }
    }

    // Reads the sums from a statement kept for the same rows and dates, or walks the rows and
    // keeps the result. When only the confirmed map or the projection changed, the one-off part is
    // reused and just the series and plans are added again.
    void addKept(FinanceManager::KeptWalks& kept, const MovementRows& rows)
    {
        const Cutoffs plain = cutoffsOf(false);
        const Cutoffs instalment = cutoffsOf(true);
        // Every date that can move a row from one sum to another is part of the comparison, so a
        // changed cut-off or payment day makes the kept statement stop matching.
        const std::array<double, 6> dates { plain.current.timeIntervalSinceReferenceDate(), plain.previous.timeIntervalSinceReferenceDate(),
            instalment.current.timeIntervalSinceReferenceDate(), instalment.previous.timeIntervalSinceReferenceDate(),
            m_paymentDate.timeIntervalSinceReferenceDate(), m_previousPaymentDate.timeIntervalSinceReferenceDate() };
        // The month of a payment depends on the time zone, so sums made under another zone must
        // not be reused even if the instants agree.
        const QString zone = m_env.cal.timeZoneId();
        std::vector<KeptStatement>& statements = kept.statements[m_card->id];
        const auto same = [&](const KeptStatement& k) {
            return k.rows == rows.begin() && k.count == rows.size() && k.dates == dates && k.monthIndex == m_monthIndex
                && k.previousMonthIndex == m_previousMonthIndex && k.zone == zone;
        };
        const auto known = std::find_if(statements.begin(), statements.end(), same);
        const quint64 stamp = kept.stampFor(m_confirmed);
        if (known != statements.end()) {
            m_oneOff = Sums::of(known->oneOff);
            // A stamp of 0 identifies no confirmed map, so it does not count as a match and the
            // series and plans are added again.
            if (stamp != 0 && known->spreadStamp == stamp && known->spreadProjected == m_includeProjected) {
                m_spread = Sums::of(known->spread);
            } else {
                // Only the positions of rows that are not one-off are stored, so add() writes to
                // m_spread alone and the one-off sums just read stay as they are.
                for (const qsizetype place : known->spreadAt)
                    add(rows.begin()[place]);
                // The entry is brought up to date in place, together with its stamp and setting,
                // so the next walk with the same map can read both parts.
                known->spreadStamp = stamp;
                known->spreadProjected = m_includeProjected;
                known->spread = m_spread.kept();
            }
            return;
        }
        KeptStatement made { rows.begin(), rows.size(), zone, dates, m_monthIndex, m_previousMonthIndex, {}, {}, 0, false, {} };
        // Adds the rows in their usual order while noting where the series and plans are, so that
        // a later walk can go straight to them.
        for (qsizetype place = 0; place < rows.size(); ++place) {
            const MovementRow& row = rows.begin()[place];
            if (!row.oneOff)
                made.spreadAt.push_back(place);
            add(row);
        }
        made.oneOff = m_oneOff.kept();
        made.spreadStamp = stamp;
        made.spreadProjected = m_includeProjected;
        made.spread = m_spread.kept();
        // A card keeps the statements of its few latest months.
        if (statements.size() >= 8)
            statements.erase(statements.begin());
        // New statements go to the end and the front one is removed once there are eight, so a
        // card keeps at most eight and loses the one added first.
        statements.push_back(std::move(made));
    }

    const FinanceManager& m_engine;
    const Env& m_env;
    FinanceAccount* const m_card;
    const Date m_month;
    const ConfirmedOccurrenceMap& m_confirmed;
    const Date m_previousMonth;
    const Date m_paymentDate;
    const Date m_previousPaymentDate;
    const bool m_future;
    const bool m_includeProjected;
    const int m_monthIndex;
    const int m_previousMonthIndex;
    // Index 0 holds the plain cut-offs and index 1 the instalment ones; each stays empty until
    // cutoffsOf() is asked for it.
    std::optional<Cutoffs> m_byStyle[2];
    Sums m_oneOff;
    Sums m_spread;
};

RawUnpaidDebt FinanceManager::rawUnpaidDebtIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date month,
    bool includeUnconfirmed, const ConfirmedOccurrenceMap& confirmed) const
{
    return CardStatementWalk(*this, env, card, month, includeUnconfirmed, confirmed).run(rows);
}

RawUnpaidDebt FinanceManager::getRawUnpaidDebt(FinanceAccount* card, const TransactionList& transactions, Date month, bool includeUnconfirmed) const
{
    const Env env = Env::make();
    return rawUnpaidDebtIn(env, card, transactions, month, includeUnconfirmed, confirmedMap(env, transactions), referencedParentMap(transactions));
}

// Charges 30 days of a 360-day year on the balance and then 16 percent of that interest as `iva`.
// At 65 percent, 1000 gives 54.17 of interest, 8.67 of iva and 62.83 in total. Nothing is rounded
// here, and a balance of 0.001 or less, credits included, gives zero for all three.
CreditCardInterest FinanceManager::calculateCreditCardInterest(const FinanceAccount* card, double unpaidBalance)
{
    if (!(unpaidBalance > 0.001))
        return {};
    // A card without a rate is charged 65 percent a year; a rate of 0 is a real value and gives no
    // interest.
    const double rate = card->annualInterestRate.value_or(65.0);
    const double interest = ((rate / 100.0) / 360.0) * 30.0 * unpaidBalance;
    const double iva = interest * 0.16;
    return CreditCardInterest { interest, iva, interest + iva };
}

CreditCardDebtChainResult FinanceManager::debtChainIn(const Env& env, FinanceAccount* card, const TransactionList& transactions,
    Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed,
    const ParentMap& parents) const
{
    // The card's own movements are picked only for a chain not yet worked out.
    if (const auto known = env.chains.constFind(chainKey(env, card, upToMonth, includeUnconfirmed, simulation)); known != env.chains.cend())
        return *known;
    const std::vector<MovementRow> rows = movementRows(transactions, parents, card);
    return debtChainIn(env, card, rows, upToMonth, includeUnconfirmed, simulation, confirmed);
}

// The month is reduced to its start, so all days of a month share one chain. The confirmed map is
// not part of the key, so all calls on one Env have to pass the same one.
EngineState::Env::ChainKey FinanceManager::chainKey(
    const Env& env, const FinanceAccount* card, Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation)
{
    // A simulation without payments changes nothing, so it shares the chain worked out without a
    // simulation. One with payments is told apart by its address, and its payments must not change
    // while the Env is in use.
    const bool simulates = simulation && !simulation->simulatedPayments().isEmpty();
    return Env::ChainKey { card->id, env.startOfMonth(upToMonth).timeIntervalSinceReferenceDate(), includeUnconfirmed,
        simulates ? simulation : nullptr };
}

CreditCardDebtChainResult FinanceManager::debtChainIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date upToMonth,
    bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed) const
{
    // Every chain of one operation reads the same movements: each is worked out once.
    const Env::ChainKey key = chainKey(env, card, upToMonth, includeUnconfirmed, simulation);
    if (const auto known = env.chains.constFind(key); known != env.chains.cend())
        return *known;
    const CreditCardDebtChainResult chain
        = debtChainWalk(env, card, rows, env.startOfMonth(upToMonth), includeUnconfirmed, simulation, confirmed);
    // The Env is const for its callers, but its memo of chains is filled here, and a later call
    // with the same key returns at once.
    env.chains.insert(key, chain);
    return chain;
}

// Forms the dates of a plan once per Env, so that walking several statements does not repeat the
// calendar work. It returns a reference to the stored list, which is cleared and filled again if
// the plan's date or length changes.
const std::vector<std::optional<Date>>& EngineState::Env::instalmentDates(const FinanceTransaction* plan) const
{
    // Formed again when the plan's date or length is not what they were formed from.
    const double from = plan->date.get().timeIntervalSinceReferenceDate();
    // A negative length is read as 0, as converting it straight to an unsigned size would give a
    // huge count.
    const size_t count = size_t(std::max(0, int(plan->installments)));
    PlanDates* known = planDates.find(plan);
    if (!known)
        known = &planDates.insert(plan, PlanDates {});
    if (known->from != from || known->dates.size() != count) {
        known->from = from;
        known->dates.clear();
        known->dates.reserve(count);
        for (size_t i = 0; i < count; ++i)
            known->dates.push_back(EngineCalendar::addingMonths(cal, qint64(i), plan->date));
    }
    return known->dates;
}

// The key holds the exact instant of `month`, not its start. debtChainWalk() passes month starts,
// which is what lets the chains of different targets share their statements.
RawUnpaidDebt FinanceManager::statementIn(const Env& env, FinanceAccount* card, const MovementRows& own, Date month,
    bool includeUnconfirmed, const ConfirmedOccurrenceMap& confirmed) const
{
    // As the chains, every statement of one operation reads the same movements of the card.
    const Env::StatementKey key { card->id, month.timeIntervalSinceReferenceDate(), includeUnconfirmed };
    if (const auto known = env.statements.constFind(key); known != env.statements.cend())
        return *known;
    const RawUnpaidDebt raw = rawUnpaidDebtIn(env, card, own, month, includeUnconfirmed, confirmed);
    env.statements.insert(key, raw);
    return raw;
}

// For the current month or an earlier one the answer comes straight from that statement, without
// interest. For a future month it starts at the current one and settles each statement in turn,
// carrying principal and interest apart until the target is reached.
CreditCardDebtChainResult FinanceManager::debtChainWalk(const Env& env, FinanceAccount* card, const MovementRows& own, Date target,
    bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed) const
{
    const Date current = env.startOfMonth(env.now);
    if (!(target > current)) {
        const RawUnpaidDebt raw = statementIn(env, card, own, target, includeUnconfirmed, confirmed);
        // A leftover under 0.05 either way is treated as settled, so small differences between
        // payments and charges do not show up as an old debt.
        const double past = std::abs(raw.unpaidPast) < 0.05 ? 0.0 : raw.unpaidPast;
        const double debt = roundToCents(std::max(0.0, raw.currentExpenses + past - raw.currentIncomes));
        return CreditCardDebtChainResult { debt, 0, 0, std::max(0.0, past) };
    }
    // A negative principal is a credit on the card: it is carried like a debt, earns no
    // interest and lowers the next statements.
    const RawUnpaidDebt currentRaw = statementIn(env, card, own, current, includeUnconfirmed, confirmed);
    // Principal and interest are carried in separate variables because interest is worked out on
    // the principal alone; unpaid interest is owed but does not earn more.
    double carriedPrincipal = currentRaw.unpaidPast;
    double carriedInterest = 0;
    CreditCardDebtChainResult last;
    Date month = current;
    for (int guard = 0; month <= target && guard < 1200; ++guard) {
        const RawUnpaidDebt raw
            = month == current ? currentRaw : statementIn(env, card, own, month, includeUnconfirmed, confirmed);
        // After the first month the carried balance already holds the payments that the
        // previous statement counted; each payment belongs to one statement only.
        const double incomes = raw.currentIncomes - (month == current ? 0.0 : raw.currentIncomesInPreviousMonth);
        // Works on the principal that enters the month, before its own charges and payments, so
        // new purchases bear no interest in their first statement.
        const double newInterest = carriedPrincipal > 0.001 ? calculateCreditCardInterest(card, carriedPrincipal).total : 0.0;
        const double interestDue = carriedInterest + newInterest;
        const double unpaidPrincipal = carriedPrincipal + raw.currentExpenses - incomes;
        const double debt = std::max(0.0, unpaidPrincipal + interestDue);
        // Set before the payment step below, so the result shows the statement as it is issued and
        // not what remains once it is paid.
        last = CreditCardDebtChainResult { debt, newInterest, interestDue, (carriedPrincipal + carriedInterest) + newInterest };
        if (month == target)
            return last;
        const Date due = CardCycles::paymentDateIn(env, month, card);
        // A statement not yet due is settled with an expected payment. One whose due date has
        // passed keeps its whole balance: real payments are already among the rows, and assuming
        // another would count them twice.
        if (env.startOfDay(due) >= env.today) {
            const auto parts = env.cal.components(month);
            // Without a simulated payment the full debt is paid, so nothing positive is carried on
            // and later months start free of interest.
            const double paid = (simulation ? simulation->getPayment(card->id, *parts.year, *parts.month) : std::nullopt).value_or(debt);
            // A payment covers interest first and principal with the rest. From a principal of
            // 1000 at 65 percent, 62.83 of interest and 500 of charges make 1562.83; paying 300
            // clears the interest, takes 237.17 off the 1500 and carries 1262.83.
            const double interestPaid = std::min(paid, interestDue);
            carriedInterest = std::max(0.0, interestDue - interestPaid);
            const double principalPaid = std::max(0.0, paid - interestPaid);
            // A credit passes to the next month unchanged, as there is no principal for the
            // payment to reduce.
            carriedPrincipal = unpaidPrincipal > 0 ? std::max(0.0, unpaidPrincipal - principalPaid) : unpaidPrincipal;
        } else {
            carriedPrincipal = unpaidPrincipal;
            carriedInterest = interestDue;
        }
        month = env.cal.addingMonths(1, month);
    }
    // Reached only when the guard ends the loop before the target; the result is then that of the
    // last month walked.
    return last;
}

CreditCardDebtChainResult FinanceManager::simulateCreditCardDebtChain(FinanceAccount* card, const TransactionList& transactions,
    Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation) const
{
    const Env env = Env::make();
    return debtChainIn(env, card, transactions, upToMonth, includeUnconfirmed, simulation, confirmedMap(env, transactions),
        referencedParentMap(transactions));
}

// Gives the interest that arises in that month alone, without what earlier months carried over,
// and 0 for the current month or any before it.
double FinanceManager::simulatedInterestAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
    const SimulationEnvironment* simulation) const
{
    const Env env = Env::make();
    const Date start = env.startOfMonth(month);
    if (!(start > env.startOfMonth(env.now)))
        return 0;
    return debtChainIn(env, card, transactions, start, false, simulation, confirmedMap(env, transactions), referencedParentMap(transactions))
        .newInterest;
}

// Returns, oldest first, the plans that still have an instalment pending. For plans on a card, the
// card's present debt must also leave something for that instalment, so a plan drops out when
// payments have already covered it.
TransactionList FinanceManager::getActiveInstallmentTransactions(const TransactionList& transactions) const
{
    TransactionList candidates;
    for (FinanceTransaction* t : transactions) {
        const TransactionType type = t->type();
        if (!t->isFixed && t->installments > 1 && (type == TransactionType::expense || type == TransactionType::income))
            candidates.append(t);
    }
    if (candidates.isEmpty())
        return {};
    // The order decides who gets the debt: plans draw on their card's remaining debt in turn, so
    // older ones are served first.
    std::stable_sort(candidates.begin(), candidates.end(), [](auto* a, auto* b) { return a->date < b->date; });
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = confirmedMap(env, transactions);
    const ParentMap parents = referencedParentMap(transactions);
    // Starts with what each card owes now, worked out once per card, and is used up by the loop
    // below.
    CardDebtMap remaining;
    for (FinanceTransaction* t : candidates)
        for (FinanceAccount* a : { t->account.get(), t->destinationAccount.get() })
            if (EngineAccounts::isCard(a) && !remaining.contains(a->id))
                remaining.insert(a->id, creditCardDebtIn(env, a, transactions, env.now, confirmed, parents));
    const Date cutover = env.cal.date(2025, 2, 24).value_or(Date());
    QHash<QUuid, bool> paidOff;
    const QHash<QUuid, TransactionList> byCard = directTransactionsByAccount(transactions);
    TransactionList out;
    for (FinanceTransaction* t : candidates) {
        FinanceAccount* card = EngineAccounts::isCard(t->account) ? t->account.get() : EngineAccounts::isCard(t->destinationAccount) ? t->destinationAccount.get() : nullptr;
        if (card) {
            // The answer is kept by id so that a plan listed twice is checked once. Income plans
            // are stored as not paid off, since the check applies to purchases only.
            if (!paidOff.contains(t->id))
                paidOff.insert(t->id, t->type() == TransactionType::expense && purchasePaidOff(t, card, byCard.value(card->id)));
            if (paidOff.value(t->id))
                continue;
        }
        bool running = false;
        const double each = t->installmentAmount();
        const double advanced = t->advancedPaymentsTotal.value_or(0);
        for (qint64 i = 0; i < t->installments; ++i) {
            const auto d = EngineCalendar::addingMonths(env.cal, i, t->date);
            if (!d)
                continue;
            const Date day = env.startOfDay(*d);
            // With confirmations recorded for the plan, an instalment is pending when its own day
            // has none. A plan without any is judged by the calendar: the day must lie after today
            // and not before the cutover date.
            const bool pending = confirmed.hasEntry(t->id) ? !confirmed.containsDay(t->id, day) : (day >= cutover && day > env.today);
            if (!pending)
                continue;
            const double amount = std::min(each, t->totalAmount - (double(i) * each + advanced));
            if (amount <= 0)
                continue;
            if (card && remaining.contains(card->id)) {
                // A reference into the map, so what one instalment takes is gone for the next.
                // With 500 owed, a first plan with three pending instalments of 200 takes 200, 200
                // and 100, and a second plan on the same card finds nothing left and is not
                // listed.
                double& debt = remaining[card->id];
                if (!(debt > 0.001))
                    continue;
                // An instalment whose day has come needs its full amount in the remaining debt, as
                // a smaller debt means part of it was paid. A future one may take just what is
                // left.
                if (day <= env.today && debt < amount)
                    continue;
                debt -= std::min(debt, amount);
            }
            running = true;
        }
        if (running)
            out.append(t);
    }
    return out;
}

// ---- card payment ----

FinanceAccount* FinanceManager::cardPaymentOrigin(const FinanceAccount* card, double amount, const AccountList& accounts,
    const TransactionList& transactions, Date now, const QString& baseCurrency) const
{
    // Picks the first account, in the order given, that can pay the whole amount, or else the one
    // holding the most. The result is null only when no account qualifies as a candidate.
    AccountList candidates;
    for (FinanceAccount* account : accounts) {
        const AccountType type = account->type();
        const bool holdsMoney = type == AccountType::cash || type == AccountType::debit || type == AccountType::digital;
        if (holdsMoney && !(card && account->id == card->id) && !account->isReviewPlaceholder())
            candidates.append(account);
    }
    // Brings amounts to one currency so they can be compared. When either code is empty the value
    // is used as it is, without conversion.
    const auto inBase = [this, &baseCurrency](double value, const QString& code) {
        return code.isEmpty() || baseCurrency.isEmpty() ? value : convert(value, code, baseCurrency);
    };
    const double needed = inBase(amount, card ? card->currencyCode.get() : QString());
    // Asked for all candidates in one call; the result is read by the same index, so `candidates`
    // must not be reordered after this.
    const QList<double> held = balances(candidates, transactions, now);
    FinanceAccount* richest = nullptr;
    double most = 0;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const double money = inBase(held.at(i), candidates.at(i)->currencyCode);
        // Both sides are rounded to cents, so an account holding exactly the amount is not refused
        // over a floating-point remainder.
        if (roundToCents(money) >= roundToCents(needed))
            return candidates.at(i);
        // The null test lets the first candidate in even when its balance is negative. For 500
        // needed and balances of 200, 450 and 300, the second is returned; on a tie the earlier
        // account stays.
        if (!richest || money > most) {
            richest = candidates.at(i);
            most = money;
        }
    }
    return richest;
}
