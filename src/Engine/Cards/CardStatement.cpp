/*
 * Works out what a credit card owes: as a running debt up to two cut-off instants, as one month's
 * statement sums, and as a line-by-line breakdown of that statement. The movements are read as
 * one-off, as an endless series or as a plan of instalments, and each kind is placed by its own
 * dates. The debt and the statement sums walk prepared rows and may reuse earlier results stored
 * beside those rows; the breakdown walks the transactions themselves and takes the balance
 * entering the month from the debt chain. The sums and the breakdown apply the same date windows
 * separately, so a rule changed in one has to be changed in the other.
 */
#include "Engine/Cards/CardStatement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/Cards/CardCycles.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineAccounts.h"
#include "Engine/EngineCalendar.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineFigures.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/Series/FinanceSeries.h"
#include "Engine/SimulationEnvironment.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"

namespace {

// Compares by id, so two objects for the same account match; a null on either side matches
// nothing.
bool isAccount(const FinanceAccount* a, const FinanceAccount* card) { return a && card && a->id == card->id; }

// Text for the ids of breakdown lines: the date as seconds since 1970, which tells apart the
// occurrences of one series.
QString secondsText(Date date) { return Text::shortestDouble(date.timeIntervalSince1970()); }

} // namespace

// Amount of the instalment at a zero-based index, or nothing once the instalments before it and
// the advance payments cover the total. With a total of 100 in 3 instalments of 33.333…, indexes 0
// and 1 give 33.33 and index 2 gives 33.34. With 50 advanced, index 0 gives 33.33, index 1 the
// remaining 16.67, and index 2 nothing.
std::optional<double> CardStatement::cardInstallmentAmount(const FinanceTransaction* plan, qint64 index)
{
    // Left unrounded here: the tests for covered and last compare exact multiples, and rounding is
    // applied to the billed amount alone.
    const double each = plan->installmentAmount();
    const double advanced = plan->advancedPaymentsTotal.value_or(0);
    const double covered = double(index) * each + advanced;
    if (!(plan->totalAmount > covered))
        return std::nullopt;
    // The last one billed is not necessarily the last of the plan: advance payments shorten the
    // plan from its end, so an instalment is also last when the next would start at or past the
    // total.
    const bool last = index + 1 >= plan->installments || !(plan->totalAmount > double(index + 1) * each + advanced);
    if (!last)
        return EngineFigures::roundToCents(std::min(each, plan->totalAmount - covered));
    // The last instalment billed takes what the rounded ones before it left, so the plan
    // bills exactly its total less the advance payments.
    const double billedBefore = double(index) * EngineFigures::roundToCents(each);
    return std::max(0.0, EngineFigures::roundToCents((plan->totalAmount - advanced) - billedBefore));
}

// A confirmed instalment is not billed from its plan, because the movement that confirms it is
// summed in its own right and the charge would count twice.
bool CardStatement::billsInstalment(const Env& env, FinanceTransaction* plan, Date date, const ConfirmedOccurrenceMap& confirmed)
{
    return EngineOccurrences::instalmentStanding(env, plan, date, confirmed) != EngineOccurrences::InstalmentStanding::confirmed;
}

// A movement outside a series passes whatever its date; an occurrence of a series has to fall
// strictly before the day from which series stop charging.
bool CardStatement::billsUnconfirmedCharge(const Env& env, const FinanceTransaction* movement, Date date)
{
    return !movement->isFixed || date < EngineOccurrences::seriesChargesBefore(env);
}

// Both ends of the cycle belong to it. The movement is handed on to getCycleRange(), so the range
// asked for is the one for that movement, not a general one for the card.
bool CardStatement::holdsCharge(const FinanceAccount* card, Date month, const FinanceTransaction* movement, Date date)
{
    const CycleRange cycle = CardCycles::getCycleRange(month, card, movement);
    return cycle.start <= date && date <= cycle.end;
}

// Debt of the card: charges before one instant less credits before another, less the initial
// balance, and not below zero. The two sums are each split into a part that depends on the day and
// a part that depends on the credits' instant, so that moving the instant alone need not repeat
// the walk over series and plans.
double CardStatement::unpaidChargesIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date chargesBefore, Date creditsBefore,
    const ConfirmedOccurrenceMap& confirmed)
{
    // What the rows add is kept with the card's rows: the part of the rows that read the day
    // while the day, the period and the confirmed occurrences stay as they were; the others'
    // while no date they compare with the instant lies between the instant then and now.
    EngineState::KeptWalks* kept = nullptr;
    if (env.keptRows && env.keptRows->kept && !rows.isEmpty()) {
        // Results are stored for the card's own kept rows alone. Comparing the address and the
        // length recognises them without reading them; a list put together for one call is summed
        // without being stored.
        const MovementRows own = env.keptRows->rowsOf(card->id);
        if (own.begin() == rows.begin() && own.size() == rows.size())
            kept = env.keptRows->kept;
    }
    // Before the cut-over a series' credits read the instant too: nothing is kept then.
    const quint64 stamp = kept && !(creditsBefore < env.cutover) ? kept->stampFor(confirmed) : 0;
    // What the walk depends on besides the instant. A stored result is reused when sameWalk()
    // accepts it against these values.
    EngineState::KeptUnpaid made { rows.begin(), rows.size(), stamp, env.cal.timeZoneId(), chargesBefore.timeIntervalSinceReferenceDate(),
        env.today.timeIntervalSinceReferenceDate() };
    const double instant = creditsBefore.timeIntervalSinceReferenceDate();
    bool dayKnown = false;
    bool instantKnown = false;
    // A stamp of 0 stands for a result that may not be stored, and a stamp other than 0 implies
    // that `kept` is set, so it can be used below without another test.
    if (stamp != 0)
        if (const auto found = kept->unpaid.constFind(card->id); found != kept->unpaid.cend() && found->sameWalk(made)) {
            dayKnown = true;
            made.byDay = found->byDay;
            // The bounds are the nearest dates on each side of the earlier instant. With dates at
            // 10, 20 and 30 and an instant of 25 they are 20 and 30: an instant from just above 20
            // up to 30 itself splits the dates alike, while 20 would drop the date at 20, as the
            // comparison is strict.
            instantKnown = found->lastBefore < instant && instant <= found->firstFrom;
            if (instantKnown) {
                made.byInstant = found->byInstant;
                made.lastBefore = found->lastBefore;
                made.firstFrom = found->firstFrom;
            }
        }
    // Whether a date compared with the instant counts, noting the bounds it sets.
    const auto beforeTheInstant = [&](Date d) {
        const double at = d.timeIntervalSinceReferenceDate();
        if (at < instant) {
            made.lastBefore = std::max(made.lastBefore, at);
            return true;
        }
        made.firstFrom = std::min(made.firstFrom, at);
        return false;
    };

    // A series' charges count once their day has come; its credits, as the accounts' balances
    // count them, are those before the cut-over that no confirmed occurrence stands for.
    const Date seriesCharged = std::min(chargesBefore, EngineOccurrences::seriesChargesBefore(env));
    // Past the cut-over this date stops moving with the instant, which is what lets the series'
    // credits sit in the part that reads the day.
    const Date seriesCredited = std::min(creditsBefore, env.cutover);
    // The initial balance is read at each call and is not part of the stored sums. A negative one
    // is debt: charges of 500, credits of 200 and an initial balance of -100 leave 400 owed.
    const auto owed = [&] {
        const double charges = made.byDay[0] + made.byInstant[0];
        const double credits = made.byDay[1] + made.byInstant[1];
        return std::max(0.0, charges - credits - card->initialBalance);
    };
    // The instant's part is taken over only along with the day's, so when the loop below runs it
    // is the day's part that may already be known, and the rows belonging to it are skipped.
    if (dayKnown && instantKnown)
        return owed();
    for (const MovementRow& row : rows) {
        const bool fromCard = isAccount(row.origin, card);
        const bool toCard = isAccount(row.destination, card);
        if ((!fromCard && !toCard) || row.inReview)
            continue;
        // A series' or a plan's charges and a series' credits read the day, not the instant.
        FinanceTransaction* t = row.transaction;
        const TransactionType type = row.type;
        // One-off expenses fall in the instant's part although they compare with the charges'
        // date: that date is among the values of the walk, so a stored sum is tied to it as well.
        const bool readsTheDay = !row.oneOff && (t->isFixed || type == TransactionType::expense);
        if (readsTheDay ? dayKnown : instantKnown)
            continue;
        std::array<double, 2>& sums = readsTheDay ? made.byDay : made.byInstant;
        const bool transfer = type == TransactionType::transfer;
        const bool expense = type == TransactionType::expense;
        // What moves money between accounts counts once made, as the accounts' balances count it.
        const bool charge = expense || (transfer && !toCard);
        if (!row.oneOff && t->isFixed) {
            // A series is counted, not listed: its amount is the same for each occurrence, and the
            // date limits are already applied in the two dates passed.
            const double count = double(expense ? FinanceSeries::count(env, t, seriesCharged, confirmed, true)
                                                : FinanceSeries::count(env, t, seriesCredited, confirmed, false));
            if (charge)
                sums[0] += t->totalAmount * count;
            else
                sums[1] += (transfer ? t->destinationAmount.value_or(t->totalAmount) : t->totalAmount) * count;
        } else if (!row.oneOff && !transfer) {
            // The instalments fall month after month: those from the period's end on are not read.
            const std::vector<std::optional<Date>>& dates = env.instalmentDates(t);
            // The list of dates has one entry per instalment, so the index stays within it.
            for (qint64 i = 0; i < t->installments; ++i) {
                const std::optional<double> amount = cardInstallmentAmount(t, i);
                const std::optional<Date>& d = dates[size_t(i)];
                // Leaving the loop is right in both cases: once an amount is missing the later
                // ones are missing too, and the dates rise with the index. An instalment without a
                // date neither adds nor ends the walk.
                if (!amount || (d && !(expense ? *d < chargesBefore : beforeTheInstant(*d))))
                    break;
                if (d && billsInstalment(env, t, *d, confirmed))
                    sums[expense ? 0 : 1] += *amount;
            }
        } else if (expense) {
            if (row.date < chargesBefore)
                sums[0] += row.amount;
        } else if (beforeTheInstant(row.date) && charge) {
            // The date is tested before `charge` on purpose. In the other order a credit would
            // skip beforeTheInstant(), its date would set no bound, and the stored sum would be
            // reused for instants it does not fit.
            sums[0] += row.amount;
        } else if (row.date < creditsBefore) {
            // Credits alone get this far with a date before the instant: a charge that early was
            // taken by the branch above, and a later one fails this test. A transfer counts with
            // the amount that arrives at the card.
            sums[1] += transfer ? row.destinationAmount : row.amount;
        }
    }
    // Has to be computed before `made` is moved away, since owed() reads its sums from there.
    const double result = owed();
    // Inserting replaces the card's earlier entry, so a card holds one stored debt at a time.
    if (stamp != 0)
        kept->unpaid.insert(card->id, std::move(made));
    return result;
}

// Forms the rows for this call in a local vector. Their address differs from that of the kept
// rows, so the statement is summed anew and not stored.
RawUnpaidDebt CardStatement::rawUnpaidDebtIn(const Env& env, FinanceAccount* card, const TransactionList& transactions, Date month,
    bool includeUnconfirmed, const ConfirmedOccurrenceMap& confirmed, const ParentMap& parents)
{
    const std::vector<MovementRow> rows = EngineMovements::movementRows(transactions, parents, card);
    return rawUnpaidDebtIn(env, card, rows, month, includeUnconfirmed, confirmed);
}

// One card's statement for a month, summed over its rows: the one-off rows' part apart from
// the others', as it may be kept with the rows.
class CardStatementWalk {
public:
    using Env = EngineState::Env;
    using MovementRow = EngineState::MovementRow;
    using MovementRows = EngineState::MovementRows;
    using KeptStatement = EngineState::KeptStatement;

    // Settles the dates and flags the walk shares. A statement for a month after the current one
    // counts projected occurrences even if the caller did not ask for them. The sums start at zero
    // and grow, so an object serves for one run().
    CardStatementWalk(const Env& env, FinanceAccount* card, Date month, bool includeUnconfirmed,
        const ConfirmedOccurrenceMap& confirmed)
        : m_env(env)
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

    // Joins the two groups of sums. The past part is charges less payments less the initial
    // balance and is not held at zero: past charges of 900, payments of 1000 and an initial
    // balance of -50 give -50, a balance in the card's favour.
    RawUnpaidDebt run(const MovementRows& rows)
    {
        // The one-off rows' part is read from a kept statement of these very rows and dates, else
        // worked out and kept when the rows are kept.
        EngineState::KeptWalks* kept = nullptr;
        if (m_env.keptRows && m_env.keptRows->kept && !rows.isEmpty()) {
            const MovementRows own = m_env.keptRows->rowsOf(m_card->id);
            if (own.begin() == rows.begin() && own.size() == rows.size())
                kept = m_env.keptRows->kept;
        }
        // Both ways end with the same sums in m_oneOff and m_spread; the second also stores them
        // or takes them from the store.
        if (!kept) {
            for (const MovementRow& row : rows)
                add(row);
        } else {
            addKept(*kept, rows);
        }
        return RawUnpaidDebt { m_oneOff.currentCharges + m_spread.currentCharges,
            ((m_oneOff.pastCharges + m_spread.pastCharges) - (m_oneOff.pastPayments + m_spread.pastPayments)) - m_card->initialBalance,
            m_oneOff.currentPayments + m_spread.currentPayments,
            m_oneOff.currentPaymentsInPreviousMonth + m_spread.currentPaymentsInPreviousMonth };
    }

private:
    // What the rows add up to.
    struct Sums {
        // Charges are split by cut-off dates and payments by payment dates, so the current charges
        // and the current payments cover different spans of time.
        double currentCharges = 0;
        double pastCharges = 0;
        double pastPayments = 0;
        double currentPayments = 0;
        // A part of currentPayments, not an addition to it: those of them that fall in the month
        // before the statement's.
        double currentPaymentsInPreviousMonth = 0;
        // The order of the values here and in of() has to agree, and a new field needs a place in
        // both, or stored sums would come back in the wrong fields.
        std::array<double, 5> kept() const { return { currentCharges, pastCharges, pastPayments, currentPayments, currentPaymentsInPreviousMonth }; }
        static Sums of(const std::array<double, 5>& k) { return Sums { k[0], k[1], k[2], k[3], k[4] }; }
    };
    // A movement's cut-offs depend only on whether it reads as an instalment.
    struct Cutoffs {
        // End of the statement asked for, inclusive.
        Date current;
        // End of the statement before it, also inclusive; what falls on or before it is past.
        Date previous;
    };

    // Each style's pair of dates is worked out at its first use and then held for the walk, since
    // many rows share it.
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
        // The sums depend on which statement the date falls in and not on the cut-offs themselves,
        // so when both readings agree either pair will do.
        if (statementOf(plain, row.date) == statementOf(cutoffsOf(true), row.date))
            return plain;
        return cutoffsOf(row.transaction->titleNamesInstallment());
    }

    // A charge after the current cut-off is left out, as it belongs to a later statement. The
    // limits are those of statementOf(), and cutoffsFor() relies on the two agreeing.
    static void charge(Sums& sums, const Cutoffs& cutoffs, Date d, double amount)
    {
        if (d > cutoffs.previous && d <= cutoffs.current)
            sums.currentCharges += amount;
        else if (d <= cutoffs.previous)
            sums.pastCharges += amount;
    }
    // Places a payment by due dates. For a June statement due on 5 June, with the one before due
    // on 5 May, a payment of 4 May is past; one of 20 May is current and also noted as made in the
    // previous month; one of 20 June is current although it comes after the due date, because it
    // falls in the statement's month; one of 2 July is left out.
    void payment(Sums& sums, Date d, double amount) const
    {
        if (d <= m_previousPaymentDate) {
            sums.pastPayments += amount;
        } else if (d <= m_paymentDate || m_env.monthIndex(d) == m_monthIndex) {
            sums.currentPayments += amount;
            // The same payment may be current in two neighbouring statements: the one of 20 June
            // counts for June by its month and for July by its due date. This separate sum lets a
            // reader of both tell the overlap.
            if (m_env.monthIndex(d) == m_previousMonthIndex)
                sums.currentPaymentsInPreviousMonth += amount;
        }
    }

    // Sends a row to the sums by its kind. The order of the tests matters: a series comes first,
    // so that a recurring transfer is expanded, and transfers come before plans, so that a
    // transfer is not split into instalments.
    void add(const MovementRow& row)
    {
        const bool fromCard = EngineAccounts::sameAccount(row.origin, m_card);
        const bool toCard = EngineAccounts::sameAccount(row.destination, m_card);
        // A movement waiting for review is in no statement, as in the card's debt.
        if ((!fromCard && !toCard) || row.inReview)
            return;
        // The group has to follow `oneOff` strictly: addKept() takes the one-off sums from the
        // store and replays the other rows, and a row in the wrong group would be lost or counted
        // twice.
        Sums& sums = row.oneOff ? m_oneOff : m_spread;
        FinanceTransaction* t = row.transaction;
        const Cutoffs cutoffs = cutoffsFor(row);
        const TransactionType type = row.type;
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

    // Adds the occurrences of a series: charges by counting them up to each cut-off, payments by
    // listing their dates.
    void addSeries(Sums& sums, const Cutoffs& cutoffs, FinanceTransaction* t, TransactionType type, bool fromCard, bool toCard)
    {
        // The start of the month after the statement's. For a future statement it reaches at least
        // three days past the cut-off, so that a cut-off falling near or after the month's end
        // does not lose charges.
        Date horizon = m_env.cal.addingMonths(1, m_env.startOfMonth(m_month));
        if (m_future)
            horizon = std::max(horizon, m_env.cal.addingDays(3, cutoffs.current));
        const bool charges = type == TransactionType::expense || (type == TransactionType::transfer && fromCard);
        if (charges) {
            // Charges depend only on how many occurrences fall on or before each cut-off,
            // which FinanceSeries::count() answers without listing the dates. Unless projected
            // ones count, those charged are the ones before seriesChargesBefore().
            const Date charged = m_includeProjected ? horizon : std::min(horizon, EngineOccurrences::seriesChargesBefore(m_env));
            const auto countUpTo = [&](Date last) {
                // The count stops short of its limit, while a charge at the cut-off belongs to the
                // statement. The next representable number after the cut-off brings that
                // occurrence in and no later one.
                const Date limit(std::nextafter(last.timeIntervalSinceReferenceDate(), std::numeric_limits<double>::infinity()));
                return FinanceSeries::count(m_env, t, std::min(charged, limit), m_confirmed, true);
            };
            // With 5 occurrences up to the previous cut-off and 6 up to the current one, 5 amounts
            // are past and 1 is current.
            const qsizetype past = countUpTo(cutoffs.previous);
            // Adding the amount again and again rounds as adding listed occurrences would; a
            // product can differ in the last digits, as ten additions of 0.1 give
            // 0.9999999999999999 and not 1.
            for (qsizetype n = past; n > 0; --n)
                sums.pastCharges += t->totalAmount;
            for (qsizetype n = countUpTo(cutoffs.current) - past; n > 0; --n)
                sums.currentCharges += t->totalAmount;
            return;
        }
        // Money coming in needs its dates one by one, since payment() looks at the month of each
        // as well as at the two due dates, which a count cannot tell.
        for (const Date d : FinanceSeries::dates(m_env, t, horizon, m_confirmed, m_includeProjected)) {
            // The list may hold occurrences the user hid, so they are dropped here.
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

    // Adds the instalments of a plan that fall up to the current cut-off, each with its own
    // amount, as the last may differ from the others.
    void addInstallments(Sums& sums, const Cutoffs& cutoffs, FinanceTransaction* t, TransactionType type)
    {
        const std::vector<std::optional<Date>>& dates = m_env.instalmentDates(t);
        for (qint64 i = 0; i < t->installments; ++i) {
            const std::optional<double> amount = CardStatement::cardInstallmentAmount(t, i);
            // Once the total is covered no later index has an amount, so the walk can end.
            if (!amount)
                break;
            const std::optional<Date>& d = dates[size_t(i)];
            // The limit is the cut-off for income too, before payment() places it by the due
            // dates.
            if (!d || *d > cutoffs.current)
                continue;
            if (!CardStatement::billsInstalment(m_env, t, *d, m_confirmed))
                continue;
            if (type == TransactionType::income)
                payment(sums, *d, *amount);
            else
                charge(sums, cutoffs, *d, *amount);
        }
    }

    // Fills the sums from a stored statement where one fits. One-off rows depend on the dates and
    // months alone; series and plans also depend on the confirmed occurrences and on whether
    // projected ones count, so their part has its own stamp and can be renewed by itself.
    void addKept(EngineState::KeptWalks& kept, const MovementRows& rows)
    {
        const Cutoffs plain = cutoffsOf(false);
        const Cutoffs instalment = cutoffsOf(true);
        // The cut-offs of both styles are part of the match, because a one-off row may be placed
        // by either pair.
        const std::array<double, 6> dates { plain.current.timeIntervalSinceReferenceDate(), plain.previous.timeIntervalSinceReferenceDate(),
            instalment.current.timeIntervalSinceReferenceDate(), instalment.previous.timeIntervalSinceReferenceDate(),
            m_paymentDate.timeIntervalSinceReferenceDate(), m_previousPaymentDate.timeIntervalSinceReferenceDate() };
        // The zone matters because payment() asks which month a date falls in, and the same
        // instant can lie in different months in two zones.
        const QString zone = m_env.cal.timeZoneId();
        std::vector<KeptStatement>& statements = kept.statements[m_card->id];
        const auto same = [&](const KeptStatement& k) {
            // The rows are recognised by address and count, not by content, so a row changed in
            // place would still match its old statement.
            return k.rows == rows.begin() && k.count == rows.size() && k.dates == dates && k.monthIndex == m_monthIndex
                && k.previousMonthIndex == m_previousMonthIndex && k.zone == zone;
        };
        const auto known = std::find_if(statements.begin(), statements.end(), same);
        const quint64 stamp = kept.stampFor(m_confirmed);
        if (known != statements.end()) {
            m_oneOff = Sums::of(known->oneOff);
            // A stamp of 0 matches nothing, so sums made without a valid stamp are not taken over.
            if (stamp != 0 && known->spreadStamp == stamp && known->spreadProjected == m_includeProjected) {
                m_spread = Sums::of(known->spread);
            } else {
                // Replays just the series and plans, at the places noted when the statement was
                // first summed. m_spread is still zero here, so the result is complete and can
                // replace the stored part.
                for (const qsizetype place : known->spreadAt)
                    add(rows.begin()[place]);
                known->spreadStamp = stamp;
                known->spreadProjected = m_includeProjected;
                known->spread = m_spread.kept();
            }
            return;
        }
        KeptStatement made { rows.begin(), rows.size(), zone, dates, m_monthIndex, m_previousMonthIndex, {}, {}, 0, false, {} };
        // Places are noted as indexes into the rows while they are summed, so that later runs can
        // pass over the one-off rows.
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
        // Statements stand in the order they were stored, and reuse does not move them: with eight
        // held, a ninth pushes out the one stored first.
        statements.push_back(std::move(made));
    }

    // Held by reference, like m_confirmed: both must outlive the walk, which they do as it is
    // created and run within one call.
    const Env& m_env;
    FinanceAccount* const m_card;
    const Date m_month;
    const ConfirmedOccurrenceMap& m_confirmed;
    // The order of these members matters: they are initialised as declared, and
    // m_previousPaymentDate and m_previousMonthIndex read m_previousMonth, as m_includeProjected
    // reads m_future.
    const Date m_previousMonth;
    const Date m_paymentDate;
    const Date m_previousPaymentDate;
    const bool m_future;
    const bool m_includeProjected;
    const int m_monthIndex;
    const int m_previousMonthIndex;
    // Place 0 holds the cut-offs of a plain movement, place 1 those of an instalment; empty until
    // cutoffsOf() is asked.
    std::optional<Cutoffs> m_byStyle[2];
    Sums m_oneOff;
    Sums m_spread;
};

RawUnpaidDebt CardStatement::rawUnpaidDebtIn(const Env& env, FinanceAccount* card, const MovementRows& rows, Date month,
    bool includeUnconfirmed, const ConfirmedOccurrenceMap& confirmed)
{
    return CardStatementWalk(env, card, month, includeUnconfirmed, confirmed).run(rows);
}

// Entry for callers without an environment: makes one and derives the confirmed occurrences and
// the parents from the same transactions, so that the three agree.
RawUnpaidDebt CardStatement::getRawUnpaidDebt(FinanceAccount* card, const TransactionList& transactions, Date month, bool includeUnconfirmed)
{
    const Env env = Env::make();
    return rawUnpaidDebtIn(env, card, transactions, month, includeUnconfirmed, EngineOccurrences::confirmedMap(env, transactions), EngineMovements::referencedParentMap(transactions));
}

// Dates of a plan's instalments, one entry each and empty where the calendar gives none. The
// returned reference is to the held list, which a later call rewrites if the plan has changed, so
// it is best read at once.
const std::vector<std::optional<Date>>& EngineState::Env::instalmentDates(const FinanceTransaction* plan) const
{
    // Formed again when the plan's date or length is not what they were formed from.
    const double from = plan->date.get().timeIntervalSinceReferenceDate();
    // A negative number of instalments gives an empty list instead of a huge size.
    const size_t count = size_t(std::max(0, int(plan->installments)));
    PlanDates* known = planDates.find(plan);
    if (!known)
        known = &planDates.insert(plan, PlanDates {});
    if (known->from != from || known->dates.size() != count) {
        known->from = from;
        known->dates.clear();
        known->dates.reserve(count);
        // Each date is counted from the plan's own date and not from the instalment before, so a
        // day shortened in one month would not carry over to the next.
        for (size_t i = 0; i < count; ++i)
            known->dates.push_back(EngineCalendar::addingMonths(cal, qint64(i), plan->date));
    }
    return known->dates;
}

// The rows and the confirmed occurrences are not in the key: within one environment a card has to
// be asked with the same ones, or the first answer comes back for the others. The month is keyed
// by its exact instant, so two dates in one month are two entries.
RawUnpaidDebt CardStatement::statementIn(const Env& env, FinanceAccount* card, const MovementRows& own, Date month,
    bool includeUnconfirmed, const ConfirmedOccurrenceMap& confirmed)
{
    // As the chains, every statement of one operation reads the same movements of the card.
    const Env::StatementKey key { card->id, month.timeIntervalSinceReferenceDate(), includeUnconfirmed };
    if (const auto known = env.statements.constFind(key); known != env.statements.cend())
        return *known;
    const RawUnpaidDebt raw = rawUnpaidDebtIn(env, card, own, month, includeUnconfirmed, confirmed);
    env.statements.insert(key, raw);
    return raw;
}

// Lists the charges and payments of one statement with their texts and totals, and works out what
// is due. Its windows follow CardStatementWalk, except that payments in a future statement may
// start later.
TDCPaymentBreakdown CardStatement::getCreditCardCutoffBreakdown(FinanceAccount* card, const TransactionList& transactions, Date month,
    bool includeUnconfirmed, const SimulationEnvironment* simulation)
{
    const Env env = Env::make();
    const Date previousMonth = env.cal.addingMonths(-1, month);
    const Date paymentDue = CardCycles::paymentDateIn(env, month, card);
    const Date previousPaymentDue = CardCycles::paymentDateIn(env, previousMonth, card);
    // Asked without a movement, these are the card's general cut-offs and serve for the dates
    // shown. Each movement is placed by its own below.
    const Date cutoff = CardCycles::cutoffDateIn(env, month, card, nullptr);
    const Date previousCutoff = CardCycles::cutoffDateIn(env, previousMonth, card, nullptr);
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    const bool future = env.startOfMonth(month) > env.startOfMonth(env.now);
    const bool includeProjected = includeUnconfirmed || future;
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    const int monthIndex = env.monthIndex(month);
    // A future statement follows statements that the debt chain settles itself; a payment
    // made after the previous due date but in the previous month was already applied to the
    // previous statement there and is not listed again.
    const Date paymentWindowStart = future ? std::max(previousPaymentDue, env.cal.startOfNextMonth(previousMonth).addingTimeInterval(-1))
                                           : previousPaymentDue;

    QList<TDCPaymentBreakdownItem> charges;
    QList<TDCPaymentBreakdownItem> payments;

    for (FinanceTransaction* t : transactions) {
        const auto [origin, destination] = EngineMovements::effectiveAccounts(t, parents);
        const bool fromCard = isAccount(origin, card);
        const bool toCard = isAccount(destination, card);
        // Waiting for review: not in the statement it would total.
        if ((!fromCard && !toCard) || EngineMovements::waitsForReview(t))
            continue;

        const Date movementCutoff = CardCycles::cutoffDateIn(env, month, card, t);
        const Date movementPreviousCutoff = CardCycles::cutoffDateIn(env, previousMonth, card, t);
        const auto inChargeWindow = [&](Date d) { return d > movementPreviousCutoff && d <= movementCutoff; };
        // For a future June statement with the previous due date on 5 May the window opens a
        // second before 1 June: a payment of 20 May is left out, one at midnight on 1 June is
        // listed.
        const auto inPaymentWindow = [&](Date d) { return d > paymentWindowStart && (d <= paymentDue || env.monthIndex(d) == monthIndex); };
        const TransactionCategory* category = t->category.get();
        // Adds one line to the list of payments or of charges. The icon and colour passed in are
        // fallbacks that the movement's category, if it has one, replaces.
        const auto line = [&](QString id, Date date, double amount, bool payment, QString subtitle, const QString& icon, const QString& color) {
            TDCPaymentBreakdownItem item { std::move(id), t->title, std::move(subtitle), date, amount, payment,
                category ? category->icon : icon, category ? category->colorHex : color, t };
            (payment ? payments : charges).append(std::move(item));
        };
        const QString uuid = Text::uuidString(t->id);
        const TransactionType type = t->type();

        if (t->isFixed) {
            Date horizon = env.cal.addingMonths(1, env.startOfMonth(month));
            if (future)
                horizon = std::max(horizon, env.cal.addingDays(3, movementCutoff));
            // As the statement sums them: its charges those charged (seriesChargesBefore()), its
            // payments those made; the occurrences the user hid neither.
            const bool charges = type == TransactionType::expense || (type == TransactionType::transfer && fromCard);
            // The flag `charges` hides the outer list of that name within this block; line()
            // captured the list earlier and still appends to it. Charges are bounded by date
            // alone, payments by whether projected ones are included.
            const QList<Date> dates = charges
                ? FinanceSeries::dates(env, t, includeProjected ? horizon : std::min(horizon, EngineOccurrences::seriesChargesBefore(env)), confirmed, true)
                : FinanceSeries::dates(env, t, horizon, confirmed, includeProjected);
            for (const Date d : dates) {
                if (FinanceSeries::isHidden(env, t, d))
                    continue;
                // One series gives many lines, so the date goes into the id to keep them apart.
                const QString id = QStringLiteral("fixed-") + uuid + QLatin1Char('-') + secondsText(d);
                if (type == TransactionType::transfer) {
                    if (fromCard && inChargeWindow(d))
                        line(id, d, t->totalAmount, false, QStringLiteral("Transferencia fija"), QStringLiteral("arrow.left.arrow.right"),
                            QStringLiteral("#007AFF"));
                    else if (toCard && inPaymentWindow(d))
                        line(id, d, t->destinationAmount.value_or(t->totalAmount), true, QStringLiteral("Abono / Pago fijo"),
                            QStringLiteral("arrow.down.circle.fill"), QStringLiteral("#34C759"));
                } else if (type == TransactionType::income) {
                    if (inPaymentWindow(d))
                        line(id, d, t->totalAmount, true, QStringLiteral("Ingreso fijo / Abono"), QStringLiteral("arrow.down.circle.fill"),
                            QStringLiteral("#34C759"));
                } else if (inChargeWindow(d)) {
                    line(id, d, t->totalAmount, false, QStringLiteral("Gasto fijo recurrente"), QStringLiteral("repeat"), QStringLiteral("#FF9F0A"));
                }
            }
        } else if (type == TransactionType::transfer) {
            const QString id = QStringLiteral("transfer-") + uuid + QLatin1Char('-') + secondsText(t->date);
            if (fromCard && inChargeWindow(t->date))
                line(id, t->date, t->totalAmount, false, QStringLiteral("Transferencia / Cargo"), QStringLiteral("arrow.left.arrow.right"),
                    QStringLiteral("#007AFF"));
            else if (toCard && inPaymentWindow(t->date))
                line(id, t->date, t->destinationAmount.value_or(t->totalAmount), true, QStringLiteral("Pago / Transferencia a tarjeta"),
                    QStringLiteral("arrow.down.circle.fill"), QStringLiteral("#34C759"));
        } else if (t->installments > 1) {
            const bool income = type == TransactionType::income;
            for (qint64 i = 0; i < t->installments; ++i) {
                const std::optional<double> amount = cardInstallmentAmount(t, i);
                if (!amount)
                    continue;
                // The same calendar step as in Env::instalmentDates(), counted from the plan's
                // date, so the listed dates match those of the sums.
                const auto d = EngineCalendar::addingMonths(env.cal, i, t->date);
                if (!d || *d > movementCutoff)
                    continue;
                if (!billsInstalment(env, t, *d, confirmed))
                    continue;
                // The id uses the index from zero and the text counts from one: index 0 of 12
                // reads "Cuota 1 de 12".
                const QString id = QStringLiteral("inst-") + uuid + QLatin1Char('-') + QString::number(i);
                const QString number = QStringLiteral("Cuota %1 de %2").arg(i + 1).arg(t->installments);
                if (income) {
                    if (inPaymentWindow(*d))
                        line(id, *d, *amount, true, number + QStringLiteral(" (Abono)"), QStringLiteral("arrow.down.circle.fill"),
                            QStringLiteral("#34C759"));
                } else if (inChargeWindow(*d)) {
                    line(id, *d, *amount, false, number, QStringLiteral("creditcard.fill"), QStringLiteral("#5856D6"));
                }
            }
        } else if (type == TransactionType::income) {
            if (inPaymentWindow(t->date))
                line(QStringLiteral("single-") + uuid, t->date, t->totalAmount, true,
                    category ? category->name.get() : QStringLiteral("Abono / Devolución"), QStringLiteral("arrow.down.circle.fill"),
                    QStringLiteral("#34C759"));
        } else if (inChargeWindow(t->date)) {
            QString subtitle;
            // The title decides the wording alone here and is compared in lower case; the amount
            // and the window are the same for both texts.
            if (t->isConfirmedOccurrence)
                subtitle = Text::lowercased(t->title).contains(QStringLiteral("cuota")) ? QStringLiteral("Cuota a plazos confirmada")
                                                                                        : QStringLiteral("Cargo recurrente confirmado");
            else
                subtitle = category ? category->name.get() : QStringLiteral("Compra a 1 exhibición");
            line(QStringLiteral("single-") + uuid, t->date, t->totalAmount, false, subtitle, QStringLiteral("cart.fill"), QStringLiteral("#FF9F0A"));
        }
    }

    // Strictly later first. With a stable sort, lines of the same instant stay in the order of the
    // transactions.
    const auto newestFirst = [](const TDCPaymentBreakdownItem& a, const TDCPaymentBreakdownItem& b) { return a.date > b.date; };
    std::stable_sort(charges.begin(), charges.end(), newestFirst);
    std::stable_sort(payments.begin(), payments.end(), newestFirst);

    TDCPaymentBreakdown breakdown;
    breakdown.account = card;
    breakdown.targetMonth = month;
    // The previous cut-off still belongs to the earlier statement, so this cycle is shown as
    // starting one second after it.
    breakdown.cycleStartDate = previousCutoff.addingTimeInterval(1);
    breakdown.cutoffDate = cutoff;
    breakdown.paymentDueDate = paymentDue;
    // The debt carried in comes from the chain of statements, which takes the simulation into
    // account, and not from the lines listed here.
    breakdown.pastUnpaidBalance = CardDebt::debtChainIn(env, card, transactions, month, false, simulation, confirmed, parents).pastUnpaidEntering;
    // The totals have to be summed before the lists are moved into the breakdown below.
    for (const auto& item : charges)
        breakdown.totalCurrentCharges += item.amount;
    for (const auto& item : payments)
        breakdown.totalPayments += item.amount;
    breakdown.currentPeriodCharges = std::move(charges);
    breakdown.currentPeriodPayments = std::move(payments);
    // Charges of 800 with 200 carried in and payments of 300 leave 700 due; payments beyond the
    // debt leave 0, not a negative amount.
    const double computed = std::max(0.0, breakdown.totalCurrentCharges + breakdown.pastUnpaidBalance - breakdown.totalPayments);
    const auto parts = env.cal.components(month);
    breakdown.customSimulatedPayment = simulation ? simulation->getPayment(card->id, *parts.year, *parts.month) : std::nullopt;
    // A simulated payment replaces the computed amount even when it is zero; without a simulation,
    // or without a payment set for this card and month, the computed one stands.
    breakdown.finalPaymentDue = breakdown.customSimulatedPayment.value_or(computed);
    return breakdown;
}
