/*
 * Builds the snapshot of the user's finances that the assistant works from: plain copies of the
 * records, engine totals for the current month, burn figures, a text summary and risk alerts.
 * Records are fetched once, and the same lists feed the engine and the snapshots.
 * buildAIContextData fixes one moment, computes the shared dashboards, confirmed occurrences and
 * balances, and then fills the result in an order where later figures read earlier ones. Several
 * steps match a snapshot to its record by position, so list order must be kept throughout.
 */
#include "Assistant/AssistantContextBuilder.h"

#include <algorithm>

#include <QSet>

#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Assistant/AssistantContextSnapshots.h"
#include "Assistant/FinancialContextText.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/RiskAnalysis.h"
#include "Engine/FinanceManager.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Language/ExchangeRateService.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace AssistantContextBuilder {

// Takes the records whole, without a filter. Their order is whatever the store returns, and later
// code only relies on it staying the same.
Records Records::fetch(ModelContext& context)
{
    Records r;
    r.transactions = context.fetch<FinanceTransaction>();
    r.accounts = context.fetch<FinanceAccount>();
    r.variableExpenses = context.fetch<VariableRecurringExpense>();
    r.budgets = context.fetch<Budget>();
    r.objectives = context.fetch<FinanceObjective>();
    r.categories = context.fetch<TransactionCategory>();
    return r;
}

namespace {

// A missing name is keyed like an empty one, so items without a category match a budget without a
// category.
QString budgetKey(const std::optional<QString>& categoryName)
{
    return Text::nameKey(categoryName.value_or(QString()));
}

// What was spent from the first movement's day to today, as the breakdown counts it. From the
// start of last year on every series and plan is placed; before it only one-off movements and
// confirmed occurrences can still count (what waited for a confirmation then never counts), so
// those are read there, each on its own day, without walking the months.
QList<AITransactionDTO> spending(const FinanceManager& engine, const Records& records, const QList<AITransactionDTO>& snapshots,
    const AssistantContextSnapshots::Moment& moment, const QString& base)
{
    const Calendar& cal = moment.calendar;
    const int year = cal.component(CalendarComponent::Year, moment.now);
    // 1 January of last year: at any time in 2025 this is 1 January 2024. If the calendar cannot
    // make that date, twelve months before the current month is used.
    const Date placedFrom = cal.date(year - 1, 1, 1).value_or(cal.addingMonths(-12, moment.monthStart));
    Date first = placedFrom;
    TransactionList before;
    for (FinanceTransaction* t : records.transactions)
        if (t->date < placedFrom && !t->isFixed && t->installments <= 1) {
            before.append(t);
            first = std::min(first, t->date.get());
        }
    // Built from all transactions rather than from the early ones, so that an occurrence can find
    // its parent wherever that lies; it also decides each occurrence's currency below.
    const ParentMap parents = EngineMovements::referencedParentMap(records.transactions);
    const FinanceSummaries summaries = engine.summaries();
    QList<VirtualTransaction> occurrences;
    // first falls below placedFrom only when an early movement was collected, so this skips the
    // extra pass when there is none. The early part stops where the next range begins, which keeps
    // the two from overlapping.
    if (first < placedFrom)
        occurrences = summaries
                          .spendingOf(FinanceProjections::oneOffOccurrencesBefore(
                                          before, cal.startOfDay(placedFrom), EngineOccurrences::getConfirmedOccurrences(records.transactions)),
                              parents, base)
                          .occurrences;
    occurrences += summaries.spending(records.transactions, DateRange { placedFrom, cal.startOfDay(moment.now) }, base).occurrences;
    QHash<QUuid, qsizetype> snapshotOf;
    for (qsizetype i = 0; i < snapshots.size(); ++i)
        snapshotOf.insert(snapshots.at(i).id, i);
    QList<AITransactionDTO> out;
    out.reserve(occurrences.size());
    for (const VirtualTransaction& v : occurrences) {
        const FinanceTransaction* t = v.originalTransaction;
        const auto found = snapshotOf.constFind(t->id);
        // Each result starts as a copy of its movement's snapshot, so an occurrence without one is
        // dropped.
        if (found == snapshotOf.cend())
            continue;
        // One series can yield several entries here. They share the id and the descriptive fields
        // and differ in date and possibly amount, so the id is not unique in the result.
        AITransactionDTO d = snapshots.at(*found);
        d.date = v.date;
        d.amount = engine.convert(v.amount, FinanceBalances::occurrenceCurrency(v, parents, base), base);
        // The amount is now in the base currency; keeping the old code would invite a second
        // conversion.
        d.currencyCode.clear();
        // Entries that come from a series or a plan are marked as confirmed, and the next line
        // clears the recurring mark, so each reads as a single dated expense and not as a running
        // series.
        d.isConfirmedOccurrence = t->isConfirmedOccurrence || t->isFixed || t->installments > 1;
        d.isActiveRecurring = false;
        out.append(d);
    }
    return out;
}

// Spending of the three closed months before the current one, averaged over the months that
// had any. Series records never count; an instalment purchase counts its monthly amount in
// each month it runs; amounts in the base currency.
double averageHistoricalBurn(const Records& records, const AssistantContextSnapshots::Moment& moment, const QString& base,
    const FinanceManager& engine)
{
    const Calendar& cal = moment.calendar;
    std::array<int, 3> monthIndexes {};
    std::array<double, 3> spent {};
    // Numbers months without a gap at the turn of the year: December 2024 is 24299 and January
    // 2025 is 24300, so plan lengths can be added directly.
    const auto indexOf = [&cal](Date date) {
        const DateComponents parts = cal.components(date);
        return parts.year.value_or(0) * 12 + parts.month.value_or(1) - 1;
    };
    for (int k = 1; k <= 3; ++k)
        monthIndexes[k - 1] = indexOf(cal.addingMonths(-k, moment.monthStart));
    const Date windowStart = cal.addingMonths(-3, moment.monthStart);
    for (const FinanceTransaction* t : records.transactions) {
        // A series record is only the template, so it is skipped, while a confirmed occurrence
        // passes even if it is marked as fixed.
        if (t->type() != TransactionType::expense || (t->isFixed && !t->isConfirmedOccurrence))
            continue;
        // Only a plan can reach the window from before it.
        if (t->date >= moment.monthStart || (t->installments <= 1 && t->date < windowStart))
            continue;
        const int first = indexOf(t->date);
        const int runs = t->installments > 1 ? t->installments.get() : 1;
        const double monthly = t->installments > 1 ? t->installmentAmount() : t->totalAmount.get();
        const QString code = FinanceBalances::amountCurrency(t, base);
        for (int k = 0; k < 3; ++k) {
            const int m = monthIndexes[k];
            // A plan of 3 payments bought in November covers November, December and January. Seen
            // from March, the window is December to February, so it adds to December and January
            // only. A one-off has runs of 1 and hits just its own month.
            if (m >= first && m < first + runs)
                spent[k] += engine.convert(monthly, code, base);
        }
    }
    double total = 0;
    int months = 0;
    // Months without spending do not pull the average down: 3,000, 0 and 1,500 give 4,500 / 2 =
    // 2,250. With no spending in any of them the result is 0, which also avoids a division by
    // zero.
    for (double s : spent)
        if (s > 0) {
            total += s;
            ++months;
        }
    return months ? total / months : 0;
}

} // namespace

// Runs the engine twice on one request, changing only the accounting basis and the projection
// flag, so both results rest on the same records, month and currency.
MonthDashboards monthDashboards(const FinanceManager& engine, const Records& records, Date monthStart, const QString& baseCurrencyCode,
    bool cashProjectsAccrualMonth)
{
    FinanceManager::DashboardRequest request;
    request.transactions = records.transactions;
    request.accounts = records.accounts;
    request.variableExpenses = records.variableExpenses;
    request.budgets = records.budgets;
    request.month = monthStart;
    request.showVariableEstimates = true;
    request.includeVariableIncomeInAccrual = false;
    request.baseCurrencyCode = baseCurrencyCode;
    request.basis = AccountingBasis::cash;
    request.projectAccrualMonth = cashProjectsAccrualMonth;
    MonthDashboards out;
    out.cash = engine.calculateDashboardData(request);
    request.basis = AccountingBasis::accrual;
    // The request is reused, so the flag has to be cleared; it applies to the cash run alone.
    request.projectAccrualMonth = false;
    out.accrual = engine.calculateDashboardData(request);
    return out;
}

AIContextData buildAIContextData(const FinanceManager& engine, const Records& records, const QString& baseCurrencyCode,
    const std::optional<AppScreenContext>& screenContext)
{
    AssistantContextSnapshots::Moment moment;
    // The clock is read once, so that a call running across midnight or the end of a month still
    // uses one day and one month in all the figures built from this moment.
    moment.now = Clock::now();
    moment.calendar = Calendar::current();
    moment.monthStart = moment.calendar.startOfMonth(moment.now);
    const QString& base = baseCurrencyCode;
    const bool includeLongTerm = engine.settings().includeLongTermInRecurringMonthly();

    // Engine figures, each computed once.
    const MonthDashboards dashboards = monthDashboards(engine, records, moment.monthStart, base, true);
    const DashboardCalculationResult& cash = dashboards.cash;
    const DashboardCalculationResult& accrual = dashboards.accrual;
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::getConfirmedOccurrences(records.transactions);
    // The list runs parallel to records.accounts; the loop below turns it into a lookup by account
    // id.
    const QList<double> balanceList = FinanceBalances::balances(records.accounts, records.transactions, moment.now, &confirmed, false);
    QHash<QUuid, double> balances;
    for (qsizetype i = 0; i < records.accounts.size(); ++i)
        balances.insert(records.accounts.at(i)->id, balanceList.at(i));

    // Holds pointers, not copies: balances and dashboards must stay alive and unchanged until the
    // account snapshots are built.
    AssistantContextSnapshots::EngineValues values;
    values.balances = &balances;
    values.cardDebts = &cash.cards.currentDebts;
    values.cutoffDebts = &cash.cards.currentStatementDebts;
    values.owed = &cash.cards.currentOwed;

    AIContextData out;
    out.baseCurrencyCode = base;
    out.transactions = AssistantContextSnapshots::transactions(records.transactions, moment, base);
    // Needs the transaction snapshots from the line above, because its entries are copied from
    // them.
    out.spending = spending(engine, records, out.transactions, moment, base);
    // Kept after the snapshots are made, since the committed burn reads the currency from running
    // at the same index as out.installments.
    const TransactionList running = CardDebt::getActiveInstallmentTransactions(records.transactions);
    out.installments = AssistantContextSnapshots::installments(running, moment);
    out.accounts = AssistantContextSnapshots::accounts(records.accounts, records.transactions, out.installments, moment, values);
    // Reads the occurrences requested by the projection flag on the cash run; if the engine gave
    // none, the budgets are built from an empty list.
    out.budgets = AssistantContextSnapshots::budgets(records.budgets, cash.accrualMonthOccurrences.value_or(QList<VirtualTransaction> {}));
    out.variableExpenses = AssistantContextSnapshots::variableExpenses(records.variableExpenses);
    out.objectives = AssistantContextSnapshots::objectives(records.objectives);
    out.categories = AssistantContextSnapshots::categories(records.categories);
    out.series = AssistantContextSnapshots::series(records.transactions);

    // Works on the account snapshots, so those must be filled first.
    out.liquidity = OrvikFinancialEngine::computeLiquidityAndRewards(out.accounts, base, engine.exchangeRates().rates()).realLiquidityTotal;
    out.pendingIncomeCash = cash.pending.income;
    out.pendingExpenseCash = cash.pending.expense;
    // Liquidity of 10,000 with 2,000 still to come in and 3,500 still to go out gives 8,500.
    out.balancePrevistoCash = out.liquidity + out.pendingIncomeCash - out.pendingExpenseCash;
    out.accrualIncome = accrual.total.income;
    out.accrualExpense = accrual.total.expense;
    out.accrualNet = out.accrualIncome - out.accrualExpense;
    out.patrimonioNeto = accrual.currentPatrimonio;
    out.totalCreditDebt = cash.deudaAcumuladaTDCs;

    out.averageMonthlyHistoricalBurn = averageHistoricalBurn(records, moment, base, engine);

    QSet<QString> budgeted;
    // Only limits above zero count as budgets. A category with a zero limit stays out of the set,
    // so its recurring expenses are added one by one below.
    for (const AIBudgetDTO& b : out.budgets)
        if (b.monthlyLimit > 0) {
            budgeted.insert(budgetKey(b.categoryName));
            out.totalBudgetedMonthly += b.monthlyLimit;
        }
    // Starts from the budget limits and adds only what they do not already cover. With 5,000 in
    // budgets, a monthly series of 300 in a budgeted category adds nothing, while one of 200
    // elsewhere raises the sum to 5,200.
    double committed = out.totalBudgetedMonthly;
    for (const AITransactionDTO& t : out.transactions) {
        if (!t.isActiveRecurring || t.type != QLatin1String("Gasto") || budgeted.contains(budgetKey(t.categoryName)))
            continue;
        // A missing or unknown frequency is treated as monthly. The multiplier then turns the
        // amount of one occurrence into a monthly one.
        const RecurrenceFrequency frequency
            = RecurrenceFrequency::fromRawValue(t.recurrenceFrequency.value_or(QString())).value_or(RecurrenceFrequency::monthly);
        committed += engine.convert(t.amount, t.currencyCode, base) * frequency.monthlyMultiplier();
    }
    // Instalments are added whatever their category, without the budget test used for series and
    // variable expenses. An instalment without an account is taken to be in the base currency.
    for (qsizetype i = 0; i < out.installments.size(); ++i) {
        const FinanceAccount* account = running.at(i)->account.get();
        committed += engine.convert(out.installments.at(i).monthlyAmount, account ? account->currencyCode.get() : base, base);
    }
    // The snapshot and its record are paired by index, so the snapshot list must hold one entry
    // per record in the same order.
    for (qsizetype i = 0; i < out.variableExpenses.size(); ++i) {
        const AIVariableExpenseDTO& v = out.variableExpenses.at(i);
        if (budgeted.contains(budgetKey(v.categoryName)))
            continue;
        const FinanceAccount* account = records.variableExpenses.at(i)->account.get();
        committed += engine.convert(v.estimatedMonthlyAmount, account ? account->currencyCode.get() : base, base);
    }
    out.committedMonthlyBurn = committed;

    FinancialContextInput text;
    text.allTransactions = records.transactions;
    text.virtualTransactions = cash.virtualTransactions;
    text.accounts = records.accounts;
    text.categories = records.categories;
    text.budgets = records.budgets;
    text.objectives = records.objectives;
    text.liquidity = out.liquidity;
    text.pendingIncome = out.pendingIncomeCash;
    text.pendingExpense = out.pendingExpenseCash;
    text.balancePrevisto = out.balancePrevistoCash;
    text.accrualIncome = out.accrualIncome;
    text.accrualExpense = out.accrualExpense;
    text.accrualNet = out.accrualNet;
    text.patrimonioNeto = out.patrimonioNeto;
    text.baseCurrencyCode = base;
    // Captures the engine by reference, so text must not be used after the engine is gone; here it
    // is read only within this function.
    text.convert = [&engine](double amount, const QString& from, const QString& to) { return engine.convert(amount, from, to); };
    // Comes after the totals above, which the input copies, so that the summary states the same
    // figures as the fields of the result.
    out.summaryString = generateFinancialContextString(text, EngineFinanceFigures(engine, records.transactions, records.accounts));

    FinancialRiskAnalysisEngine::Input risk;
    risk.accounts = records.accounts;
    risk.transactions = records.transactions;
    risk.variableExpenses = records.variableExpenses;
    risk.objectives = records.objectives;
    risk.baseCurrency = base;
    risk.includeLongTerm = includeLongTerm;
    risk.now = moment.now;
    risk.calendar = moment.calendar;
    // Handed the balances, card debts and confirmed occurrences computed above, so the alerts
    // agree with the rest of the context. The confirmed map is passed as a pointer and has to
    // outlive the analysis.
    EngineRiskFigures riskFigures(engine, records.transactions, records.variableExpenses, base, moment.now);
    riskFigures.setPrecalculatedBalances(balances);
    riskFigures.setPrecalculatedCardDebts(cash.cards.currentDebts, cash.cards.currentStatementDebts);
    riskFigures.setPrecalculatedConfirmed(&confirmed);
    for (const LiquidityAlert& alert : FinancialRiskAnalysisEngine::analyzeAllRisks(risk, riskFigures))
        out.activeDashboardAlerts.append(QStringLiteral("[") + alert.severity.toUpper() + QStringLiteral("] ") + alert.message);

    // May be empty; the tool stage then falls back to the screen carried by the request.
    out.screenContext = screenContext;
    out.includeLongTermInRecurringMonthly = includeLongTerm;
    return out;
}

} // namespace AssistantContextBuilder
