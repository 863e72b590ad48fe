/*
 * Works out what a credit card owes, in two ways. A plain total adds charges and credits up to a
 * date, and a statement chain walks month by month from the current one, carrying unpaid principal
 * and interest. Calls that take only a list build the Env, the confirmed occurrences and the
 * parents, then hand over to the forms ending in In; payments owed, projected debt and interest
 * all read the chain. Chains are remembered in the Env, so one Env must serve one unchanged set of
 * movements. The rest decides which purchases are paid off, which instalment plans still run and
 * which account could pay a card.
 */
#include "Engine/Cards/CardDebt.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Engine/Cards/CardCycles.h"
#include "Engine/Cards/CardStatement.h"
#include "Engine/EngineAccounts.h"
#include "Engine/EngineCalendar.h"
#include "Engine/EngineKeptWalks.h"
#include "Engine/EngineMovements.h"
#include "Engine/FinanceBalances.h"
#include "Engine/EngineContext.h"
#include "Engine/EngineFigures.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/Series/FinanceSeries.h"
#include "Engine/SimulationEnvironment.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Text.h"

double CardDebt::creditCardDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
    const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents)
{
    const std::vector<MovementRow> rows = EngineMovements::movementRows(transactions, parents, card);
    return creditCardDebtIn(env, card, rows, upToMonth, confirmed);
}

// A simulated amount replaces the debt even when it is zero: a debt of 500 with 200 simulated
// gives a payment of 200, and with 0 simulated gives none. Amounts up to 0.001 count as nothing
// owed. If the calendar has no such payment day in the month, the month's own date is used.
std::optional<CardDebt::StatementPayment> CardDebt::statementPaymentIn(
    const Env& env, FinanceAccount* card, Date month, double cutoffDebt, std::optional<double> simulated)
{
    if (card->type() != AccountType::credit || !card->paymentDay)
        return std::nullopt;
    const double amount = simulated.value_or(cutoffDebt);
    if (amount <= 0.001)
        return std::nullopt;
    const auto parts = env.cal.components(month);
    const Date payDay = env.startOfDay(env.cal.date(*parts.year, *parts.month, *card->paymentDay).value_or(month));
    return StatementPayment { card, amount, payDay };
}

QList<CardDebt::StatementPayment> CardDebt::statementPaymentsOwed(const AccountList& accounts, const TransactionList& transactions, Date month)
{
    // One Env serves the whole loop. The cards can't mix in its memo of chains, because the card's
    // id is part of the key.
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    QList<StatementPayment> out;
    for (FinanceAccount* card : accounts) {
        if (card->type() != AccountType::credit || !card->paymentDay)
            continue;
        const double cutoff = debtChainIn(env, card, transactions, month, false, nullptr, confirmed, parents).cutoffDebt;
        if (const auto owed = statementPaymentIn(env, card, month, cutoff, std::nullopt))
            out.append(*owed);
    }
    return out;
}

// Adds to charges and credits without resetting them, and returns how many additions it made, so 0
// means the row left both sums alone. The limits are exclusive: seriesLimit bounds the occurrences
// of a fixed series, nextMonth bounds one-off movements and instalment plans, and target, a month
// index, matters only for income in instalments.
int CardDebt::addDebtRow(const Env& env, const FinanceAccount* card, const MovementRow& row, int target, Date seriesLimit,
    Date nextMonth, const ConfirmedOccurrenceMap& confirmed, double& charges, double& credits)
{
    const bool fromCard = EngineAccounts::sameAccount(row.origin, card);
    const bool toCard = EngineAccounts::sameAccount(row.destination, card);
    if (!fromCard && !toCard)
        return 0;
    if (row.inReview || row.planOccurrence)
        return 0;
    const TransactionType type = row.type;
    if (row.oneOff) {
        // One movement, counted up to the end of the month unless it counts at once.
        if (!(row.date < nextMonth) && !row.countsImmediately)
            return 0;
        // An expense is a charge whichever side names the card. A transfer with the card on both
        // sides counts once, as a credit, because toCard is tested before it can become a charge.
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
        switch (type) {
        case TransactionType::expense:
            // An expense plan is charged whole as soon as it counts: twelve instalments of 100 add
            // 1200 in the first month. Only income in instalments is spread over the months.
            charges += times * t->totalAmount;
            ++steps;
            break;
        case TransactionType::income:
            if (t->installments < 2 || isOccurrence) {
                credits += times * t->totalAmount;
                ++steps;
            } else {
                // The distance is the number of months since the plan began. It is clamped at both
                // ends, so a plan that counts at once although dated later still gives its first
                // instalment, and an old one stops at its last.
                const qint64 last = std::min<qint64>(std::max(distance, 0), t->installments - 1);
                const double each = t->installmentAmount();
                const double advanced = t->advancedPaymentsTotal.value_or(0);
                for (qint64 k = 0; k <= last; ++k) {
                    // Advance payments move the plan forward, so it ends sooner. For a total of
                    // 1200 with instalments of 100 and 950 advanced, the steps credit 100, 100 and
                    // 50; the next finds 1250 paid and stops, for 250 in all.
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
        // Every occurrence before the day after `upToMonth` lies in its month or earlier; of
        // the charges, those charged (EngineOccurrences::seriesChargesBefore()), as the card's
        // statements bill them.
        const bool charges = type == TransactionType::expense || (type == TransactionType::transfer && !toCard);
        // Inside this block charges is the flag, which hides the sum of the same name; apply was
        // defined earlier and still adds to the sum. Charges stop at the earlier of the two
        // limits, while credits run up to seriesLimit.
        const qsizetype n = charges ? FinanceSeries::count(env, t, std::min(seriesLimit, EngineOccurrences::seriesChargesBefore(env)), confirmed, true)
                                    : FinanceSeries::count(env, t, seriesLimit, confirmed, false);
        if (n > 0)
            apply(0, true, double(n));
        return steps;
    }
    // A plan counts from its own date, or at once when it is marked so, whatever the month asked
    // for.
    const bool counted = t->date < nextMonth || t->countImmediately.value_or(false);
    if (counted)
        apply(type == TransactionType::income && t->installments >= 2 ? target - env.monthIndex(t->date) : 0, false);
    return steps;
}

double CardDebt::creditCardDebtIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date upToMonth,
    const ConfirmedOccurrenceMap& confirmed, KeptWalks* kept)
{
    // The two limits differ when upToMonth is not the end of a month. For 15 March, series are
    // counted before 16 March, but one-off movements and plans before 1 April.
    const int target = env.monthIndex(upToMonth);
    const Date seriesLimit = env.cal.addingDays(1, env.startOfDay(upToMonth));
    const Date nextMonth = env.cal.addingMonths(1, env.startOfMonth(upToMonth));
    // What a row that is not a one-off movement adds, alone.
    const auto effectOf = [&](const MovementRow& row) {
        // The effect's out takes the charges and its in the credits, both starting from zero, so
        // it is this row's share and not a running sum.
        BalanceEffect effect;
        effect.steps = addDebtRow(env, card, row, target, seriesLimit, nextMonth, confirmed, effect.out, effect.in);
        return effect;
    };
    const double at = nextMonth.timeIntervalSinceReferenceDate();
    std::vector<KeptWalk>* walks = kept ? &kept->walks[card->id] : nullptr;
    const quint64 stamp = kept ? kept->stampFor(confirmed) : 0;
    if (walks) {
        // An earlier walk can answer only for the same opening balance, moment and stamp of
        // confirmed occurrences, and the rows are passed along for the check. Whatever else comes
        // to influence the sums must also be part of this test, or an old debt would be returned.
        if (const KeptWalk* known = EngineKeptWalks::reusable(*walks, true, card->initialBalance, false, false, at, at, rows, effectOf, stamp))
            return known->result;
    }
    KeptWalk walk = EngineKeptWalks::started<KeptWalk>(true, card->initialBalance, false, false);
    double charges = 0;
    double credits = 0;
    qsizetype place = 0;
    for (const MovementRow& row : rows) {
        addDebtRow(env, card, row, target, seriesLimit, nextMonth, confirmed, charges, credits);
        if (walks)
            EngineKeptWalks::note(walk, row, place, at, effectOf);
        // Moves on for rows that added nothing too, so that the place noted for a row stays its
        // index in the list.
        ++place;
    }
    // An opening balance below zero is debt the card began with: charges of 500, credits of 200
    // and an opening balance of -300 give 600. With an opening balance of 400 the sum is -100, and
    // the result is 0 because a card in credit owes nothing.
    const double debt = std::max(0.0, charges - credits - card->initialBalance);
    if (walks)
        EngineKeptWalks::keep(*walks, std::move(walk), debt, at, stamp);
    return debt;
}

// Passes the start of the next day as both limits, so a one-off movement later in the month stays
// out unless it counts at once. creditCardDebtIn would include it, as it counts those up to the
// month's end.
double CardDebt::debtOnDayIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date day, const ConfirmedOccurrenceMap& confirmed)
{
    const int target = env.monthIndex(day);
    // One-offs and plans as series are counted: up to the start of the next day.
    const Date dayAfter = env.cal.addingDays(1, env.startOfDay(day));
    double charges = 0;
    double credits = 0;
    for (const MovementRow& row : rows)
        addDebtRow(env, card, row, target, dayAfter, dayAfter, confirmed, charges, credits);
    return std::max(0.0, charges - credits - card->initialBalance);
}

double CardDebt::creditCardDebt(FinanceAccount* card, const TransactionList& transactions, Date upToMonth, AccountingBasis,
    const ConfirmedOccurrenceMap* precalculatedConfirmed, const ParentMap* precalculatedParents)
{
    const Env env = Env::make();
    // Maps handed in are taken as they are, so they must have been made from the same
    // transactions; otherwise occurrences would be confirmed against the wrong list.
    const ConfirmedOccurrenceMap confirmed = precalculatedConfirmed ? *precalculatedConfirmed : EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = precalculatedParents ? *precalculatedParents : EngineMovements::referencedParentMap(transactions);
    return creditCardDebtIn(env, card, transactions, upToMonth, confirmed, parents);
}

double CardDebt::projectedCreditCardDebt(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
    bool includeUnconfirmed, AccountingBasis, const SimulationEnvironment* simulation)
{
    const Env env = Env::make();
    return projectedCreditCardDebtIn(env, card, transactions, upToMonth, includeUnconfirmed, simulation, EngineOccurrences::confirmedMap(env, transactions),
        EngineMovements::referencedParentMap(transactions));
}

// Starts from the balance at the end of the month, adds the interest of the months ahead and takes
// off the payments still to come. A balance of -1000 with 50 of interest and one payment of 300
// gives 750. When rows is given it must hold this card's rows for the same transactions, since it
// replaces the list in the balance and in the chains.
double CardDebt::projectedCreditCardDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
    bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents,
    const MovementRows* rows)
{
    const Date start = env.startOfMonth(upToMonth);
    const Date end = env.cal.addingMonths(1, start).addingTimeInterval(-1);
    const double baseDebt = std::max(0.0,
        -(rows ? FinanceBalances::balanceIn(env, card, *rows, end, confirmed, includeUnconfirmed)
               : FinanceBalances::balanceIn(env, card, transactions, end, confirmed, parents, includeUnconfirmed)));
    const double interest = accumulatedSimulatedInterestIn(env, card, transactions, start, simulation, confirmed, parents, rows);
    // Without a payment day no payment can be placed in time, so none is assumed and the debt
    // keeps its interest.
    if (!card->paymentDay)
        return std::max(0.0, baseDebt + interest);
    double paid = 0;
    Date month = env.startOfMonth(env.now);
    // The guard ends the walk after 1200 months, a hundred years, however far away the month asked
    // for is.
    for (int guard = 0; month <= start && guard < 1200; ++guard) {
        const Date due = CardCycles::paymentDateIn(env, month, card);
        // A payment due today is still ahead. For earlier payment days nothing is assumed here,
        // and only recorded movements, through the balance, can have lowered the debt.
        if (env.startOfDay(due) >= env.today) {
            const auto parts = env.cal.components(month);
            std::optional<double> amount = simulation ? simulation->getPayment(card->id, *parts.year, *parts.month) : std::nullopt;
            // A month without a simulated amount is taken as paid in full at its statement debt. A
            // simulated zero is an amount, so it stops this fallback and nothing is paid that
            // month.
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

double CardDebt::accumulatedSimulatedInterest(FinanceAccount* card, const TransactionList& transactions, Date upToMonth,
    const SimulationEnvironment* simulation)
{
    const Env env = Env::make();
    return accumulatedSimulatedInterestIn(env, card, transactions, upToMonth, simulation, EngineOccurrences::confirmedMap(env, transactions),
        EngineMovements::referencedParentMap(transactions));
}

double CardDebt::accumulatedSimulatedInterestIn(const Env& env, FinanceAccount* card, const TransactionList& transactions,
    Date upToMonth, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents,
    const MovementRows* rows)
{
    const Date target = env.startOfMonth(upToMonth);
    const Date current = env.startOfMonth(env.now);
    // The current month and those before it carry no simulated interest; the sum starts with the
    // month after the current one.
    if (!(target > current))
        return 0;
    double total = 0;
    Date month = env.cal.addingMonths(1, current);
    for (int guard = 0; month <= target && guard < 1200; ++guard) {
        // Adds only the interest born in each month. The interest due would also hold what was
        // carried from earlier months and would count it again.
        total += (rows ? debtChainIn(env, card, *rows, month, false, simulation, confirmed)
                       : debtChainIn(env, card, transactions, month, false, simulation, confirmed, parents))
                     .newInterest;
        month = env.cal.addingMonths(1, month);
    }
    return total;
}

double CardDebt::creditCardDebtAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
    bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap* precalculatedConfirmed,
    const ParentMap* precalculatedParents)
{
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = precalculatedConfirmed ? *precalculatedConfirmed : EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = precalculatedParents ? *precalculatedParents : EngineMovements::referencedParentMap(transactions);
    return debtChainIn(env, card, transactions, month, includeUnconfirmed, simulation, confirmed, parents).cutoffDebt;
}

double CardDebt::statementDue(FinanceAccount* card, const TransactionList& transactions, Date now,
    const ConfirmedOccurrenceMap* precalculatedConfirmed, const ParentMap* precalculatedParents)
{
    // Unconfirmed occurrences and simulations are left out, so this is the figure of the statement
    // the card asks for at `now`, read from recorded movements.
    return creditCardDebtAtCutoff(card, transactions, CardCycles::owedStatementMonth(now, card), false, nullptr, precalculatedConfirmed,
        precalculatedParents);
}

// The month and the amount are filled in any case; a card without payment day gets nothing more.
// The late part starts as the whole amount and is only ever lowered. With statement day 20 and
// payment day 5, on 25 March the April statement is owed: of its 900, if 400 was left unpaid
// before and 150 of that is still open now, 150 is late since 5 March.
CardDebt::OwedStatement CardDebt::owedStatementIn(const Env& env, FinanceAccount* card, const MovementRows& rows, const ConfirmedOccurrenceMap& confirmed)
{
    OwedStatement owed;
    owed.month = CardCycles::owedStatementMonthIn(env, env.now, card);
    owed.amount = debtChainIn(env, card, rows, owed.month, false, nullptr, confirmed).cutoffDebt;
    if (!card->paymentDay)
        return owed;
    owed.payDay = CardCycles::paymentDateIn(env, owed.month, card);
    // The latest statement whose payment day is gone: this one, else the one before it.
    const bool ownLate = CardCycles::isPaymentLateIn(env, owed.month, env.now, card);
    const Date lateMonth = ownLate ? owed.month : env.cal.addingMonths(-1, owed.month);
    // When the owed statement is not late, only the one just before it can supply a late part; if
    // that one's payment day is not over either, nothing is late.
    if (!ownLate && !CardCycles::isPaymentLateIn(env, lateMonth, env.now, card))
        return owed;
    // Of this statement, a late one is late whole; a later one holds what the earlier ones left
    // unpaid on their payment day.
    double late = owed.amount;
    if (!ownLate)
        late = std::min(late, CardStatement::statementIn(env, card, rows, owed.month, false, confirmed).unpaidPast);
    // Less than half a cent is a rounding residue and not a late payment. The same test is
    // repeated after the next reduction.
    if (!(late > 0.005))
        return owed;
    // Paid since: what was charged by that statement's cut less every payment made by now.
    const Date afterCut = CardCycles::cutoffDateIn(env, lateMonth, card, 1).addingTimeInterval(1);
    // The cut is taken with shift 1, the latest a cycle can have, so a purchase in instalments
    // made the day after the statement day still lies before it. For statement day 20 the limit is
    // the 22nd at 00:00:00.
    late = std::min(late, CardStatement::unpaidChargesIn(env, card, rows, afterCut, env.now, confirmed));
    if (!(late > 0.005))
        return owed;
    owed.lateAmount = EngineFigures::roundToCents(late);
    owed.lateSince = CardCycles::paymentDateIn(env, lateMonth, card);
    return owed;
}

CardDebt::OwedStatement CardDebt::owedStatement(FinanceAccount* card, const TransactionList& transactions,
    const ConfirmedOccurrenceMap* precalculatedConfirmed, const ParentMap* precalculatedParents)
{
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = precalculatedConfirmed ? *precalculatedConfirmed : EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = precalculatedParents ? *precalculatedParents : EngineMovements::referencedParentMap(transactions);
    const std::vector<MovementRow> rows = EngineMovements::movementRows(transactions, parents, card);
    return owedStatementIn(env, card, rows, confirmed);
}

bool CardDebt::isCreditCardPurchasePaidOff(FinanceTransaction* purchase, const TransactionList& allTransactions)
{
    if (purchase->type() != TransactionType::expense)
        return false;
    // The paying side is looked at first, so when both accounts are cards the purchase belongs to
    // the one it was made from.
    FinanceAccount* card = EngineAccounts::isCard(purchase->account) ? purchase->account.get()
        : EngineAccounts::isCard(purchase->destinationAccount)       ? purchase->destinationAccount.get()
                                                                     : nullptr;
    if (!card)
        return false;
    return purchasePaidOff(purchase, card, allTransactions);
}

// Payments are set against the oldest charges first: a purchase is paid off when what the card
// received, at any date, covers the charges up to and including it. With purchases of 300, 200 and
// 400 in that order and 500 received, the first two are paid off and the third is not, as 900
// exceeds 500. The movements must contain the purchase itself, or its own amount would be missing
// from the charges.
template<class Movements>
bool CardDebt::paidOffOver(const FinanceTransaction* purchase, const FinanceAccount* card, const Movements& movements)
{
    const QString purchaseId = Text::uuidString(purchase->id);
    double received = 0;
    double charged = 0;
    for (const auto& item : movements) {
        const FinanceTransaction* t = nullptr;
        // The same walk serves rows, which hold the movement, and plain lists of pointers; the
        // choice is made while compiling.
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
        // Movements of the same date are put in order by the text of their ids, so two purchases
        // made at one moment are not both first and the answer doesn't depend on the order of the
        // list.
        if ((type == TransactionType::expense || type == TransactionType::transfer) && fromCard
            && (t->date < purchase->date || (t->date == purchase->date && Text::uuidString(t->id) <= purchaseId)))
            charged += t->totalAmount;
    }
    // The margin absorbs the rounding of summed doubles, so a card paid exactly is not left open
    // by a tiny remainder.
    return charged - 0.001 <= received;
}

bool CardDebt::purchasePaidOff(const FinanceTransaction* purchase, const FinanceAccount* card, const TransactionList& cardTransactions)
{
    return paidOffOver(purchase, card, cardTransactions);
}

bool CardDebt::purchasePaidOff(const FinanceTransaction* purchase, const FinanceAccount* card, const MovementRows& cardRows)
{
    return paidOffOver(purchase, card, cardRows);
}

// Adds the instalments that fall inside the month's cycle, taken with no shift. Instalment i lies
// i months after the plan's date: a plan of 10 January at 100 a month gives its third one, 100, to
// the cycle from 21 February to 20 March. Income and transfers into the card are subtracted, so
// the total can be negative.
double CardDebt::creditCardMSIAmortizationAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
    bool includeUnconfirmed)
{
    const Env env = Env::make();
    const CycleRange cycle = CardCycles::cycleRangeIn(env, month, card, nullptr);
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    const Date cutoffDay = env.startOfDay(cycle.end);
    double total = 0;
    for (FinanceTransaction* t : transactions) {
        if (!(EngineAccounts::sameAccount(t->account, card) || EngineAccounts::sameAccount(t->destinationAccount, card)) || t->isFixed || t->installments <= 1)
            continue;
        const TransactionType type = t->type();
        const bool creditLike = type == TransactionType::income || (type == TransactionType::transfer && EngineAccounts::sameAccount(t->destinationAccount, card));
        const bool monthGranular = EngineOccurrences::isMonthGranular(t->recurrenceFrequency());
        const double each = t->installmentAmount();
        const double advanced = t->advancedPaymentsTotal.value_or(0);
        for (qint64 i = 0; i < t->installments; ++i) {
            const double paid = double(i) * each + advanced;
            // Advance payments use up the last instalments, and once they cover the total no later
            // instalment can add anything, so the loop ends.
            if (t->totalAmount <= paid)
                break;
            const auto d = EngineCalendar::addingMonths(env.cal, i, t->date);
            if (!d)
                continue;
            if (*d < cycle.start || *d > cycle.end)
                continue;
            // An occurrence confirmed on the day of the cut-off takes the instalment of this cycle
            // out, even when the instalment itself falls on another day.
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

// Charges thirty days of a 360-day year, at 65 percent when the card has no rate of its own, and
// adds 16 percent of that interest on top. At 60 percent, 12000 unpaid gives 600 of interest, 96
// of iva and 696 in total. A balance in credit, or up to 0.001, gives zeros.
CreditCardInterest CardDebt::calculateCreditCardInterest(const FinanceAccount* card, double unpaidBalance)
{
    if (!(unpaidBalance > 0.001))
        return {};
    const double rate = card->annualInterestRate.value_or(65.0);
    const double interest = ((rate / 100.0) / 360.0) * 30.0 * unpaidBalance;
    const double iva = interest * 0.16;
    return CreditCardInterest { interest, iva, interest + iva };
}

CreditCardDebtChainResult CardDebt::debtChainIn(const Env& env, FinanceAccount* card, const TransactionList& transactions,
    Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed,
    const ParentMap& parents)
{
    // The card's own movements are picked only for a chain not yet worked out.
    if (const auto known = env.chains.constFind(chainKey(env, card, upToMonth, includeUnconfirmed, simulation)); known != env.chains.cend())
        return *known;
    const std::vector<MovementRow> rows = EngineMovements::movementRows(transactions, parents, card);
    return debtChainIn(env, card, rows, upToMonth, includeUnconfirmed, simulation, confirmed);
}

// The month is reduced to its start, so any date in it finds the same chain. A simulation without
// payments shares the entry of no simulation at all. Otherwise the key holds only its address, so
// its payments must not change while the Env is in use. The movements and confirmed occurrences
// are not in the key either, and must stay the same.
EngineState::Env::ChainKey CardDebt::chainKey(
    const Env& env, const FinanceAccount* card, Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation)
{
    const bool simulates = simulation && !simulation->simulatedPayments().isEmpty();
    return Env::ChainKey { card->id, env.startOfMonth(upToMonth).timeIntervalSinceReferenceDate(), includeUnconfirmed,
        simulates ? simulation : nullptr };
}

CreditCardDebtChainResult CardDebt::debtChainIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date upToMonth,
    bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed)
{
    // Every chain of one operation reads the same movements: each is worked out once.
    const Env::ChainKey key = chainKey(env, card, upToMonth, includeUnconfirmed, simulation);
    if (const auto known = env.chains.constFind(key); known != env.chains.cend())
        return *known;
    const CreditCardDebtChainResult chain
        = debtChainWalk(env, card, rows, env.startOfMonth(upToMonth), includeUnconfirmed, simulation, confirmed);
    env.chains.insert(key, chain);
    return chain;
}

// For the current month or an earlier one, a single statement gives the answer, without interest.
// For a later month the walk always begins at the current month, because what it carries depends
// on the months between.
CreditCardDebtChainResult CardDebt::debtChainWalk(const Env& env, FinanceAccount* card, const MovementRows& own, Date target,
    bool includeUnconfirmed, const SimulationEnvironment* simulation, const ConfirmedOccurrenceMap& confirmed)
{
    const Date current = env.startOfMonth(env.now);
    if (!(target > current)) {
        const RawUnpaidDebt raw = CardStatement::statementIn(env, card, own, target, includeUnconfirmed, confirmed);
        // A past remainder of less than 0.05 either way is dropped as rounding: with expenses of
        // 500, incomes of 100 and 0.03 left from before, the debt is 400.
        const double past = std::abs(raw.unpaidPast) < 0.05 ? 0.0 : raw.unpaidPast;
        const double debt = EngineFigures::roundToCents(std::max(0.0, raw.currentExpenses + past - raw.currentIncomes));
        return CreditCardDebtChainResult { debt, 0, 0, std::max(0.0, past) };
    }
    // A negative principal is a credit on the card: it is carried like a debt, earns no
    // interest and lowers the next statements.
    const RawUnpaidDebt currentRaw = CardStatement::statementIn(env, card, own, current, includeUnconfirmed, confirmed);
    // What was unpaid before the current month starts out wholly as principal, as the walk has not
    // worked out any interest yet.
    double carriedPrincipal = currentRaw.unpaidPast;
    double carriedInterest = 0;
    CreditCardDebtChainResult last;
    Date month = current;
    for (int guard = 0; month <= target && guard < 1200; ++guard) {
        const RawUnpaidDebt raw
            = month == current ? currentRaw : CardStatement::statementIn(env, card, own, month, includeUnconfirmed, confirmed);
        // After the first month the carried balance already holds the payments that the
        // previous statement counted; each payment belongs to one statement only.
        const double incomes = raw.currentIncomes - (month == current ? 0.0 : raw.currentIncomesInPreviousMonth);
        // Interest is charged on carried principal alone, never on carried interest. With 1000
        // carried at 60 percent it is 58, that is 50 plus 8; expenses of 500 and incomes of 200
        // then leave 1300 of principal and a debt of 1358.
        const double newInterest = carriedPrincipal > 0.001 ? calculateCreditCardInterest(card, carriedPrincipal).total : 0.0;
        const double interestDue = carriedInterest + newInterest;
        const double unpaidPrincipal = carriedPrincipal + raw.currentExpenses - incomes;
        const double debt = std::max(0.0, unpaidPrincipal + interestDue);
        last = CreditCardDebtChainResult { debt, newInterest, interestDue, (carriedPrincipal + carriedInterest) + newInterest };
        if (month == target)
            return last;
        const Date due = CardCycles::paymentDateIn(env, month, card);
        // A payment is assumed only while its day is today or later: the simulated amount, or the
        // whole debt when there is none. Once the day is over, what the statement shows as paid is
        // final, and the rest is carried on.
        if (env.startOfDay(due) >= env.today) {
            const auto parts = env.cal.components(month);
            const double paid = (simulation ? simulation->getPayment(card->id, *parts.year, *parts.month) : std::nullopt).value_or(debt);
            // A payment covers interest before principal. Of 358 paid on 1358 with 58 of interest
            // due, 58 clears the interest and 300 lowers the principal to 1000.
            const double interestPaid = std::min(paid, interestDue);
            carriedInterest = std::max(0.0, interestDue - interestPaid);
            const double principalPaid = std::max(0.0, paid - interestPaid);
            // Paying more than is owed leaves zero and creates no credit. A principal already
            // below zero is kept, so that it lowers the next statement.
            carriedPrincipal = unpaidPrincipal > 0 ? std::max(0.0, unpaidPrincipal - principalPaid) : unpaidPrincipal;
        } else {
            carriedPrincipal = unpaidPrincipal;
            carriedInterest = interestDue;
        }
        month = env.cal.addingMonths(1, month);
    }
    // Reached only when the guard stops the walk before the target month; the result is then that
    // of the last month walked.
    return last;
}

CreditCardDebtChainResult CardDebt::simulateCreditCardDebtChain(FinanceAccount* card, const TransactionList& transactions,
    Date upToMonth, bool includeUnconfirmed, const SimulationEnvironment* simulation)
{
    const Env env = Env::make();
    return debtChainIn(env, card, transactions, upToMonth, includeUnconfirmed, simulation, EngineOccurrences::confirmedMap(env, transactions),
        EngineMovements::referencedParentMap(transactions));
}

double CardDebt::simulatedInterestAtCutoff(FinanceAccount* card, const TransactionList& transactions, Date month,
    const SimulationEnvironment* simulation)
{
    const Env env = Env::make();
    const Date start = env.startOfMonth(month);
    // A month that is not ahead has no simulated interest, so the movements need not be gathered
    // for it.
    if (!(start > env.startOfMonth(env.now)))
        return 0;
    return debtChainIn(env, card, transactions, start, false, simulation, EngineOccurrences::confirmedMap(env, transactions), EngineMovements::referencedParentMap(transactions))
        .newInterest;
}

namespace {

// The instalment plans among `movements` (in list order) with an instalment still to pay,
// oldest first; `debtOf` gives a card's debt now and `paidOff` whether the card's movements
// paid a purchase of it off.
template<class DebtOf, class PaidOff>
TransactionList activeInstallmentsOf(
    const CardDebt::Env& env, const TransactionList& movements, const ConfirmedOccurrenceMap& confirmed, DebtOf debtOf, PaidOff paidOff)
{
    TransactionList candidates;
    for (FinanceTransaction* t : movements) {
        const TransactionType type = t->type();
        if (!t->isFixed && t->installments > 1 && (type == TransactionType::expense || type == TransactionType::income))
            candidates.append(t);
    }
    if (candidates.isEmpty())
        return {};
    // The order decides the outcome, since older plans draw first on the card's remaining debt.
    // The sort is stable, so plans of one date keep the order of the list.
    std::stable_sort(candidates.begin(), candidates.end(), [](auto* a, auto* b) { return a->date < b->date; });
    // Holds the part of each card's debt that no plan has claimed yet. It is read once per card
    // and then lowered by the plans below, so two plans can't both count on the same money.
    CardDebtMap remaining;
    for (FinanceTransaction* t : candidates)
        for (FinanceAccount* a : { t->account.get(), t->destinationAccount.get() })
            if (EngineAccounts::isCard(a) && !remaining.contains(a->id))
                remaining.insert(a->id, debtOf(a));
    const Date cutover = env.cal.date(2025, 2, 24).value_or(Date());
    TransactionList out;
    for (FinanceTransaction* t : candidates) {
        FinanceAccount* card = EngineAccounts::isCard(t->account) ? t->account.get() : EngineAccounts::isCard(t->destinationAccount) ? t->destinationAccount.get() : nullptr;
        // A purchase already paid off is skipped before it draws on the remaining debt, leaving
        // that debt to later plans. Plans of income don't go through this test.
        if (card && t->type() == TransactionType::expense && paidOff(t, card))
            continue;
        bool running = false;
        const double each = t->installmentAmount();
        const double advanced = t->advancedPaymentsTotal.value_or(0);
        for (qint64 i = 0; i < t->installments; ++i) {
            const auto d = EngineCalendar::addingMonths(env.cal, i, t->date);
            if (!d)
                continue;
            const Date day = env.startOfDay(*d);
            // A plan with confirmed entries has an instalment pending when its day is not among
            // them, whether that day is past or ahead. A plan with none goes by the calendar
            // alone: only days after today, and not before the cutover, are pending.
            const bool pending = confirmed.hasEntry(t->id) ? !confirmed.containsDay(t->id, day) : (day >= cutover && day > env.today);
            if (!pending)
                continue;
            // The last instalment is cut to what is left of the total, and those already covered
            // by advances come out at zero or less and are skipped.
            const double amount = std::min(each, t->totalAmount - (double(i) * each + advanced));
            if (amount <= 0)
                continue;
            if (card && remaining.contains(card->id)) {
                double& debt = remaining[card->id];
                if (!(debt > 0.001))
                    continue;
                // An instalment already due that the remaining debt can't cover is taken as paid,
                // while a future one may claim just the part that is left. With 250 of debt and
                // instalments of 100, two take 200; a third claims the last 50 only if its day is
                // after today.
                if (day <= env.today && debt < amount)
                    continue;
                debt -= std::min(debt, amount);
            }
            // The loop goes on after the first pending instalment, because the plan's other
            // instalments must still take their share of the debt before a newer plan is looked
            // at.
            running = true;
        }
        if (running)
            out.append(t);
    }
    return out;
}

} // namespace

TransactionList CardDebt::getActiveInstallmentTransactions(const TransactionList& transactions)
{
    // What the plans read is gathered only when some plan is there.
    if (std::none_of(transactions.cbegin(), transactions.cend(), [](const FinanceTransaction* t) { return !t->isFixed && t->installments > 1; }))
        return {};
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    // The grouping by account is built at the first purchase tested and used again for the others,
    // so a list whose plans are not card expenses never pays for it.
    std::optional<QHash<QUuid, TransactionList>> byCard;
    QHash<QUuid, bool> paidOff;
    return activeInstallmentsOf(
        env, transactions, confirmed, [&](FinanceAccount* card) { return creditCardDebtIn(env, card, transactions, env.now, confirmed, parents); },
        [&](const FinanceTransaction* purchase, const FinanceAccount* card) {
            if (!byCard)
                byCard = EngineMovements::directTransactionsByAccount(transactions);
            const auto known = paidOff.constFind(purchase->id);
            if (known != paidOff.cend())
                return *known;
            return *paidOff.insert(purchase->id, purchasePaidOff(purchase, card, byCard->value(card->id)));
        });
}

TransactionList CardDebt::activeInstallmentsIn(const Env& env, const EngineState::MovementIndex& index)
{
    const AccountMovements& grouped = index.grouped;
    // With a kept index, the cards' debt walks and paid-off tests are kept with their rows.
    QHash<QUuid, QHash<QUuid, bool>> ownPaidOff;
    // With a kept index the answers outlive this call; otherwise they go into the local map and
    // end with it. The reference lets the code below work the same in both cases.
    QHash<QUuid, QHash<QUuid, bool>>& paidOff = grouped.kept ? grouped.kept->paidOff : ownPaidOff;
    return activeInstallmentsOf(
        env, index.spread, index.confirmed,
        [&](FinanceAccount* card) { return creditCardDebtIn(env, card, grouped.rowsOf(card->id), env.now, index.confirmed, grouped.kept); },
        [&](const FinanceTransaction* purchase, const FinanceAccount* card) {
            // Answers are grouped by card before purchase, because they depend on that card's rows
            // as well as on the purchase.
            QHash<QUuid, bool>& memo = paidOff[card->id];
            const auto known = memo.constFind(purchase->id);
            if (known != memo.cend())
                return *known;
            return *memo.insert(purchase->id, purchasePaidOff(purchase, card, grouped.rowsOf(card->id)));
        });
}

// ---- card payment ----

FinanceAccount* CardDebt::cardPaymentOrigin(const FinanceAccount* card, double amount, const AccountList& accounts,
    const TransactionList& transactions, Date now, const QString& baseCurrency) const
{
    // Only cash, debit and digital accounts can pay, never the card itself or a review
    // placeholder. Their order follows `accounts` and decides which one is chosen.
    AccountList candidates;
    for (FinanceAccount* account : accounts) {
        const AccountType type = account->type();
        const bool holdsMoney = type == AccountType::cash || type == AccountType::debit || type == AccountType::digital;
        if (holdsMoney && !(card && account->id == card->id) && !account->isReviewPlaceholder())
            candidates.append(account);
    }
    const auto inBase = [this, &baseCurrency](double value, const QString& code) {
        // An amount without a currency, or a call without a base currency, is compared as it
        // stands, with no conversion.
        return code.isEmpty() || baseCurrency.isEmpty() ? value : m_engine.convert(value, code, baseCurrency);
    };
    const double needed = inBase(amount, card ? card->currencyCode.get() : QString());
    // The balances are read by position, so they must stay in the order of the candidates.
    const QList<double> held = FinanceBalances::balances(candidates, transactions, now);
    FinanceAccount* richest = nullptr;
    double most = 0;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const double money = inBase(held.at(i), candidates.at(i)->currencyCode);
        // Takes the first account that holds enough, not the richest: with 80, 500 and 900 held
        // and 300 needed, the one with 500 is returned. Both sides are rounded to cents, so 99.996
        // covers 100.004.
        if (EngineFigures::roundToCents(money) >= EngineFigures::roundToCents(needed))
            return candidates.at(i);
        // The first candidate is taken whatever it holds, so accounts at zero or below can still
        // be returned when nothing better exists. If 1000 were needed from 80, 500 and 900, the
        // one with 900 is the answer; without candidates it is null.
        if (!richest || money > most) {
            richest = candidates.at(i);
            most = money;
        }
    }
    return richest;
}
