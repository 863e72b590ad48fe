/*
 * Turns movements, projected occurrences and budgets into result structs, keeping nothing between
 * calls; the engine reference serves for currency conversion. The two public recurring summaries
 * differ in where their movements and instalments come from and meet in recurringSummaryOf(). The
 * spending overloads likewise end in the last spendingOf(), which takes accrual occurrences and a
 * parent map. Unspent budgets are worked out in two steps, budgetedCategories() and then
 * unspentBudgets(), tied together by list position, so the order of the first list must be kept
 * until the second has read it.
 */
#include "Engine/FinanceSummaries.h"

#include "Engine/MovementStatus.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Engine/EngineMovements.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineContext.h"
#include "Engine/EngineFigures.h"
#include "Engine/FinanceBalances.h"

#include "Engine/BudgetRules.h"
#include "Engine/EngineDaySpans.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"

// With `cachedData` given, its figures replace the computed ones, and neither the movements nor
// the target date affects the result. Without it the figures are worked out from `allTransactions`
// as of the target date, or now when there is none.
SharedCardMetrics FinanceSummaries::cardMetrics(FinanceAccount* account, const std::optional<CardFinancialData>& cachedData,
    const TransactionList& allTransactions, std::optional<Date> evaluatedTargetDate) const
{
    const Date evaluated = evaluatedTargetDate.value_or(Clock::now());
    const double bal = cachedData ? cachedData->balance : FinanceBalances::balance(account, allTransactions, evaluated, nullptr, nullptr, false);
    const QString settledLabel = QStringLiteral("Corte Liquidado");
    const QString dueLabel = QStringLiteral("Para no generar intereses");
    const AccountType type = account->type();
    if (type == AccountType::credit) {
        // A credit account without a limit is treated as having a limit of 0, so its computed
        // available credit is 0 as well.
        const double limit = account->creditLimit.value_or(0);
        const double debt = cachedData ? cachedData->totalDebt : CardDebt::creditCardDebt(account, allTransactions, evaluated, AccountingBasis::cash);
        // Debt above the limit leaves nothing available rather than a negative figure: a limit of
        // 1000 with a debt of 1200 gives 0.
        const double free = cachedData ? cachedData->available : std::max(0.0, limit - debt);
        // Now, what the card asks for and whether some of it is late; another month, its statement.
        const Calendar cal = Calendar::current();
        const bool current = cal.isSameMonth(evaluated, Clock::now());
        std::optional<CardDebt::OwedStatement> owed;
        // The owed statement is asked for without a date, so it is used only when the evaluated
        // date falls in the current month. For another month `owed` stays empty and the debt at
        // that month's cut-off is taken instead.
        if (!cachedData && current)
            owed = CardDebt::owedStatement(account, allTransactions);
        const double due = cachedData ? cachedData->pagoExigible
            : owed                    ? owed->amount
                                      : CardDebt::creditCardDebtAtCutoff(account, allTransactions, CardCycles::owedStatementMonth(evaluated, account), false, nullptr);
        // The order decides the label: a cached one wins, then lateness, then an amount due. Being
        // late is tested before `due > 0`, since a late statement normally has an amount due too
        // and would otherwise get the ordinary label.
        const QString candidate = cachedData ? cachedData->exigibleLabel
            : owed && owed->isLate()         ? QStringLiteral("Pago atrasado")
            : due > 0                        ? dueLabel
                                             : settledLabel;
        // Nothing due settles the card whatever the candidate says, so a late label on an amount
        // of 0 is replaced. A cached settled label also settles it, even if the cached amount is
        // positive; that amount is still returned.
        const bool settled = due <= 0 || candidate == settledLabel;
        QString label;
        if (settled)
            label = settledLabel;
        else if (candidate == QStringLiteral("Por Pagar") || candidate == QStringLiteral("Por pagar este mes") || candidate.isEmpty())
            label = dueLabel;
        else
            label = candidate;
        // A positive balance on a card is credit in the holder's favour; zero or less is shown as
        // debt. A cached text wins unless it is empty.
        const QString hero = (cachedData && !cachedData->cardHeroLabel.isEmpty())
            ? cachedData->cardHeroLabel
            : (bal > 0 ? QStringLiteral("Saldo a favor") : QStringLiteral("Deuda Actual"));
        // The values are matched to the fields by position, so their order must follow the
        // struct's. The debt is given twice on purpose of the layout: once as the figure to
        // display and once as the debt.
        return SharedCardMetrics { bal, debt, debt, std::max(0.0, free), limit, std::max(0.0, due), label, settled, hero };
    }
    const QString hero = (cachedData && !cachedData->cardHeroLabel.isEmpty()) ? cachedData->cardHeroLabel : QStringLiteral("Balance Actual");
    // The raw balance stays in the first field; only the displayed figure changes by type. A loan
    // with a balance of -5000 displays 5000, while a plain account at -50 keeps its sign.
    const double display = type == AccountType::cashback ? account->monetaryValue(bal) : type == AccountType::loan ? std::abs(bal) : bal;
    return SharedCardMetrics { bal, display, 0, 0, account->creditLimit.value_or(0), 0, QString(), false, hero };
}

RecurringCalculationSummary FinanceSummaries::calculateRecurringSummary(const TransactionList& transactions,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeLongTermInMonthly, const QString& baseCurrencyCode) const
{
    const EngineState::Env env = EngineState::Env::make();
    return recurringSummaryOf(env, transactions, CardDebt::getActiveInstallmentTransactions(transactions), variableExpenses,
        includeLongTermInMonthly, baseCurrencyCode);
}

// Uses the caller's `env`, so the index, the instalments and the end-date tests below share one
// idea of today.
RecurringCalculationSummary FinanceSummaries::calculateRecurringSummaryIn(const EngineState::Env& env, const EngineState::MovementIndex& index,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeLongTermInMonthly, const QString& baseCurrencyCode) const
{
    return recurringSummaryOf(env, index.spread, CardDebt::activeInstallmentsIn(env, index), variableExpenses, includeLongTermInMonthly,
        baseCurrencyCode);
}

// Sorts the fixed movements into long-term and monthly groups, then adds instalments and variable
// estimates. All totals are in `baseCurrencyCode`, while the listed movements keep their own
// amounts and currencies.
RecurringCalculationSummary FinanceSummaries::recurringSummaryOf(const EngineState::Env& env, const TransactionList& movements,
    TransactionList installments, const QList<VariableRecurringExpense*>& variableExpenses, bool includeLongTermInMonthly,
    const QString& baseCurrencyCode) const
{
    RecurringCalculationSummary s;
    const auto converted = [&](const FinanceTransaction* t, double amount) {
        return m_engine.convert(amount, FinanceBalances::amountCurrency(t, baseCurrencyCode), baseCurrencyCode);
    };
    for (FinanceTransaction* t : movements) {
        if (!t->isFixed || t->isConfirmedOccurrence || t->isActive == false || t->isCompleted == true)
            continue;
        // The end date is compared by day and the last day is already out: with today 10 May, a
        // series ending 10 May at 18:00 is skipped and one ending 11 May stays.
        if (t->endDate && !(env.startOfDay(*t->endDate) > env.today))
            continue;
        s.allActiveFixedTransactions.append(t);
    }
    // Sorting before the split lets the long-term, monthly, income and expense lists all inherit
    // the date order. Movements with equal dates keep their input order.
    std::stable_sort(s.allActiveFixedTransactions.begin(), s.allActiveFixedTransactions.end(),
        [](const FinanceTransaction* a, const FinanceTransaction* b) { return a->date < b->date; });
    for (FinanceTransaction* t : s.allActiveFixedTransactions) {
        const RecurrenceFrequency frequency = t->recurrenceFrequency();
        const TransactionType type = t->type();
        if (frequency.isLongTerm()) {
            s.longTermTransactions.append(t);
            if (type == TransactionType::expense) {
                // Two figures are kept for a long-term item: its monthly share and its full
                // amount. With a multiplier of 1/12, an expense of 1200 adds 100 here and 1200 to
                // the total below.
                s.longTermExpensesMonthlyProvision += converted(t, t->totalAmount * frequency.monthlyMultiplier());
                s.totalLongTermExpense += converted(t, t->totalAmount);
            } else if (type == TransactionType::income) {
                s.longTermIncomesMonthlyProvision += converted(t, t->totalAmount * frequency.monthlyMultiplier());
                s.totalLongTermIncome += converted(t, t->totalAmount);
            }
            // Leaving here keeps long-term items out of the monthly lists and recurring totals;
            // otherwise they would count twice once the provision is added.
            continue;
        }
        // Appended before the type is looked at, so a fixed movement that is neither income nor
        // expense is listed here but adds to no total.
        s.monthlyTransactions.append(t);
        if (type == TransactionType::income) {
            s.recurringIncomes.append(t);
            s.totalRecurringIncome += converted(t, t->totalAmount * frequency.monthlyMultiplier());
        } else if (type == TransactionType::expense) {
            s.recurringExpenses.append(t);
            s.totalRecurringExpense += converted(t, t->totalAmount * frequency.monthlyMultiplier());
        }
    }
    s.installmentTransactions = std::move(installments);
    // The instalments come already selected by CardDebt and are not filtered again. What counts is
    // one instalment, not the whole purchase.
    for (FinanceTransaction* t : s.installmentTransactions) {
        if (t->type() == TransactionType::expense)
            s.totalInstallmentExpense += converted(t, t->installmentAmount());
        else if (t->type() == TransactionType::income)
            s.totalInstallmentIncome += converted(t, t->installmentAmount());
    }
    // A variable item counts in the months from its start date's to its end date's, as the
    // projections place it; its estimate is in its account's currency.
    const Date monthStart = env.startOfMonth(env.now);
    for (VariableRecurringExpense* item : variableExpenses) {
        // Both bounds are compared as month starts, so partial months count whole: in May, an item
        // starting on 20 May or ending on 3 May is included.
        if (item->startDate && monthStart < env.startOfMonth(*item->startDate))
            continue;
        if (item->endDate && monthStart > env.startOfMonth(*item->endDate))
            continue;
        const QString from = item->account ? item->account->currencyCode : baseCurrencyCode;
        const double estimate = m_engine.convert(item->estimatedMonthlyAmount, from, baseCurrencyCode);
        if (item->movementType() == TransactionType::expense)
            s.totalVariableExpenseEstimate += estimate;
        else if (item->movementType() == TransactionType::income)
            s.totalVariableIncomeEstimate += estimate;
    }
    s.monthlyTotalIncome = s.totalRecurringIncome + s.totalInstallmentIncome + s.totalVariableIncomeEstimate;
    s.monthlyTotalExpense = s.totalRecurringExpense + s.totalInstallmentExpense + s.totalVariableExpenseEstimate;
    // The provisions enter the monthly totals only on request. This has to happen before
    // `monthlyNet` is taken, or the net would disagree with the totals; `longTermNet` uses full
    // amounts and does not depend on the flag.
    if (includeLongTermInMonthly) {
        s.monthlyTotalIncome += s.longTermIncomesMonthlyProvision;
        s.monthlyTotalExpense += s.longTermExpensesMonthlyProvision;
    }
    s.monthlyNet = s.monthlyTotalIncome - s.monthlyTotalExpense;
    s.longTermNet = s.totalLongTermIncome - s.totalLongTermExpense;
    return s;
}

// Reads the occurrences from one account's point of view. For a card, money coming in is a
// payment, so pending inflows are kept apart in `pendingPayment` instead of being mixed with
// income.
ActiveAccountSummary FinanceSummaries::computeActiveAccountSummary(FinanceAccount* account,
    const QList<VirtualTransaction>& virtualTransactions, bool showVariableEstimates)
{
    double income = 0;
    double pendingPayment = 0;
    double confirmedExpense = 0;
    double pendingExpense = 0;
    const bool card = account->type() == AccountType::credit;
    // Accounts are compared by id, so another instance of the same account matches; a missing
    // account never does.
    const auto matches = [&](const FinanceAccount* a) { return a && a->id == account->id; };
    for (const VirtualTransaction& v : virtualTransactions) {
        // These entries are recognised by id prefix alone, so the strings must stay equal to those
        // used where the ids are made. The budget prefix is the one unspentBudgets() gives its
        // items.
        if (v.id.startsWith(QLatin1String("consolidado-")) || v.id.startsWith(QLatin1String("budget-")))
            continue;
        const FinanceTransaction* o = v.originalTransaction;
        const bool originMatches = o && matches(o->account);
        const bool destinationMatches = o && matches(o->destinationAccount);
        if (v.isVariableEstimate) {
            // An estimate belongs to the account if either its mock destination or its original
            // movement's account matches.
            if (!showVariableEstimates || !(matches(v.mockDestinationAccount) || originMatches))
                continue;
            if (v.type == TransactionType::income)
                (card ? pendingPayment : income) += v.amount;
            else if (v.type == TransactionType::expense)
                pendingExpense += v.amount;
            // Estimates are finished here, so they can't be counted again by the account tests
            // below or reach the confirmed expense.
            continue;
        }
        const bool pending = v.isPendingConfirmation;
        if (originMatches) {
            // On the origin side a transfer is an outflow just like an expense. Pending outflows
            // are gathered whatever `showVariableEstimates` says; the flag only matters to them
            // when `expense` is chosen at the end.
            if (v.type == TransactionType::expense || v.type == TransactionType::transfer) {
                (pending ? pendingExpense : confirmedExpense) += v.amount;
            } else if (card) {
                (pending ? pendingPayment : income) += v.amount;
            } else if (showVariableEstimates || !pending) {
                income += v.amount;
            }
        }
        // A separate test rather than an else: a transfer of 500 is an expense in the origin's
        // summary and income in the destination's, and one whose two ends are the same account
        // counts on both sides.
        if (destinationMatches && v.type == TransactionType::transfer) {
            if (card)
                (pending ? pendingPayment : income) += v.amount;
            else if (showVariableEstimates || !pending)
                income += v.amount;
        }
    }
    ActiveAccountSummary s;
    s.income = income;
    s.confirmedExpense = confirmedExpense;
    s.pendingExpense = pendingExpense;
    s.totalProjectedExpense = confirmedExpense + pendingExpense;
    // With 300 confirmed and 200 pending, `expense` is 500 when estimates are shown and 300 when
    // not; `totalProjectedExpense` is 500 either way.
    s.expense = showVariableEstimates ? s.totalProjectedExpense : confirmedExpense;
    s.pendingPayment = pendingPayment;
    return s;
}

// Gives an empty list for a date range, for a month before the current one and when no budget has
// a usable limit.
QList<BudgetUnspentItem> FinanceSummaries::calculateUnspentBudgets(const QList<Budget*>& budgets,
    const QList<VirtualTransaction>& virtualTransactions, Date month, bool isDateRangeMode) const
{
    if (isDateRangeMode)
        return {};
    const Calendar cal = Calendar::current();
    if (cal.startOfMonth(month) < cal.startOfMonth(Clock::now()))
        return {};
    const QList<BudgetedCategory> budgeted = budgetedCategories(budgets);
    if (budgeted.isEmpty())
        return {};
    QStringList order;
    for (const BudgetedCategory& entry : budgeted)
        order.append(entry.key);
    // Per budget, in `order`: what the entries spent, added in list order.
    std::vector<double> spending(size_t(order.size()), 0.0);
    // `places` answers with a position in `order`, which is also the position in `spending` and
    // `budgeted`. The three must stay in step, and a negative place means the category has no
    // budget.
    EngineFigures::BudgetPlaces places(order);
    for (const VirtualTransaction& v : virtualTransactions) {
        // Occurrences still waiting for confirmation are not excluded, so they already use up
        // their budget.
        if (v.type != TransactionType::expense || v.isVariableEstimate || !v.originalTransaction || !v.originalTransaction->category)
            continue;
        // The part settled in advance is added back to the entry's amount: 300 with 200 settled in
        // advance uses 500 of the budget.
        if (const int place = places.of(v.originalTransaction->category); place >= 0)
            spending[size_t(place)] += v.amount + v.settledInAdvance;
    }
    return unspentBudgets(budgeted, spending);
}

QList<FinanceSummaries::BudgetedCategory> FinanceSummaries::budgetedCategories(const QList<Budget*>& budgets)
{
    QList<BudgetedCategory> out;
    QSet<QString> seen;
    for (Budget* budget : budgets) {
        TransactionCategory* category = budget->category;
        // Tested before the key is marked as seen, so a budget without a positive limit doesn't
        // shut out a later valid one for the same category.
        if (!category || budget->monthlyLimit <= 0)
            continue;
        QString key = EngineFigures::categoryKey(category);
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        out.append(BudgetedCategory { std::move(key), budget->monthlyLimit, category });
    }
    return out;
}

QList<BudgetUnspentItem> FinanceSummaries::unspentBudgets(const QList<BudgetedCategory>& budgeted, const std::vector<double>& spent)
{
    QList<BudgetUnspentItem> items;
    // Stops at the shorter list: a budget with no matching figure in `spent` gets no item.
    for (qsizetype k = 0; k < budgeted.size() && size_t(k) < spent.size(); ++k) {
        const BudgetedCategory& entry = budgeted[k];
        // Overspending counts as nothing left, and the small threshold drops rounding residue: a
        // limit of 500 with 620 spent, or with 499.9995 spent, yields no item.
        const double unspent = std::max(0.0, entry.limit - spent[size_t(k)]);
        if (unspent > 0.001)
            items.append(BudgetUnspentItem { QStringLiteral("budget-") + Text::uuidString(entry.category->id), entry.category, entry.limit,
                spent[size_t(k)], unspent });
    }
    // Only the finished items are reordered, once `spent` has been read by position.
    std::stable_sort(items.begin(), items.end(), [](const BudgetUnspentItem& a, const BudgetUnspentItem& b) {
        return a.category->name < b.category->name;
    });
    return items;
}

// ---- spending ----

double FinanceSummaries::Spending::of(const TransactionCategory* category) const
{
    // Falls back to comparing ids, so another instance of the category finds its entry. A null
    // category finds the entry for uncategorised spending, and a category without spending gives
    // 0.
    for (const CategorySpending& entry : byCategory)
        if (entry.category == category || (entry.category && category && entry.category->id == category->id))
            return entry.amount;
    return 0;
}

FinanceSummaries::Spending FinanceSummaries::spending(const TransactionList& transactions, Date month, const QString& baseCurrency) const
{
    return spendingOf(FinanceProjections::generateProjections(transactions, month, {}, false, AccountingBasis::accrual, nullptr, nullptr), transactions,
        baseCurrency);
}

FinanceSummaries::Spending FinanceSummaries::spending(const TransactionList& transactions, const DateRange& days,
    const QString& baseCurrency) const
{
    return spendingOf(FinanceProjections::generateProjections(transactions, days, {}, false, AccountingBasis::accrual), transactions, baseCurrency);
}

// Builds the parent map anew at each call; a caller that already holds one can pass it to the
// other overload.
FinanceSummaries::Spending FinanceSummaries::spendingOf(const QList<VirtualTransaction>& accrualOccurrences,
    const TransactionList& transactions, const QString& baseCurrency) const
{
    return spendingOf(accrualOccurrences, EngineMovements::referencedParentMap(transactions), baseCurrency);
}

// Filters the occurrences, converts their amounts and groups them by category in one pass.
// `parents` is needed to find an occurrence's currency.
FinanceSummaries::Spending FinanceSummaries::spendingOf(const QList<VirtualTransaction>& accrualOccurrences, const ParentMap& parents,
    const QString& baseCurrency) const
{
    const EngineState::Env env = EngineState::Env::make();
    Spending out;
    out.occurrences.reserve(accrualOccurrences.size());
    // Category id to its place in `byCategory`. The places hold only while that list is appended
    // to, which is why it is sorted after the loop.
    QHash<QUuid, qsizetype> index;
    EngineDaySpans::DayStart dayStart(env.cal);
    for (const VirtualTransaction& v : accrualOccurrences) {
        // The date is reduced to the start of its day with the same calendar that `env` carries,
        // so it can be compared with `env.today`.
        if (v.type != TransactionType::expense || v.isVariableEstimate || !v.originalTransaction || BudgetRules::isBudgetEntry(v)
            || MovementStatus::waitsOn(v.isPendingConfirmation, dayStart.of(v.date), env.today))
            continue;
        const double amount = m_engine.convert(v.amount, FinanceBalances::occurrenceCurrency(v, parents, baseCurrency), baseCurrency);
        TransactionCategory* category = v.originalTransaction->category.get();
        // Uncategorised occurrences share the null id, which gathers them in a single entry whose
        // category is null.
        const QUuid key = category ? category->id : QUuid();
        const auto found = index.constFind(key);
        if (found == index.constEnd()) {
            // The place is recorded before the append, when the list's size is still the index the
            // new entry will get: 0 for the first category, 1 for the second.
            index.insert(key, out.byCategory.size());
            out.byCategory.append({ category, amount });
        } else {
            out.byCategory[*found].amount += amount;
        }
        out.total += amount;
        // The occurrence is kept with its own amount and currency; only the sums are converted, so
        // adding up this list need not give `total`.
        out.occurrences.append(v);
    }
    std::stable_sort(out.byCategory.begin(), out.byCategory.end(),
        [](const CategorySpending& a, const CategorySpending& b) { return a.amount > b.amount; });
    return out;
}
