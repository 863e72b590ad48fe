/*
 * Computes what accounts hold at a moment or by the end of a month, and the running total of all
 * of them before a month. Balances come from movement rows: each row is turned into an effect on
 * one account, and the effects are added in list order to the initial balance, with optional
 * checkpoints that let a later call resume partway. Month projections and the accumulated total
 * walk the movements directly instead, because they bound by month rather than by instant. Credit
 * cards are handed to CardDebt and shown as the negative of their debt. The functions at the end
 * settle which currency an amount is in and convert typed amounts.
 */
#include "Engine/FinanceBalances.h"

#include <cmath>

#include "Engine/EngineCalendar.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineAccounts.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineContext.h"
#include "Engine/EngineFigures.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/EngineKeptWalks.h"
#include "Engine/MovementStatus.h"
#include "Engine/SimulationEnvironment.h"
#include "Engine/Series/FinanceSeries.h"
#include "Engine/Cards/CardCycles.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"

namespace {

// Every type but income comes out negative, so callers must handle transfers before they get here:
// a transfer's sign depends on which side the account is on.
double signedFor(TransactionType type, double amount)
{
    return type == TransactionType::income ? amount : -amount;
}

} // namespace

// Builds the account's rows and hands them to the row overload without kept walks, so each call
// here adds up from the first row.
double FinanceBalances::balanceIn(const Env& env, FinanceAccount* account, const TransactionList& transactions, Date upToDate,
    const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents, bool includeUnconfirmed)
{
    const std::vector<MovementRow> rows = EngineMovements::movementRows(transactions, parents, account);
    return balanceIn(env, account, rows, upToDate, confirmed, includeUnconfirmed);
}

// Says what one row does to one account without touching a running sum, so the same rule serves
// both the walk and the check of kept results. An effect returned untouched means the row does not
// count. Rows fall into four cases, in this order: one-offs, plans on a card, plans elsewhere, and
// fixed series.
EngineState::BalanceEffect FinanceBalances::balanceEffect(const Env& env, const FinanceAccount* account, bool accountIsCard,
    const MovementRow& row, Date upToDate, Date storedBefore, const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed)
{
    BalanceEffect effect;
    const bool isOrigin = EngineAccounts::sameAccount(row.origin, account);
    const bool isDestination = EngineAccounts::sameAccount(row.destination, account);
    if (!isOrigin && !isDestination)
        return effect;
    if (row.inReview)
        return effect;
    // A card takes a plan's whole amount in the plan's own row further down, so a row flagged as
    // one of its occurrences adds nothing here.
    if (accountIsCard && row.planOccurrence)
        return effect;
    const TransactionType type = row.type;
    // Lifts the date bound for one-offs and plans. For a fixed series it matters only together
    // with a month step and an end date.
    const bool immediately = row.countsImmediately;
    // A transfer takes from its origin and gives to its destination; another movement gives
    // its income or takes its expense.
    const auto move = [&](double out, double in) {
        if (type == TransactionType::transfer) {
            effect.takes = isOrigin;
            effect.out = isOrigin ? out : 0;
            effect.gives = isDestination;
            effect.in = isDestination ? in : 0;
        } else if (type == TransactionType::income) {
            effect.gives = true;
            effect.in = in;
        } else {
            effect.takes = true;
            effect.out = out;
        }
    };

    if (row.oneOff) {
        // One-offs are held against `storedBefore`, not `upToDate`, and the comparison is strict:
        // a row dated exactly on the bound is not yet counted.
        if (!(row.date < storedBefore) && !immediately)
            return effect;
        // The two sides of a transfer can differ, as between currencies: 100 may leave the origin
        // while 92 reaches the destination.
        move(row.amount, type == TransactionType::transfer ? row.destinationAmount : row.amount);
        return effect;
    }

    FinanceTransaction* t = row.transaction;
    if (!t->isFixed) {
        // What is left here is a plan in installments. On a card the whole purchase counts from
        // its own date; on another account only the installments reached by the limit do.
        if (accountIsCard) {
            if (!(row.date < upToDate) && !immediately)
                return effect;
            move(row.amount, row.amount);
            effect.inFirst = true;
            return effect;
        }
        // The index of the last installment is passed, so a plan of 12 goes up to 11. Without a
        // limit date the whole plan is open to counting. The one sum serves both sides of a
        // transfer.
        const double sum = EngineOccurrences::countedInstallments(env, t, t->installments - 1,
            immediately ? std::nullopt : std::optional<Date>(upToDate), confirmed, includeUnconfirmed);
        move(sum, sum);
        return effect;
    }

    // Fixed series. A month-step series that counts immediately runs on to its end date;
    // without an end date it stops at the limit like every other series.
    const bool monthStep = t->recurrenceFrequency().interval().kind == RecurrenceInterval::Kind::months;
    // With `upToDate` on 10 March and an end date of 1 June, a monthly series that counts
    // immediately is counted up to 1 June. An end date already past leaves `upToDate` as the
    // limit.
    const Date limit = (monthStep && immediately && t->endDate) ? std::max(upToDate, *t->endDate) : upToDate;
    // The series is valued as one product, not occurrence by occurrence: three counted transfers
    // of 50 that arrive as 45 take 150 from the origin and give 135 to the destination.
    const double count = double(FinanceSeries::count(env, t, limit, confirmed, includeUnconfirmed));
    move(row.amount * count, (type == TransactionType::transfer ? row.destinationAmount : row.amount) * count);
    return effect;
}

// Adds the effects of `rows` to the initial balance. With `kept`, it first looks for a finished
// result that still holds, then for a walk that can be resumed, and then stores its own. Without
// `kept` it is a plain sum. The order of the rows matters, since checkpoints are identified by
// position.
double FinanceBalances::balanceIn(const Env& env, FinanceAccount* account, const MovementRows& rows, Date upToDate,
    const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed, KeptWalks* kept)
{
    const bool accountIsCard = account->type() == AccountType::credit;
    const double at = upToDate.timeIntervalSinceReferenceDate();
    const Date storedBefore = MovementStatus::storedCountedBefore(upToDate, env.now, env.cal);
    const double storedAt = storedBefore.timeIntervalSinceReferenceDate();
    // The kept-walk checks receive this same function, so an old result is judged by the rules
    // that a fresh walk would apply.
    const auto effectOf = [&](const MovementRow& row) {
        return balanceEffect(env, account, accountIsCard, row, upToDate, storedBefore, confirmed, includeUnconfirmed);
    };
    // Looking the account up creates its list when there is none, so the pointer is null only when
    // the caller keeps nothing.
    std::vector<KeptWalk>* walks = kept ? &kept->walks[account->id] : nullptr;
    const quint64 stamp = kept ? kept->stampFor(confirmed) : 0;
    if (walks) {
        if (const KeptWalk* known = EngineKeptWalks::reusable(
                *walks, false, account->initialBalance, accountIsCard, includeUnconfirmed, at, storedAt, rows, effectOf, stamp))
            return known->result;
    }
    // Started with the same inputs the lookups compare, so that a later call can tell whether this
    // walk answers its question.
    KeptWalk walk = EngineKeptWalks::started<KeptWalk>(false, account->initialBalance, accountIsCard, includeUnconfirmed);
    double running = account->initialBalance;
    qsizetype place = 0;
    // After a change of some rows, the walk runs on from the last mark before them.
    if (walks) {
        if (const auto partial
            = EngineKeptWalks::resumable(*walks, account->initialBalance, accountIsCard, includeUnconfirmed, at, storedAt, rows, effectOf, stamp);
            partial != walks->end()) {
            // Marks stand at rows 0, `markEvery`, twice `markEvery` and so on, so the last of
            // three marks belongs to row 2 * `markEvery`. The walk restarts at that row with the
            // sum the mark holds.
            place = (qsizetype(partial->marks.size()) - 1) * EngineKeptWalks::markEvery;
            running = partial->marks.back();
            // Its rows before the mark give the instant's bounds they gave (or narrower ones).
            walk.lastBefore = partial->lastBefore;
            walk.firstFrom = partial->firstFrom;
            walk.marks = std::move(partial->marks);
            // The loop below starts on a mark position and pushes this same value again; leaving
            // it in would shift each later mark by one place.
            walk.marks.pop_back();
            // `spreadAt` holds row positions in ascending order. Entries from the restart row
            // onwards are dropped from both lists together, because those rows are about to be
            // noted again.
            const auto before = std::lower_bound(partial->spreadAt.begin(), partial->spreadAt.end(), place) - partial->spreadAt.begin();
            walk.spreadAt.assign(partial->spreadAt.begin(), partial->spreadAt.begin() + before);
            walk.spread.assign(partial->spread.begin(), partial->spread.begin() + before);
            // Its marks have been moved out, so the old walk can't be used any more. The iterator
            // is invalid after this, which is why everything needed from it is copied first.
            walks->erase(partial);
        }
    }
    for (auto row = rows.begin() + place; row != rows.end(); ++row, ++place) {
        // The mark is taken before the row is applied, so it holds the sum of the rows in front of
        // it. Resuming there must apply this row again.
        if (walks && place % EngineKeptWalks::markEvery == 0)
            walk.marks.push_back(running);
        const BalanceEffect effect = effectOf(*row);
        effect.applyTo(running);
        // The effect already worked out is handed over, which spares a second evaluation of the
        // row.
        if (walks)
            EngineKeptWalks::note(walk, *row, place, storedAt, [&effect](const MovementRow&) { return effect; });
    }
    if (walks)
        EngineKeptWalks::keep(*walks, std::move(walk), running, at, stamp);
    return running;
}

// Called with the first changed position of an account's rows. Balance walks keep whatever part
// lies before that position.
void EngineState::KeptWalks::forgetFrom(const QUuid& account, qsizetype place)
{
    // These three results go entirely, whatever the position; only the balance walks can be cut
    // back.
    paidOff.remove(account);
    statements.remove(account);
    unpaid.remove(account);
    const auto found = walks.find(account);
    if (found == walks.end())
        return;
    std::vector<KeptWalk> kept;
    // A walk for which `keepBefore` answers false has nothing usable left and is dropped. The
    // others are moved over, so `found` must be swapped before it is read again.
    for (KeptWalk& walk : *found)
        if (EngineKeptWalks::keepBefore(walk, place))
            kept.push_back(std::move(walk));
    found->swap(kept);
    if (found->empty())
        walks.erase(found);
}

// The maps are worked out here when the caller has none. A caller asking for several accounts
// should pass them, or use `balances`, so that they are built once. For a card
// `includeUnconfirmed` has no effect.
double FinanceBalances::balance(FinanceAccount* account, const TransactionList& transactions, Date upToDate,
    const ConfirmedOccurrenceMap* precalculatedConfirmed, const ParentMap* precalculatedParents, bool includeUnconfirmed)
{
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = precalculatedConfirmed ? *precalculatedConfirmed : EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = precalculatedParents ? *precalculatedParents : EngineMovements::referencedParentMap(transactions);
    // A card's balance is minus what it owes by that day: a charge waiting for its
    // confirmation is owed all the same, one dated later is not yet.
    if (account->type() == AccountType::credit) {
        const std::vector<EngineState::MovementRow> rows = EngineMovements::movementRows(transactions, parents, account);
        return -CardDebt::debtOnDayIn(env, account, EngineState::MovementRows(rows), upToDate, confirmed);
    }
    return balanceIn(env, account, transactions, upToDate, confirmed, parents, includeUnconfirmed);
}

// Returns one figure per account, in the order of `accounts`. The confirmed map, the parents and
// the clock are shared, so the figures all refer to the same moment.
QList<double> FinanceBalances::balances(const AccountList& accounts, const TransactionList& transactions, Date upToDate,
    const ConfirmedOccurrenceMap* precalculatedConfirmed, bool includeUnconfirmed)
{
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = precalculatedConfirmed ? *precalculatedConfirmed : EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    // Each account's own movements, in list order, give the sums a pass over all of them gives.
    const AccountMovements byAccount = EngineMovements::groupByAccount(transactions, parents);
    QList<double> out;
    out.reserve(accounts.size());
    for (FinanceAccount* account : accounts)
        out.append(account->type() == AccountType::credit
                ? -CardDebt::debtOnDayIn(env, account, byAccount.rowsOf(account->id), upToDate, confirmed)
                : balanceIn(env, account, byAccount.rowsOf(account->id), upToDate, confirmed, includeUnconfirmed));
    return out;
}

// Any day of `upToMonth` gives the same result, since the projection covers that month to its end.
double FinanceBalances::projectedBalance(FinanceAccount* account, const TransactionList& transactions, Date upToMonth,
    bool includeUnconfirmed, const ConfirmedOccurrenceMap* precalculatedConfirmed)
{
    const Env env = Env::make();
    if (precalculatedConfirmed)
        return projectedBalanceIn(env, account, transactions, upToMonth, *precalculatedConfirmed, includeUnconfirmed);
    return projectedBalanceIn(env, account, transactions, upToMonth, EngineOccurrences::confirmedMap(env, transactions), includeUnconfirmed);
}

// `transactions` may be just the account's own movements, in their original order: only
// movements naming the account as origin or destination count.
double FinanceBalances::projectedBalanceIn(const Env& env, FinanceAccount* account, const TransactionList& transactions,
    Date upToMonth, const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed)
{
    double running = account->initialBalance;
    const int target = env.monthIndex(upToMonth);
    // The first instant of the following month: for any day in March it is 1 April, so all of
    // March falls before it.
    const Date seriesLimit = env.cal.addingMonths(1, env.startOfMonth(upToMonth));
    for (FinanceTransaction* t : transactions) {
        const bool isOrigin = EngineAccounts::sameAccount(t->account, account);
        const bool isDestination = EngineAccounts::sameAccount(t->destinationAccount, account);
        if (!isOrigin && !isDestination)
            continue;
        if (EngineMovements::waitsForReview(t))
            continue;
        // Dated after the target month: counted only when it counts at once.
        if (!(t->date < seriesLimit) && !t->countImmediately.value_or(false))
            continue;
        const TransactionType type = t->type();
        // A transfer moves `totalAmount` out of its origin and `destinationAmount` (when
        // given) into its destination, once per counted occurrence.
        const auto applyTransfer = [&](double originAmount, double destinationAmount) {
            if (isOrigin)
                running -= originAmount;
            if (isDestination)
                running += destinationAmount;
        };
        // A count of zero installments is treated like one: a single movement for its whole
        // amount.
        if (!t->isFixed && t->installments <= 1) {
            if (type == TransactionType::transfer)
                applyTransfer(t->totalAmount, t->destinationAmount.value_or(t->totalAmount));
            else
                running += signedFor(type, t->totalAmount);
        } else if (!t->isFixed) {
            // Index of the last installment due by the target month, one per month. A plan of 6
            // starting in January gives 2 for March, so installments 0 to 2 count. A plan that
            // starts after the target gets this far only if it counts immediately; `max` then
            // gives 0, its first installment.
            const qint64 last = std::min<qint64>(std::max(0, target - env.monthIndex(t->date)), t->installments - 1);
            // No limit date is needed, as `last` already bounds the plan by month.
            const double sum = EngineOccurrences::countedInstallments(env, t, last, std::nullopt, confirmed, includeUnconfirmed);
            if (type == TransactionType::transfer)
                applyTransfer(sum, sum);
            else
                running += signedFor(type, sum);
        } else {
            // Bounded by the end of the target month even when the series counts immediately,
            // unlike in `balanceEffect`.
            const double count = double(FinanceSeries::count(env, t, seriesLimit, confirmed, includeUnconfirmed));
            if (type == TransactionType::transfer)
                applyTransfer(t->totalAmount * count, t->destinationAmount.value_or(t->totalAmount) * count);
            else
                running += signedFor(type, t->totalAmount * count);
        }
    }
    return running;
}

// Picks the calculation from where `month` lies relative to now: past and current months are
// valued at an instant, future ones are projected. `rows`, when given, must be the rows of this
// same account; it spares building them from `transactions`.
FinanceBalances::AccountMonthFigure FinanceBalances::accountMonthFigureIn(const Env& env, FinanceAccount* account,
    const TransactionList& transactions, Date month, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents,
    const SimulationEnvironment* simulation, const MovementRows* rows)
{
    AccountMonthFigure figure;
    const int target = env.monthIndex(month);
    const int current = env.monthIndex(env.now);
    figure.period = target < current ? FigurePeriod::past : target > current ? FigurePeriod::future : FigurePeriod::current;
    // A past month is valued at its last second, the current one now.
    const Date valuation = figure.period == FigurePeriod::past
        ? env.cal.addingMonths(1, env.startOfMonth(month)).addingTimeInterval(-1)
        : env.now;
    if (account->type() != AccountType::credit) {
        // A future month includes occurrences still unconfirmed, while past and current months
        // leave them out. The figure can therefore jump between this month and the next without
        // any new movement.
        figure.balance = figure.period == FigurePeriod::future
            ? projectedBalanceIn(env, account, transactions, month, confirmed, true)
            : rows ? balanceIn(env, account, *rows, valuation, confirmed, false)
                   : balanceIn(env, account, transactions, valuation, confirmed, parents, false);
        return figure;
    }
    if (figure.period == FigurePeriod::future) {
        // Stands in when the caller simulates nothing, so the projection gets an environment
        // either way. It has to outlive the call below.
        const SimulationEnvironment none;
        figure.cardDebt = CardDebt::projectedCreditCardDebtIn(
            env, account, transactions, month, true, simulation ? simulation : &none, confirmed, parents, rows);
    } else {
        figure.cardDebt = rows ? CardDebt::creditCardDebtIn(env, account, *rows, valuation, confirmed)
                               : CardDebt::creditCardDebtIn(env, account, transactions, valuation, confirmed, parents);
    }
    // For a card the balance is the debt with its sign turned: owing 300 shows as -300.
    figure.balance = -figure.cardDebt;
    return figure;
}

// Groups the movements once and then values each account on its own share, in the order of
// `accounts`.
QList<FinanceBalances::AccountMonthFigure> FinanceBalances::accountMonthFigures(const AccountList& accounts,
    const TransactionList& transactions, Date month, const SimulationEnvironment* simulation)
{
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    // Each account's movements keep the list's order, so the sums equal a pass over all of them.
    const AccountMovements byAccount = EngineMovements::groupByAccount(transactions, parents);
    QList<AccountMonthFigure> out;
    out.reserve(accounts.size());
    for (FinanceAccount* account : accounts)
        out.append(accountMonthFigureIn(env, account, EngineMovements::movementsOf(byAccount.rowsOf(account->id)), month, confirmed, parents, simulation));
    return out;
}

// Takes the balance at the end of the target month and, for a digital account with yield enabled
// and a positive rate, adds the yield still to come day by day. Nothing is stored.
double FinanceBalances::projectedEndOfMonthBalance(FinanceAccount* account, const TransactionList& transactions, Date targetMonth)
{
    const Env env = Env::make();
    const Date monthStart = env.startOfMonth(targetMonth);
    const Date nextMonthStart = env.cal.addingMonths(1, monthStart);
    const Date lastDay = env.cal.addingDays(-1, nextMonthStart);
    const Date limit = env.cal.addingDays(1, env.startOfDay(lastDay));
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    double b = balanceIn(env, account, transactions, limit, confirmed, parents, false);
    const double rate = account->yieldRate.value_or(0);
    if (account->type() == AccountType::digital && account->yieldEnabled && rate > 0) {
        // Yield is added from the later of today and the last calculated day, so days already
        // calculated are not earned twice.
        const Date start = std::max(env.today,
            account->lastYieldCalculationDate ? env.startOfDay(*account->lastYieldCalculationDate) : env.today);
        // A target month that has already ended adds no yield.
        if (lastDay > start) {
            const double cap = account->yieldMaxAmount.value_or(0);
            Date cursor = start;
            // At most the days of one month past today; guards a corrupt date.
            for (int guard = 0; guard < 400; ++guard) {
                // Each pass earns one day, up to the limit: from 10 June to 1 July that makes 21
                // passes.
                const Date next = env.cal.addingDays(1, cursor);
                if (!(next <= limit))
                    break;
                if (b > 0) {
                    // Only the part up to the cap earns, and a cap of zero means no cap. With
                    // 5,000 held and a cap of 1,000, the day's yield is worked out on 1,000.
                    const double base = cap > 0 ? std::min(b, cap) : b;
                    // The yearly rate is spread over 360 days and compounds daily: 1,000 at 12
                    // earns 0.3333 the first day, and the next day earns on 1,000.3333. Rounding
                    // waits until the end so that daily fractions aren't lost.
                    b += base * (rate / 100.0) / 360.0;
                }
                cursor = next;
            }
        }
    }
    return EngineFigures::roundToCents(b);
}

// Adds amounts as they stand, whatever their currency, so the total means something only when the
// accounts share one.
double FinanceBalances::accumulatedBalance(Date before, const TransactionList& transactions, const AccountList& accounts)
{
    return accumulated(before, transactions, accounts, QString(), nullptr);
}

// With an empty `baseCurrency` nothing is converted and the result equals `accumulatedBalance`.
double FinanceBalances::accumulatedBalanceInBase(
    Date before, const TransactionList& transactions, const AccountList& accounts, const QString& baseCurrency) const
{
    return accumulated(before, transactions, accounts, baseCurrency, &m_engine);
}

// Initial balances of the accounts other than cards, plus income and minus expenses whose cash
// date falls in a month before that of `before`. Movements come from the whole list, not just
// those of `accounts`. Plans and series are walked occurrence by occurrence, because each has its
// own cash date.
double FinanceBalances::accumulated(
    Date before, const TransactionList& transactions, const AccountList& accounts, const QString& baseCurrency, const EngineContext* engine)
{
    const Env env = Env::make();
    const bool converting = engine && !baseCurrency.isEmpty();
    // Parents serve only to find an amount's currency, so they are not built when nothing is
    // converted.
    const ParentMap parents = converting ? EngineMovements::referencedParentMap(transactions) : ParentMap();
    const auto inBase = [&](double amount, const FinanceAccount* account) {
        return converting && account ? engine->convert(amount, account->currencyCode, baseCurrency) : amount;
    };
    double total = 0;
    for (FinanceAccount* a : accounts)
        if (a->type() != AccountType::credit)
            total += inBase(a->initialBalance, a);
    const int target = env.monthIndex(before);
    // A month index is year * 12 plus a month from 0: 24305 gives year 2025 and remainder 5, so
    // month 6, June.
    const int targetYear = target / 12;
    const int targetMonth = target % 12 + 1;
    const Date targetStart = env.startOfMonth(before);
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    // Compares months, not days: with a target in June, 31 May counts and 1 June does not.
    const auto beforeTarget = [&](Date d) { return env.monthIndex(d) < target; };
    const auto add = [&](FinanceTransaction* t, double amount) {
        if (converting) {
            const FinanceTransaction* series = t->parentTransactionID ? parents.value(*t->parentTransactionID) : nullptr;
            amount = engine->convert(amount, amountCurrency(t, baseCurrency, series), baseCurrency);
        }
        // Transfers fall through both branches and leave the total as it is.
        const TransactionType type = t->type();
        if (type == TransactionType::income)
            total += amount;
        else if (type == TransactionType::expense)
            total -= amount;
    };
    for (FinanceTransaction* t : transactions) {
        // A movement waiting for review counts nowhere, as in the month's projections.
        if (EngineMovements::waitsForReview(t))
            continue;
        const auto parts = env.cal.components(t->date);
        const int y = *parts.year;
        const int m = *parts.month;
        // A coarse cut by the movement's own date: for June, one dated in September is skipped and
        // one in August still goes on. Those that pass are decided by `beforeTarget`.
        if (y > targetYear || (y == targetYear && m > targetMonth + 2))
            continue;
        if (!t->isFixed && t->installments <= 1) {
            if (beforeTarget(CardCycles::effectiveDateIn(env, t, t->date, AccountingBasis::cash)))
                add(t, t->totalAmount);
            continue;
        }
        const bool monthGranular = EngineOccurrences::isMonthGranular(t->recurrenceFrequency());
        if (!t->isFixed) {
            const double each = t->installmentAmount();
            const double advanced = t->advancedPaymentsTotal.value_or(0);
            for (qint64 i = 0; i < t->installments; ++i) {
                // Advance payments count as paid before the first installment, so they shorten the
                // plan from its end. With 1,200 in 12 installments of 100 and 250 advanced, index
                // 9 has 1,150 paid before it and adds just 50; index 10 would have 1,250, and the
                // loop stops.
                const double paidBefore = double(i) * each + advanced;
                if (t->totalAmount <= paidBefore)
                    break;
                auto d = t->installmentDate(i, env.cal);
                if (!d)
                    d = EngineCalendar::addingMonths(env.cal, i, t->date);
                // An installment that can't be dated is left out, but those after it are still
                // tried.
                if (!d)
                    continue;
                if (FinanceSeries::countsOccurrence(env, t, *d, monthGranular, confirmed, false)
                    && beforeTarget(CardCycles::effectiveDateIn(env, t, *d, AccountingBasis::cash)))
                    add(t, std::min(each, t->totalAmount - paidBefore));
            }
            continue;
        }
        const bool hasEnd = t->endDate.has_value();
        const Date endDay = hasEnd ? env.startOfDay(*t->endDate) : Date();
        const RecurrenceInterval step = t->recurrenceFrequency().interval();
        // The occurrence step: false stops the walk.
        const auto occurrence = [&](Date d) {
            // The end day is exclusive: an occurrence on that day no longer belongs to the series.
            if (hasEnd && env.startOfDay(d) >= endDay)
                return false;
            // An uncounted or hidden occurrence is passed over without ending the walk, since
            // later ones may still count.
            if (!FinanceSeries::countsOccurrence(env, t, d, monthGranular, confirmed, false) || FinanceSeries::isHidden(env, t, d))
                return true;
            if (beforeTarget(CardCycles::effectiveDateIn(env, t, d, AccountingBasis::cash))) {
                add(t, t->totalAmount);
                return true;
            }
            // The first cash date in the target month or later ends the walk, which relies on
            // later occurrences not having earlier cash dates.
            return false;
        };
        if (step.kind == RecurrenceInterval::Kind::days) {
            // A step below 1 would keep the date from moving forward and the loop from ending.
            const qint64 n = std::max<qint64>(1, step.value);
            Date c = t->date;
            while (c < targetStart) {
                if (!occurrence(c))
                    break;
                const auto next = EngineCalendar::addingDays(env.cal, n, c);
                if (!next)
                    break;
                c = *next;
            }
        } else if (step.kind == RecurrenceInterval::Kind::semiMonthly) {
            const Date startDay = env.startOfDay(t->date);
            // Starts from the first of the month so that both days of the first month are looked
            // at; those before the series' start day are skipped just below.
            Date cursor = env.startOfMonth(t->date);
            bool stop = false;
            while (!stop && cursor <= targetStart) {
                const Date next = env.cal.addingMonths(1, cursor);
                for (const auto& c : env.semiMonthlyDays(cursor)) {
                    if (!c || env.startOfDay(*c) < startDay)
                        continue;
                    if (hasEnd && env.startOfDay(*c) >= endDay) {
                        stop = true;
                        break;
                    }
                    // The answer is not used here: this walk ends at the end day checked above or
                    // once the target month has been visited.
                    occurrence(*c);
                }
                cursor = next;
            }
        } else {
            const qint64 n = std::max<qint64>(1, step.value);
            // Months from the start to the target, plus two. From November 2024 to February 2025
            // that is 12 + (2 - 11) + 2 = 5, so a monthly series tries offsets 0 to 5 and a
            // quarterly one 0 and 3.
            const qint64 last = std::max<qint64>(0, qint64(targetYear - y) * 12 + (targetMonth - m) + 2);
            for (qint64 k = 0; k <= last; k += n) {
                // Each date is counted from the series' start, not from the previous occurrence,
                // so an adjustment made for one month does not carry over to the next.
                const auto c = EngineCalendar::addingMonths(env.cal, k, t->date);
                if (!c)
                    continue;
                if (t->endDate && *c >= *t->endDate)
                    break;
                if (FinanceSeries::countsOccurrence(env, t, *c, monthGranular, confirmed, false) && !FinanceSeries::isHidden(env, t, *c)
                    && beforeTarget(CardCycles::effectiveDateIn(env, t, *c, AccountingBasis::cash)))
                    add(t, t->totalAmount);
            }
        }
    }
    return total;
}

// The account decides first, the origin before the destination, so a transfer is read in its
// origin's currency. `series` lets the effective accounts take the parent into account. `fallback`
// is returned when neither an account nor a stored code is found.
QString FinanceBalances::amountCurrency(const FinanceTransaction* t, const QString& fallback, const FinanceTransaction* series)
{
    if (!t)
        return fallback;
    const auto [origin, destination] = EngineMovements::effectiveAccounts(t, series);
    if (const FinanceAccount* a = origin ? origin : destination)
        return a->currencyCode;
    // A movement with no account (or whose account is gone) keeps the code it was written with.
    if (t->currencyCode && !t->currencyCode->isEmpty())
        return *t->currencyCode;
    return fallback;
}

// Writes a typed amount into `t` in the account's currency. False means there was no usable
// conversion, and `t` is then unchanged, because both checks come before the first write.
bool FinanceBalances::storeTypedAmount(FinanceTransaction& t, double typed, const QString& typedCurrency,
    const QString& accountCurrency, const std::map<QString, double>& rates)
{
    const QString from = typedCurrency.isEmpty() ? accountCurrency : typedCurrency;
    if (from == accountCurrency) {
        t.totalAmount = Currency::roundedToMinorUnit(typed, accountCurrency);
        // Clears what an earlier conversion may have left, so the movement doesn't keep an
        // original amount that no longer matches.
        t.originalAmount = std::nullopt;
        t.originalCurrency = std::nullopt;
        t.exchangeRateUsed = std::nullopt;
    } else {
        // Converting 1 gives the rate itself, which is kept unrounded while the amount is rounded.
        // Typing 9.99 at 1.0837 gives 10.826163, stored as 10.83 in a currency with two decimals.
        const std::optional<double> rate = ExchangeRateService::tryConvert(rates, 1, from, accountCurrency);
        const std::optional<double> converted = convertedAmount(rates, typed, from, accountCurrency);
        if (!rate || !converted)
            return false;
        t.totalAmount = *converted;
        t.originalAmount = typed;
        t.originalCurrency = from;
        t.exchangeRateUsed = rate;
    }
    t.currencyCode = accountCurrency;
    return true;
}

// Returns the rounded figure and leaves the movement as it is; storing it is up to the caller.
double FinanceBalances::roundedConvertedAmount(const FinanceTransaction* converted, const FinanceTransaction* series)
{
    return Currency::roundedToMinorUnit(converted->totalAmount, amountCurrency(converted, QString(), series));
}

// Empty when the pair has no rate, and also when the result is infinite or not a number, so that
// such a value can't reach a stored amount.
std::optional<double> FinanceBalances::convertedAmount(const std::map<QString, double>& rates, double amount, const QString& from, const QString& to)
{
    const std::optional<double> converted = ExchangeRateService::tryConvert(rates, amount, from, to);
    if (!converted || !std::isfinite(*converted))
        return std::nullopt;
    return Currency::roundedToMinorUnit(*converted, to);
}

// Looks at the movement behind the occurrence first, then at its mock destination account, then at
// `fallback`.
QString FinanceBalances::occurrenceCurrency(const VirtualTransaction& occurrence, const ParentMap& parents, const QString& fallback)
{
    if (const FinanceTransaction* o = occurrence.originalTransaction) {
        const FinanceTransaction* series = o->parentTransactionID ? parents.value(*o->parentTransactionID) : nullptr;
        // An empty fallback is passed on purpose: an empty code then means that the movement
        // settles nothing, and the next source is tried.
        if (const QString code = amountCurrency(o, QString(), series); !code.isEmpty())
            return code;
    }
    if (occurrence.mockDestinationAccount)
        return occurrence.mockDestinationAccount->currencyCode;
    return fallback;
}
