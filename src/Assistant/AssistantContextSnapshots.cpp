/*
 * Copies stored records into the plain DTOs of the assistant's context, so later steps read values
 * instead of live model objects. Each function takes its input as arguments and keeps nothing
 * between calls. One result feeds another: the list from `installments` goes into `accounts`,
 * which turns it into a text per account. Time comes from the `Moment` passed in, except in
 * `series`, which makes its own engine environment. The engine tables in `EngineValues` are
 * optional, and figures missing from them fall back to zero.
 */
#include "Assistant/AssistantContextSnapshots.h"

#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/RiskAnalysis.h"
#include "Engine/FinanceManager.h"
#include "Models/Budget.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/FinanceBalances.h"
#include "Engine/MovementStatus.h"
#include "Engine/Series/WaitingOccurrences.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Text.h"

namespace AssistantContextSnapshots {

namespace {

std::optional<QString> nameOf(const TransactionCategory* category)
{
    return category ? std::optional<QString>(category->name.get()) : std::nullopt;
}

std::optional<QString> nameOf(const FinanceAccount* account)
{
    return account ? std::optional<QString>(account->name.get()) : std::nullopt;
}

// A null table and an id the table lacks give the same empty answer, so callers choose one
// fallback for both cases.
std::optional<double> valueFrom(const QHash<QUuid, double>* table, const QUuid& id)
{
    if (!table)
        return std::nullopt;
    const auto it = table->constFind(id);
    return it == table->cend() ? std::nullopt : std::optional<double>(*it);
}

// Where a card's current period begins: one day after its last statement cut-off; the month's
// start for every other account or an unusable statement day.
Date periodStart(const FinanceAccount& account, const Moment& m)
{
    const std::optional<int> statementDay = account.statementDay.get();
    if (account.type() != AccountType::credit || !statementDay || *statementDay < 1 || *statementDay > 31)
        return m.monthStart;
    const DateComponents parts = m.calendar.components(m.now);
    const int today = parts.day.value_or(1);
    // The day is capped at 28 so that the date exists in every month. With statement day 31 on 15
    // March the candidate is 28 March.
    const std::optional<Date> cutoff = m.calendar.date(parts.year.value_or(2001), parts.month.value_or(1), std::min(*statementDay, 28));
    if (!cutoff)
        return m.monthStart;
    // The comparison is strict, so on the statement day itself the old period is still running.
    // With statement day 10, 15 March gives a period from 11 March, while 10 March steps back to
    // 10 February and gives 11 February.
    const Date lastCutoff = *statementDay < today ? *cutoff : m.calendar.addingMonths(-1, *cutoff);
    return m.calendar.addingDays(1, lastCutoff);
}

QString installmentsText(const FinanceAccount& account, const QList<AIInstallmentDTO>& installments)
{
    // An instalment DTO carries its account's name and no account id, so purchases are matched to
    // the account through normalised name keys. A purchase without an account is compared as an
    // empty name.
    const QString key = Text::nameKey(account.name);
    QStringList parts;
    for (const AIInstallmentDTO& i : installments) {
        if (Text::nameKey(i.accountName.value_or(QString())) != key)
            continue;
        parts << QStringLiteral("[Cuenta: ") + account.name + QStringLiteral("] ") + i.title + QStringLiteral(" (Cuota ")
                + QString::number(i.currentInstallment) + u'/' + QString::number(i.totalInstallments) + QStringLiteral("): ")
                + OrvikFinancialEngine::formatShortCurrency(i.monthlyAmount);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

bool isActiveRecurring(const FinanceTransaction& t, const Moment& m)
{
    if (!t.isFixed || t.isConfirmedOccurrence)
        return false;
    if (t.isActive.get() == false || t.isCompleted.get() == true)
        return false;
    // Both dates are cut to the start of their day, so the hour stored in the end date has no
    // effect. A series ending later today already counts as ended; one ending tomorrow is still
    // live.
    const std::optional<Date> end = t.endDate.get();
    return !end || m.calendar.startOfDay(*end) > m.calendar.startOfDay(m.now);
}

// Nothing is filtered here: series templates, confirmed occurrences and single movements all go
// out, and the flags on each DTO let the reader tell them apart.
QList<AITransactionDTO> transactions(const TransactionList& movements, const Moment& moment, const QString& baseCurrency)
{
    QList<AITransactionDTO> out;
    out.reserve(movements.size());
    for (const FinanceTransaction* t : movements) {
        const FinanceAccount* account = t->account.get();
        AITransactionDTO d;
        d.id = t->id;
        d.title = t->title;
        d.ticketStoreName = t->ticketStoreName.get();
        d.amount = t->totalAmount;
        d.type = t->type().rawValue();
        d.categoryName = nameOf(t->category.get());
        d.accountName = nameOf(account);
        d.accountTypeRaw = account ? std::optional<QString>(account->typeRaw.get()) : std::nullopt;
        d.destinationAccountName = nameOf(t->destinationAccount.get());
        d.date = t->date;
        d.isFixed = t->isFixed;
        d.isConfirmedOccurrence = t->isConfirmedOccurrence;
        d.isActiveRecurring = isActiveRecurring(*t, moment);
        d.paysCommitment = FinancialRiskAnalysisEngine::paysCommitment(*t);
        d.recurrenceFrequency = t->recurrenceFrequency().rawValue();
        d.endDate = t->endDate.get();
        d.installments = t->installments.get();
        // The per-instalment amount is set only from two instalments up. `amount` keeps the whole
        // price beside it, so the two must not be added together.
        if (t->installments >= 2)
            d.installmentAmount = t->installmentAmount();
        // The review flags are optional in the store; an unset flag reads as not needing review.
        d.needsAccountReview = t->needsAccountReview.get().value_or(false);
        d.needsCategoryReview = t->needsCategoryReview.get().value_or(false);
        d.currencyCode = FinanceBalances::amountCurrency(t, baseCurrency);
        out.append(d);
    }
    return out;
}

QList<AIInstallmentDTO> installments(const TransactionList& running, const Moment& m)
{
    QList<AIInstallmentDTO> out;
    out.reserve(running.size());
    for (const FinanceTransaction* p : running) {
        // Both ends are month starts, so the day of purchase does not matter, and a purchase dated
        // in a future month is held at 0 elapsed months. Bought on 20 January and read on 5 March,
        // it has 2 elapsed months.
        const qint64 elapsed = std::max(0, m.calendar.monthsBetween(m.calendar.startOfMonth(p->date), m.monthStart));
        const qint64 count = p->installments;
        // The purchase month already counts as instalment 1, hence the +1, and the number never
        // passes the last instalment. With 2 elapsed months out of 12 this is instalment 3.
        const qint64 current = std::min(std::max<qint64>(elapsed + 1, 1), count);
        // The current instalment is counted as paid. At instalment 3 of 12, with 100 each and 200
        // paid in advance, paid is 500, and 700 of a 1200 total remains.
        const double paid = p->installmentAmount() * double(current) + p->advancedPaymentsTotal.get().value_or(0);
        // Advance payments can push `paid` above the total, so the remainder stops at zero; `paid`
        // itself is not capped.
        const double remaining = std::max(0.0, p->totalAmount - paid);
        out.append(AIInstallmentDTO(p->id, p->title, p->installmentAmount(), p->totalAmount, current, count, remaining, paid,
            nameOf(p->account.get())));
    }
    return out;
}

QList<AIAccountDTO> accounts(const QList<FinanceAccount*>& accounts, const TransactionList& movements,
    const QList<AIInstallmentDTO>& installments, const Moment& m, const EngineValues& values)
{
    // Period spending in one pass over the movements.
    QHash<QUuid, Date> starts;
    // Each account has its own period start, worked out once here so that the pass over the
    // movements needs only a lookup.
    for (const FinanceAccount* a : accounts)
        starts.insert(a->id, periodStart(*a, m));
    QHash<QUuid, double> spent;
    // A movement of its own is spent from its day on, whatever its hour.
    const Date spentBefore = MovementStatus::storedCountedBefore(m.now, m.now, m.calendar);
    for (const FinanceTransaction* t : movements) {
        const FinanceAccount* account = t->account.get();
        // A fixed movement that is not a confirmed occurrence is a series template, not money
        // spent, so it is skipped along with income and transfers.
        if (!account || t->type() != TransactionType::expense || (t->isFixed && !t->isConfirmedOccurrence))
            continue;
        const auto start = starts.constFind(account->id);
        // The start is inclusive and the end exclusive. A movement whose account is not in the
        // given list has no start and is skipped too.
        if (start == starts.cend() || t->date < *start || !(t->date < spentBefore))
            continue;
        // An instalment purchase adds one instalment rather than its full price, and only while
        // its purchase date falls inside the current period.
        spent[account->id] += t->installments > 1 ? t->installmentAmount() : t->totalAmount.get();
    }

    QList<AIAccountDTO> out;
    out.reserve(accounts.size());
    for (const FinanceAccount* a : accounts) {
        // Where captures wait for their account: none of the person's accounts.
        if (a->isReviewPlaceholder())
            continue;
        const bool card = a->type() == AccountType::credit;
        std::optional<double> debt;
        std::optional<double> due;
        std::optional<double> future;
        // Debt figures stay unset for accounts that are not cards, which keeps "not applicable"
        // apart from a card that owes 0.
        if (card) {
            debt = valueFrom(values.cardDebts, a->id).value_or(0);
            // A negative statement figure becomes 0 due, so the future part cannot exceed the
            // debt. A debt of 500 with 300 due leaves 200 for later; a debt of 200 with 300 due
            // leaves 0.
            due = std::max(0.0, valueFrom(values.cutoffDebts, a->id).value_or(0));
            future = std::max(0.0, *debt - *due);
        }
        const QString text = installmentsText(*a, installments);
        const auto toQint = [](const std::optional<int>& v) { return v ? std::optional<qint64>(*v) : std::nullopt; };
        out.append(AIAccountDTO(a->id, a->name, a->type().rawValue(), valueFrom(values.balances, a->id).value_or(0), a->initialBalance,
            a->isHidden, a->creditLimit.get(), debt, toQint(a->statementDay.get()), toQint(a->paymentDay.get()), due, future,
            text.isEmpty() ? std::nullopt : std::optional<QString>(text), a->annualInterestRate.get(), a->yieldEnabled,
            a->yieldRate.get(), a->rewardUnitTypeRaw.get(), a->rewardUnitName.get(), a->estimatedPointValueInCurrency.get(),
            spent.value(a->id), a->currencyCode));
        // A non-card account or a missing table falls back to a default statement. The late amount
        // and its date are set together, on the DTO just appended, so this must stay after the
        // append.
        if (const OwedCardStatement owed = card && values.owed ? values.owed->value(a->id) : OwedCardStatement {}; owed.isLate()) {
            out.last().lateAmount = owed.lateAmount;
            out.last().lateSince = owed.lateSince;
        }
    }
    return out;
}

QList<AIBudgetDTO> budgets(const QList<Budget*>& budgets, const QList<VirtualTransaction>& monthProjections)
{
    // Projected expenses by category id (a null id for none).
    QHash<QUuid, double> byCategory;
    for (const VirtualTransaction& v : monthProjections) {
        if (v.type != TransactionType::expense)
            continue;
        // A projection without an original transaction falls into the same null-id group as one
        // without a category.
        const TransactionCategory* category = v.originalTransaction ? v.originalTransaction->category.get() : nullptr;
        byCategory[category ? category->id.get() : QUuid()] += v.amount;
    }
    QList<AIBudgetDTO> out;
    out.reserve(budgets.size());
    for (const Budget* b : budgets) {
        const TransactionCategory* category = b->category.get();
        // A budget without a category reads the null-id group under a placeholder name, and a
        // category with no projected expense gives 0. Two budgets on one category each receive its
        // full sum.
        out.append({ category ? category->name.get() : QStringLiteral("Desconocida"), b->monthlyLimit,
            byCategory.value(category ? category->id.get() : QUuid()) });
    }
    return out;
}

QList<AIVariableExpenseDTO> variableExpenses(const QList<VariableRecurringExpense*>& items)
{
    QList<AIVariableExpenseDTO> out;
    out.reserve(items.size());
    for (const VariableRecurringExpense* v : items)
        out.append({ v->name, v->estimatedMonthlyAmount, nameOf(v->category.get()) });
    return out;
}

QList<AIObjectiveDTO> objectives(const QList<FinanceObjective*>& objectives)
{
    QList<AIObjectiveDTO> out;
    out.reserve(objectives.size());
    for (const FinanceObjective* o : objectives) {
        AIObjectiveDTO d;
        d.id = o->id;
        d.title = o->title;
        d.targetAmount = o->targetAmount;
        d.currentAmount = o->currentAmount;
        d.deadline = o->deadline.get();
        d.currencyCode = o->currencyCode;
        const ObjectiveProgressEntry* last = nullptr;
        // Finds the latest positive entry, whatever the order of the list. Entries of zero or less
        // are not contributions, and of two entries with the same date the one met first stays.
        for (const ObjectiveProgressEntry* e : o->progressEntries)
            if (e->amount > 0 && (!last || e->date.get() > last->date.get()))
                last = e;
        if (last) {
            d.lastContributionAmount = last->amount.get();
            d.lastContributionDate = last->date.get();
        }
        out.append(d);
    }
    return out;
}

QList<AICategoryDTO> categories(const QList<TransactionCategory*>& categories)
{
    QList<AICategoryDTO> out;
    out.reserve(categories.size());
    for (const TransactionCategory* c : categories)
        out.append({ c->name, c->type().rawValue() });
    return out;
}

QList<AISeriesDTO> series(const QList<FinanceTransaction*>& movements)
{
    QList<AISeriesDTO> out;
    const EngineState::Env env = EngineState::Env::make();
    // Built from the whole list, not just the series, because confirmed occurrences are separate
    // movements in it.
    std::optional<ConfirmedOccurrenceMap> confirmed;
    for (FinanceTransaction* t : movements) {
        if (!t->isFixed || t->isConfirmedOccurrence)
            continue;
        // Read once, and only when the person keeps a series.
        if (!confirmed)
            confirmed = EngineOccurrences::confirmedMap(env, movements);
        const std::optional<Date> waiting = WaitingOccurrences::waitingDate(env, t, *confirmed);
        // The waiting date is looked up first because it outweighs the state: an inactive or
        // completed series is still listed while one of its occurrences waits. Without a waiting
        // date, only series neither stored inactive nor completed remain.
        if (!waiting && (t->isActive.get() == false || t->isCompleted.get() == true))
            continue;
        AISeriesDTO d;
        d.id = t->id;
        d.title = t->title;
        d.type = t->type().rawValue();
        d.accountName = nameOf(t->account.get());
        d.destinationAccountName = nameOf(t->destinationAccount.get());
        d.categoryName = nameOf(t->category.get());
        d.waitingDate = waiting;
        // Filled even when nothing waits, so readers must go by `waitingDate` to know whether an
        // occurrence is pending.
        d.waitingAmount = t->totalAmount;
        d.currencyCode = FinanceBalances::amountCurrency(t, QString());
        out.append(d);
    }
    return out;
}

} // namespace AssistantContextSnapshots
