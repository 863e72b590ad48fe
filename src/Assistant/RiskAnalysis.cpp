/*
 * Turns accounts, movements, plans and objectives into a list of liquidity alerts sorted by
 * severity. EngineRiskFigures answers the money questions (balances, card debts, recurring totals)
 * lazily from the engine and caches most answers. analyzeAllRisks() reads them through the
 * RiskFigures interface, sums them once into a Figures, then passes that to the rules, which
 * append to one shared list. Amounts that are added or compared across accounts are first
 * converted to the base currency, while alerts about a single card or objective stay in its own.
 * The commitment helpers at the end decide which recurring charges the subscriptions rule leaves
 * out.
 */
#include "Assistant/RiskAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "Assistant/AIContextData.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/EngineAccounts.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/FinanceBalances.h"
#include "Engine/MovementIndexState.h"
#include "Engine/MovementStatus.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

// Nothing is computed here; each figure is worked out on first request. The engine is held by
// reference, and the movements and `kept` by pointer, so all of them must outlive this object. The
// const methods fill mutable caches without a lock, so one instance must not be used from several
// threads at once.
EngineRiskFigures::EngineRiskFigures(const FinanceManager& engine, const TransactionList& transactions,
    const QList<VariableRecurringExpense*>& variableExpenses, const QString& baseCurrency, Date now, MovementIndexState* kept)
    : m_engine(engine), m_transactions(transactions), m_variableExpenses(variableExpenses), m_baseCurrency(baseCurrency), m_now(now), m_kept(kept)
{
}

// Builds the index on the first call and returns that same one afterwards. Null means there is no
// kept state, and each caller then falls back to computing from m_transactions.
const EngineState::MovementIndex* EngineRiskFigures::keptIndex() const
{
    if (!m_kept)
        return nullptr;
    if (!m_index) {
        // env() has to run before the index is stored: it creates m_env, which is dereferenced
        // below to attach the kept rows. The pointer set there aims into *m_index, which lives on
        // the heap as long as this object and is not rebuilt.
        const EngineState::Env& e = env();
        m_index = std::make_unique<EngineState::MovementIndex>(FinanceProjections::indexMovements(e, m_transactions, m_now, false, std::nullopt, m_kept));
        // The cards' statements are kept with the kept rows too.
        if (m_index->grouped.kept)
            m_env->keptRows = &m_index->grouped;
    }
    return m_index.get();
}

const ConfirmedOccurrenceMap& EngineRiskFigures::confirmed() const
{
    // The order of sources matters: a map handed in by the caller wins, then the kept index's, and
    // only without both is one computed from all the movements. The map handed in is not copied,
    // so it must live as long as the figures are read.
    if (m_confirmedGiven)
        return *m_confirmedGiven;
    if (const EngineState::MovementIndex* index = keptIndex())
        return index->confirmed;
    if (!m_confirmed)
        m_confirmed = EngineOccurrences::confirmedMap(env(), m_transactions);
    return *m_confirmed;
}

const EngineState::Env& EngineRiskFigures::env() const
{
    // Made once, so every walk of this object shares one environment, including the kept rows that
    // keptIndex() may attach to it.
    if (!m_env)
        m_env = EngineState::Env::make();
    return *m_env;
}

const EngineState::AccountMovements& EngineRiskFigures::byAccount() const
{
    if (const EngineState::MovementIndex* index = keptIndex())
        return index->grouped;
    if (!m_byAccount)
        m_byAccount = std::make_unique<EngineState::AccountMovements>(
            EngineMovements::groupByAccount(m_transactions, EngineMovements::referencedParentMap(m_transactions)));
    return *m_byAccount;
}

EngineState::KeptWalks* EngineRiskFigures::keptWalks() const
{
    const EngineState::MovementIndex* index = keptIndex();
    return index ? index->grouped.kept : nullptr;
}

// Cached by account id. A balance given through setPrecalculatedBalances() sits in the same cache
// and is returned as it is, so it must have been computed for m_now.
double EngineRiskFigures::balance(FinanceAccount& account) const
{
    if (const auto it = m_balances.constFind(account.id); it != m_balances.cend())
        return *it;
    // As FinanceBalances::balance() counts it: a card's balance is minus what it owes by then.
    const EngineState::MovementRows rows = byAccount().rowsOf(account.id);
    // The sign flips for cards so that a balance reads the same way for both kinds: a card owing
    // 1,200 has a balance of -1,200.
    const double b = account.type() == AccountType::credit
        ? -CardDebt::debtOnDayIn(env(), &account, rows, m_now, confirmed())
        : FinanceBalances::balanceIn(env(), &account, rows, m_now, confirmed(), false, keptWalks());
    m_balances.insert(account.id, b);
    return b;
}

// Asked several times per card in one analysis (the total debt, the amount due, the card's own
// rules), hence the cache. The result can be negative when the card is overpaid; callers that add
// debts up floor it themselves.
double EngineRiskFigures::cardDebt(FinanceAccount& card) const
{
    if (const auto it = m_debts.constFind(card.id); it != m_debts.cend())
        return *it;
    const double d = CardDebt::creditCardDebtIn(env(), &card, byAccount().rowsOf(card.id), m_now, confirmed(), keptWalks());
    m_debts.insert(card.id, d);
    return d;
}

double EngineRiskFigures::cardDebtAtCutoff(FinanceAccount& card) const
{
    if (const auto it = m_cutoffDebts.constFind(card.id); it != m_cutoffDebts.cend())
        return *it;
    // The month is that of the statement owed at m_now, which need not be the calendar month of
    // m_now. The chain is then worked out for that month and only its cutoff debt is kept.
    const Date owed = CardCycles::owedStatementMonth(m_now, &card);
    const CreditCardDebtChainResult chain = CardDebt::debtChainIn(env(), &card, byAccount().rowsOf(card.id), owed, false, nullptr, confirmed());
    m_cutoffDebts.insert(card.id, chain.cutoffDebt);
    return chain.cutoffDebt;
}

RecurringCalculationSummary EngineRiskFigures::recurringSummary(bool includeLongTerm) const
{
    // Both branches ask for the same summary. With a kept index the series and plans come from it;
    // without one the whole list of movements is read. The result is not cached, so callers should
    // ask once and hold on to it, as analyzeAllRisks() does.
    if (const EngineState::MovementIndex* index = keptIndex())
        return m_engine.summaries().calculateRecurringSummaryIn(env(), *index, m_variableExpenses, includeLongTerm, m_baseCurrency);
    return m_engine.summaries().calculateRecurringSummary(m_transactions, m_variableExpenses, includeLongTerm, m_baseCurrency);
}

bool EngineRiskFigures::countsOccurrence(FinanceTransaction& series, Date date) const
{
    // The confirmed map is passed along so that asking about many series does not rebuild it for
    // each one.
    return EngineOccurrences::shouldCountParentOccurrence(&series, date, m_transactions, &confirmed(), true);
}

const TransactionList* EngineRiskFigures::monthMovements() const
{
    // The index's candidates of the month of now on the accrual basis: every movement dated in it.
    const EngineState::MovementIndex* index = keptIndex();
    // The pointer belongs to the index held here, so it is valid only while this object lives.
    return index ? &index->monthCandidatesOn(AccountingBasis::accrual) : nullptr;
}

double EngineRiskFigures::convert(double amount, const QString& from, const QString& to) const
{
    return m_engine.convert(amount, from, to);
}

namespace FinancialRiskAnalysisEngine {

namespace {

using Arg = LiquidityAlertArgument;

const QString high = QStringLiteral("high");
const QString medium = QStringLiteral("medium");
const QString low = QStringLiteral("low");

// Doubles to whole numbers, truncated; values outside the 64-bit range saturate (NaN is 0).
qint64 truncated(double value)
{
    // NaN compares false with everything, so it would slip past both range checks below and reach
    // the cast, where its result is undefined.
    if (std::isnan(value))
        return 0;
    // The bound sits just under 2^63 (about 9.223e18), because converting a double beyond the
    // 64-bit range is undefined behaviour in C++.
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

qint64 roundedHalfAway(double value)
{
    return truncated(std::round(value));
}

// Gives the sort its order, since the severities are strings and would sort alphabetically
// otherwise. Anything other than high or medium weighs the same as low.
int severityWeight(const QString& severity)
{
    if (severity == high)
        return 3;
    if (severity == medium)
        return 2;
    return 1;
}

// What the driver derives once and every rule reads.
struct Figures {
    double liquidity = 0; // visible liquid accounts, in the base currency
    double totalCreditDebt = 0; // visible cards, each floored at zero, in the base currency
    QList<FinanceAccount*> creditAccounts;
    RecurringCalculationSummary summary;
    double fixedExpense = 0; // F
    double fixedIncome = 0; // G
    double monthlyIncome = 0; // I: the recurring income and the incomes recorded this month
};

// The incomes recorded in the month of `now` up to its day (one dated later today has come in
// too) that no series stands for, into an account that holds money: money that came in this
// month, in the base currency.
double recordedIncome(const Input& in, const RiskFigures& engine)
{
    double total = 0;
    const TransactionList* month = engine.monthMovements();
    // The month's candidates may include movements of other months, so the loop applies the same
    // date check to either list. Null means the figures have no shorter list and every movement is
    // walked.
    for (const FinanceTransaction* t : month ? *month : in.transactions) {
        // Fixed incomes, instalments, children of a series and confirmed occurrences are skipped
        // because this total is added to the summary's recurring income, and they would count
        // twice. Income into a card lowers a debt rather than adding cash. Movements awaiting
        // review or still waiting to happen have not come in yet.
        if (t->type() != TransactionType::income || t->isFixed || t->installments > 1 || t->parentTransactionID || t->isConfirmedOccurrence
            || EngineMovements::waitsForReview(t) || EngineAccounts::isCard(t->account)
            || MovementStatus::isWaitingOneOff(*t, in.now, in.calendar) || !in.calendar.isSameMonth(t->date, in.now))
            continue;
        // Each amount is converted from the currency it was recorded in before it is added; the
        // total is in the base currency.
        total += engine.convert(t->totalAmount, FinanceBalances::amountCurrency(t, in.baseCurrency), in.baseCurrency);
    }
    return total;
}

// The runway as whole months and the days of the month begun (30 a month).
LiquidityAlertArgument runwaySpan(double runway)
{
    // A runway of 2.5 gives 2 months, and the remaining 0.5 * 30 gives 15 days.
    const qint64 months = truncated(runway);
    return LiquidityAlertArgument::ofDuration(months, roundedHalfAway((runway - double(months)) * 30));
}

// Measures how many months the liquidity lasts at the present rate of loss, and adds at most one
// alert. Without income the whole expense is the loss; with income only the part above it is. For
// example, liquidity 9,000, income 10,000 and expense 13,000 lose 3,000 a month, a runway of 3 and
// so a medium alert.
void runwayRisk(const Input& in, const Figures& f, QList<LiquidityAlert>& out)
{
    const double L = f.liquidity;
    const double I = f.monthlyIncome;
    const double E = f.summary.monthlyTotalExpense;
    double burn = 0;
    double runway = 0;
    // A cent or less counts as no income, so a rounding remainder does not select the deficit
    // branch.
    const bool noIncome = I <= 0.01;
    if (noIncome) {
        // Checked before the division: with no money left there is no runway to express, so this
        // alert carries no amounts and ends the rule.
        if (L <= 0 && E > 0) {
            out.append(LiquidityAlerts::make(high, QStringLiteral("runwayBankrupt"), {}));
            return;
        }
        // Keeps the division below away from a zero or negligible expense. Written as a negated
        // comparison, it also returns when E is NaN.
        if (!(E > 0.01))
            return;
        burn = E;
        runway = L / E;
    } else {
        // Income that covers the expenses means nothing is being lost, so there is no runway to
        // warn about.
        if (!(E > I))
            return;
        burn = E - I;
        // The divisor is at least 1, so a deficit of a few cents does not blow the runway up. The
        // alert still shows the real deficit, from `burn`.
        runway = L / std::max(E - I, 1.0);
    }
    const QList<Arg> args { Arg::ofAmount(burn, in.baseCurrency), runwaySpan(runway) };
    // Two months or less is high, up to five is medium, and a longer runway adds nothing. The
    // template also depends on whether there was any income.
    if (runway <= 2)
        out.append(LiquidityAlerts::make(high, noIncome ? QStringLiteral("runwayNoIncomeHigh") : QStringLiteral("runwayDeficitHigh"), args));
    else if (runway <= 5)
        out.append(LiquidityAlerts::make(medium, noIncome ? QStringLiteral("runwayNoIncomeMedium") : QStringLiteral("runwayDeficitMedium"), args));
}

// Works in two passes: first all the cards' due amounts together against the liquidity, then each
// card by itself for its use of the limit and its payment day. One card can therefore appear in
// several alerts.
void creditCardRisks(const Input& in, const Figures& f, const RiskFigures& engine, QList<LiquidityAlert>& out)
{
    const double L = f.liquidity;
    const int today = in.calendar.component(CalendarComponent::Day, in.now);
    double amountDue = 0;
    for (FinanceAccount* card : f.creditAccounts) {
        // The smaller of the debt now and the statement is what is still due. With a statement of
        // 5,000, a debt of 7,000 gives 5,000, as later purchases are not due yet; a debt of 1,200
        // gives 1,200, as the rest is no longer owed. Both are floored at zero, so an overpaid
        // card does not lower the sum for the others.
        const double due = std::min(std::max(0.0, engine.cardDebt(*card)), std::max(0.0, engine.cardDebtAtCutoff(*card)));
        // Rounded card by card, before adding, to match how the liquidity is summed in
        // analyzeAllRisks(); the difference shown then agrees with the two amounts shown.
        amountDue += Currency::roundedToMinorUnit(engine.convert(due, card->currencyCode, in.baseCurrency), in.baseCurrency);
    }
    if (L > 0 && L < amountDue)
        out.append(LiquidityAlerts::make(high, QStringLiteral("cardsAmountDue"),
            { Arg::ofAmount(amountDue, in.baseCurrency), Arg::ofAmount(L, in.baseCurrency), Arg::ofAmount(amountDue - L, in.baseCurrency) }));

    for (FinanceAccount* card : f.creditAccounts) {
        // From here on the card's whole debt is used, in the card's currency. A debt of 1 or less,
        // or a credit in the user's favour, is passed over.
        const double T = engine.cardDebt(*card);
        if (!(T > 1))
            continue;
        // A card without a limit gets 0, which turns off the three limit checks and avoids
        // dividing by zero; the payment day check still applies.
        const double C = card->creditLimit.get().value_or(0);
        const QString& code = card->currencyCode;
        const QString name = card->name;
        // The checks run from worst to mildest and are exclusive, so a card gets at most one of
        // them. A debt of 2,600 on a limit of 3,000 is 86.67%, shown as 86 and high. A debt equal
        // to the limit is not over it and falls to the critical use check.
        if (C > 0 && C < T)
            out.append(LiquidityAlerts::make(high, QStringLiteral("cardOverLimit"), { Arg::ofText(name), Arg::ofAmount(T - C, code) }));
        else if (C > 0 && T / C >= 0.85)
            out.append(LiquidityAlerts::make(high, QStringLiteral("cardCriticalUse"),
                { Arg::ofText(name), Arg::ofNumber(truncated(T / C * 100)), Arg::ofAmount(T, code) }));
        else if (C > 0 && T / C >= 0.70)
            out.append(LiquidityAlerts::make(medium, QStringLiteral("cardHighUse"), { Arg::ofText(name), Arg::ofNumber(truncated(T / C * 100)) }));
        if (const std::optional<int> paymentDay = card->paymentDay.get()) {
            // Days left, counting 30 to a month once the day has passed: on the 29th with payment
            // day 2, 2 - 29 + 30 gives 3, within the four-day window. On the payment day itself it
            // is 0, which the alert shows as 1.
            int days = *paymentDay - today;
            if (days < 0)
                days += 30;
            // Liquidity is in the base currency, the debt in the card's.
            const double liquidityInCard = engine.convert(L, in.baseCurrency, code);
            if (days >= 0 && days <= 4 && liquidityInCard < T)
                out.append(LiquidityAlerts::make(high, QStringLiteral("cardPaymentSoon"),
                    { Arg::ofText(name), Arg::ofNumber(std::max(days, 1)), Arg::ofAmount(T - liquidityInCard, code) }));
        }
    }
}

// A series without an account is taken to be in the base currency.
QString seriesCurrency(const FinanceTransaction& series, const QString& base)
{
    if (const FinanceAccount* account = series.account.get())
        return account->currencyCode;
    return base;
}

// Adds up the recurring expenses falling within the next seven days and warns when they exceed the
// liquidity. Does nothing when the liquidity is zero or negative, a case left to the other rules.
void timingMismatchRisk(const Input& in, const Figures& f, const RiskFigures& engine, QList<LiquidityAlert>& out)
{
    const double L = f.liquidity;
    if (!(L > 0))
        return;
    const int today = in.calendar.component(CalendarComponent::Day, in.now);
    const DateComponents nowParts = in.calendar.components(in.now);
    double scheduled = 0;
    for (FinanceTransaction* series : f.summary.recurringExpenses) {
        // Only the day of the month is taken from the series' date. On the 28th, a series of day 3
        // is 3 + 30 - 28 = 5 days away and counts; one of day 10 is 12 days away and does not.
        const int d = in.calendar.component(CalendarComponent::Day, series->date);
        const bool nextMonth = d < today;
        const int days = nextMonth ? d + 30 - today : d - today;
        if (days > 7)
            continue;
        // A day already past this month is next month's occurrence.
        int year = nowParts.year.value_or(2001);
        int month = nowParts.month.value_or(1) + (nextMonth ? 1 : 0);
        // In December the next month comes out as 13, which becomes January of the following year.
        if (month > 12) {
            month = 1;
            ++year;
        }
        // The day is capped at 28 so that the date exists in every month, February included. This
        // date serves only to ask whether the occurrence still counts; the window was already
        // decided from `days`.
        const Date occurrence = in.calendar.date(year, month, std::min(d, 28)).value_or(in.now);
        // An occurrence already confirmed or hidden is left out, since paying it has already
        // lowered the liquidity or it is not expected.
        if (!engine.countsOccurrence(*series, occurrence))
            continue;
        scheduled += engine.convert(series->totalAmount, seriesCurrency(*series, in.baseCurrency), in.baseCurrency);
    }
    if (scheduled > L)
        out.append(LiquidityAlerts::make(high, QStringLiteral("timingWeek"),
            { Arg::ofAmount(scheduled, in.baseCurrency), Arg::ofAmount(scheduled - L, in.baseCurrency) }));
}

// The monthly figure of the series one could pause: the recurring expenses less commitments.
double subscriptionsMonthly(const Input& in, const Figures& f, const RiskFigures& engine)
{
    double commitments = 0;
    // Only expenses are subtracted, each brought to a monthly amount by its frequency and
    // converted to the base currency, the terms in which fixedExpense is held.
    const auto less = [&](const QList<FinanceTransaction*>& list) {
        for (const FinanceTransaction* t : list) {
            if (t->type() != TransactionType::expense || !isCommitment(*t))
                continue;
            commitments += engine.convert(t->totalAmount * t->recurrenceFrequency().monthlyMultiplier(),
                seriesCurrency(*t, in.baseCurrency), in.baseCurrency);
        }
    };
    less(f.summary.recurringExpenses);
    // The long-term series are subtracted only when fixedExpense includes their provision;
    // otherwise the result would fall by amounts that were never in it.
    if (in.includeLongTerm)
        less(f.summary.longTermTransactions);
    return std::max(0.0, f.fixedExpense - commitments);
}

void subscriptionCreepRisk(const Input& in, const Figures& f, const RiskFigures& engine, QList<LiquidityAlert>& out)
{
    const double L = f.liquidity;
    const double F = subscriptionsMonthly(in, f, engine);
    // Both limits must be passed: a quarter of the liquidity and 300 in the base currency. With a
    // liquidity of 2,000 the quarter is 500, so 450 adds nothing and 600 does. Up to a liquidity
    // of 1,200 the 300 is the limit that decides.
    if (L > 0 && L * 0.25 < F && F > 300)
        out.append(LiquidityAlerts::make(medium, QStringLiteral("subscriptions"), { Arg::ofAmount(F, in.baseCurrency) }));
}

void fixedCostRisk(const Figures& f, QList<LiquidityAlert>& out)
{
    // A fixed income of 100 or less is too small for a meaningful share, and this also keeps zero
    // out of the divisor.
    if (!(f.fixedIncome > 100))
        return;
    const double ratio = f.fixedExpense / f.fixedIncome;
    // Fixed expenses of 8,000 on a fixed income of 12,000 are a ratio of 0.667, shown as 66
    // because the percentage is truncated, not rounded.
    if (ratio >= 0.65)
        out.append(LiquidityAlerts::make(medium, QStringLiteral("fixedCosts"), { Arg::ofNumber(truncated(ratio * 100)) }));
}

void emergencyCushionRisk(const Figures& f, QList<LiquidityAlert>& out)
{
    // All three must hold: fixed expenses worth covering, a liquidity below one month of them, and
    // some card debt. The message takes no amounts.
    if (f.fixedExpense > 500 && f.liquidity < f.fixedExpense && f.totalCreditDebt > 0)
        out.append(LiquidityAlerts::make(medium, QStringLiteral("cushion"), {}));
}

void installmentsRisk(const Input& in, const Figures& f, QList<LiquidityAlert>& out)
{
    if (f.summary.installmentTransactions.isEmpty())
        return;
    const double K = f.summary.totalInstallmentExpense;
    const double I = f.monthlyIncome;
    // Compares against all of the month's income, recorded incomes included, not just the fixed
    // part. Instalments of 4,000 on 12,000 are 33% and alert. Without income there is no share to
    // work out, and the I > 0 test comes first to prevent the division.
    if (I > 0 && K / I >= 0.3)
        out.append(LiquidityAlerts::make(medium, QStringLiteral("installments"),
            { Arg::ofNumber(truncated(K / I * 100)), Arg::ofAmount(K, in.baseCurrency) }));
}

// Warns of each unmet objective that is 1 to 45 days from its deadline with less than 60% saved.
// One without a deadline, or whose deadline has passed, is skipped.
void objectivesRisk(const Input& in, QList<LiquidityAlert>& out)
{
    for (const FinanceObjective* objective : in.objectives) {
        const std::optional<Date> deadline = objective->deadline.get();
        if (!deadline || !(*deadline > in.now))
            continue;
        if (!(objective->currentAmount < objective->targetAmount))
            continue;
        const int days = in.calendar.daysBetween(in.now, *deadline);
        if (days < 1 || days > 45)
            continue;
        // The divisor is at least 1, so a tiny target cannot distort the division. With 2,500
        // saved of 5,000 the progress is 50 and the alert shows the 2,500 missing, in the
        // objective's currency.
        const double progress = objective->currentAmount / std::max(objective->targetAmount.get(), 1.0) * 100;
        if (!(progress < 60))
            continue;
        out.append(LiquidityAlerts::make(low, QStringLiteral("objectiveBehind"),
            { Arg::ofText(objective->title), Arg::ofNumber(days),
                Arg::ofAmount(objective->targetAmount - objective->currentAmount, objective->currencyCode) }));
    }
}

} // namespace

// Fills the figures completely before running a rule, since the rules share them and do not check
// whether they are ready. A new rule should read from Figures where it can and append to `out`;
// its place in the sequence decides its order among alerts of equal severity.
QList<LiquidityAlert> analyzeAllRisks(const Input& in, const RiskFigures& engine)
{
    if (in.accounts.isEmpty())
        return {};
    Figures f;
    // Each account's figure as the home shows it, to the base currency's minor unit, so that a
    // difference the text shows is that of the figures it shows.
    const auto shown = [&in](double amount) { return Currency::roundedToMinorUnit(amount, in.baseCurrency); };
    const QSet<QString>& liquidTypes = OrvikFinancialEngine::liquidAccountTypes();
    for (FinanceAccount* account : in.accounts) {
        // Hidden accounts enter neither the liquidity nor the debt, and a hidden card is not
        // looked at by the card rules either.
        if (account->isHidden)
            continue;
        const AccountType type = account->type();
        if (type == AccountType::credit) {
            f.creditAccounts.append(account);
            // Floored before adding, so a card overpaid by 500 does not hide 500 owed on another.
            f.totalCreditDebt += shown(engine.convert(std::max(0.0, engine.cardDebt(*account)), account->currencyCode, in.baseCurrency));
        } else if (liquidTypes.contains(type.rawValue())) {
            f.liquidity += shown(engine.convert(engine.balance(*account), account->currencyCode, in.baseCurrency));
        }
    }
    f.summary = engine.recurringSummary(in.includeLongTerm);
    // The long-term provision is added to the expenses and incomes under the same preference that
    // was passed to recurringSummary(), so the two stay consistent.
    f.fixedExpense = f.summary.totalRecurringExpense + (in.includeLongTerm ? f.summary.longTermExpensesMonthlyProvision : 0);
    f.fixedIncome = f.summary.totalRecurringIncome + (in.includeLongTerm ? f.summary.longTermIncomesMonthlyProvision : 0);
    f.monthlyIncome = f.summary.monthlyTotalIncome + recordedIncome(in, engine);

    // Separates a user with nothing recorded yet from one with no risks. Objectives are not part
    // of the test, so accounts with objectives alone give an empty list.
    const bool somethingToAnalyse = !f.summary.allActiveFixedTransactions.isEmpty() || !f.summary.installmentTransactions.isEmpty()
        || std::any_of(in.transactions.cbegin(), in.transactions.cend(),
            [](const FinanceTransaction* t) { return t->type() == TransactionType::expense && !t->isFixed; })
        || f.totalCreditDebt > 0.01 || !in.variableExpenses.isEmpty();
    if (!somethingToAnalyse)
        return {};

    QList<LiquidityAlert> out;
    runwayRisk(in, f, out);
    creditCardRisks(in, f, engine, out);
    timingMismatchRisk(in, f, engine, out);
    subscriptionCreepRisk(in, f, engine, out);
    fixedCostRisk(f, out);
    emergencyCushionRisk(f, out);
    installmentsRisk(in, f, out);
    objectivesRisk(in, out);
    // The sort has to be stable: many alerts share a severity, and a plain sort could reorder them
    // from one call to the next.
    std::stable_sort(out.begin(), out.end(),
        [](const LiquidityAlert& a, const LiquidityAlert& b) { return severityWeight(a.severity) > severityWeight(b.severity); });
    return out;
}

QList<LiquidityAlert> analyzeAllRisks(const FinanceManager& engine, const QList<FinanceAccount*>& accounts, const TransactionList& transactions,
    const QList<VariableRecurringExpense*>& variableExpenses, const QList<FinanceObjective*>& objectives,
    const QString& baseCurrency, MovementIndexState* kept)
{
    Input in;
    in.accounts = accounts;
    in.transactions = transactions;
    in.variableExpenses = variableExpenses;
    in.objectives = objectives;
    in.baseCurrency = baseCurrency;
    in.includeLongTerm = engine.settings().includeLongTermInRecurringMonthly();
    // The clock is read once and the same instant goes to the rules and to the figures, so both
    // agree on the day and month even if midnight passes meanwhile.
    in.now = Clock::now();
    const EngineRiskFigures figures(engine, transactions, variableExpenses, baseCurrency, in.now, kept);
    return analyzeAllRisks(in, figures);
}

bool namesCommitment(const QString& title, const QString& categoryName)
{
    // Housing, loans and card payments, in both app languages, as whole folded words.
    static const QRegularExpression words(QStringLiteral(
                                              "\\b(vivienda|hogar|renta|rentas|alquiler|arrendamiento|hipoteca|hipotecario|predial|prestamo|prestamos|credito|creditos|"
                                              "financiamiento|tarjeta|tarjetas|tdc|housing|rent|lease|mortgage|loan|loans|credit|card|cards)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Both texts are folded first, so "Préstamo" matches the unaccented "prestamo" in the list.
    // The word boundaries keep "parent" from matching "rent". New words must be added already
    // folded: lower case and without accents.
    return words.match(Text::foldingCaseAndDiacritics(title)).hasMatch() || words.match(Text::foldingCaseAndDiacritics(categoryName)).hasMatch();
}

bool paysCommitment(const FinanceTransaction& series)
{
    if (series.type() == TransactionType::transfer || series.loanAccountId.get())
        return true;
    // A loan counts on either side of the movement, but a card only as the destination. A service
    // charged to a credit card has the card as its source account and so is not a commitment,
    // while a payment into the card is.
    for (const FinanceAccount* a : { series.account.get(), series.destinationAccount.get() })
        if (a && (a->type() == AccountType::loan || (a == series.destinationAccount.get() && a->type() == AccountType::credit)))
            return true;
    return false;
}

bool isCommitment(const FinanceTransaction& series)
{
    const TransactionCategory* category = series.category.get();
    // What the series moves is tested first and the words only when that says no. A series without
    // a category is judged by its title alone.
    return paysCommitment(series) || namesCommitment(series.title, category ? category->name.get() : QString());
}

bool isCommitment(const AITransactionDTO& charge)
{
    // The copy carries the result of the movement test as a flag, as it has no accounts to examine
    // here; the word test is the same as for a series.
    return charge.paysCommitment || namesCommitment(charge.title, charge.categoryName.value_or(QString()));
}

QList<LiquidityAlert> analyzeStore(const FinanceManager& engine, ModelContext& context, const QString& baseCurrency)
{
    return analyzeAllRisks(engine, context.fetch<FinanceAccount>(), context.fetch<FinanceTransaction>(),
        context.fetch<VariableRecurringExpense>(), context.fetch<FinanceObjective>(), baseCurrency, MovementIndexState::following(context));
}

} // namespace FinancialRiskAnalysisEngine
