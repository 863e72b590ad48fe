/*
 * Builds the entity lists for cards, budgets, objectives and recurring expenses by reading the
 * store, keeping the wanted records and turning each into an entity with a ready-made status text.
 * For the first three kinds, a shared builder takes a filter: the lookup by id and the suggested
 * list differ just in that filter, while search and default work on the suggested list. Recurring
 * expenses instead go through `suggestions`, which merges projected occurrences with series
 * stepped forward by `nextSteppedDate`. Records are borrowed from a `LedgerRead` or a context
 * local to the call, so the entities must be finished before it goes out of scope. No state is
 * kept between calls.
 */
#include "Intents/FinanceEntityQueries.h"

#include <algorithm>
#include <functional>

#include <QSet>

#include "Engine/Projections/FinanceProjections.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/BudgetRules.h"
#include "Engine/FinanceManager.h"
#include "Intents/EntityTexts.h"
#include "Intents/FinanceEntities.h"
#include "Intents/IntentHelpers.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"

namespace {

// The entities whose name answers the text; all of them for a blank text.
template<class Entity, class Name>
QList<Entity> entitiesMatching(const QList<Entity>& all, const QString& text, Name name)
{
    // The text is normalized once here and each name inside the loop, because `matchesName`
    // expects both sides normalized already. Containment is plain, not by whole words: "oro" finds
    // "Tarjeta Oro" and also "Tesoro", and "mi tarjeta oro" finds "Tarjeta Oro" because the text
    // holds the whole name.
    const QString query = EntitySearch::normalized(text);
    if (query.isEmpty())
        return all;
    QList<Entity> out;
    for (const Entity& entity : all)
        if (EntitySearch::matchesName(EntitySearch::normalized(name(entity)), query))
            out.append(entity);
    return out;
}

// The default of each query here is the head of its suggested list, so the order of that list
// decides it; an empty list, also after a failed read, gives no default.
template<class Entity>
std::optional<Entity> firstOf(const QList<Entity>& list)
{
    return list.isEmpty() ? std::nullopt : std::optional<Entity>(list.first());
}

// The cards that pass `keep`, each with its debt now; one confirmed-occurrence table and one
// parent map for all. The movements come as the net worth reads them: the settled ones before
// last month summed, which leaves every card's debt now as it is.
QList<CreditCardEntity> cardEntities(FinanceContainerProvider& store, const std::function<bool(const FinanceAccount&)>& keep)
{
    QList<CreditCardEntity> out;
    // One instant serves both the reduced read and the debt. The read sums old movements relative
    // to this date, so the debt must be asked for the same moment.
    const Date now = Clock::now();
    const LedgerRead read = LedgerRead::open(store, LedgerRead::Movements::balances, now);
    if (!read.ok)
        return out;
    // These pointers belong to `read`, which has to stay alive until the last entity is built.
    QList<FinanceAccount*> cards;
    for (FinanceAccount* account : read.accounts)
        if (account->type() == AccountType::credit && keep(*account))
            cards.append(account);
    // With no card kept, the two tables over all movements are not worth building.
    if (cards.isEmpty())
        return out;
    const QList<FinanceTransaction*>& transactions = read.transactions;
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::getConfirmedOccurrences(transactions);
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    for (FinanceAccount* card : cards) {
        // The two tables are handed in by address so that they are shared by all the cards instead
        // of being built again for each one.
        const double debt = CardDebt::creditCardDebt(card, transactions, now, AccountingBasis::cash, &confirmed, &parents);
        out.append({ card->id, card->name, card->creditLimit, card->statementDay, card->paymentDay,
            EntityTexts::cardStatus(card->creditLimit, debt, card->statementDay), std::nullopt });
    }
    return out;
}

// Filters the budgets first, then works out the month's spending once and lets each budget pick
// its share from it. `engine` supplies the settings from which the base currency is taken.
QList<BudgetCategoryEntity> budgetEntities(FinanceContainerProvider& store, const FinanceManager& engine, const std::function<bool(const Budget&)>& keep)
{
    QList<BudgetCategoryEntity> out;
    // What this month's figures read: the old plain one-offs are left out.
    const Date now = Clock::now();
    const LedgerRead read = LedgerRead::open(store, LedgerRead::Movements::months, now);
    if (!read.ok)
        return out;
    QList<Budget*> budgets;
    for (Budget* budget : read.budgets)
        if (keep(*budget))
            budgets.append(budget);
    if (budgets.isEmpty())
        return out;
    // The month is the calendar month holding `now`, the same instant the read was opened with, so
    // the movements read and the month summed belong together.
    const Date month = Calendar::current().startOfMonth(now);
    const FinanceSummaries::Spending spending = BudgetRules::monthSpending(engine, read.transactions, month, IntentHelpers::baseCurrencyCode(engine.settings()));
    // Grouping once by category turns each budget's figure into a lookup; the ungrouped `spending`
    // is passed along with it to `budgetSpent`.
    const QHash<QString, double> byCategory = BudgetRules::spentByCategory(spending);
    for (const Budget* budget : budgets) {
        // A budget may have no category, so the pointer is tested before its name is read.
        const TransactionCategory* category = budget->category.get();
        const double limit = budget->monthlyLimit;
        out.append({ budget->id, category ? category->name.get() : QStringLiteral("General"), limit,
            EntityTexts::budgetStatus(limit, BudgetRules::budgetSpent(*budget, byCategory, spending)) });
    }
    return out;
}

// Needs no movements, because both amounts are stored on the objective itself; hence a context
// limited to that record type instead of a `LedgerRead`. The context owns the records for the
// length of the loop, and `fetchAllOrNone` turns a failed fetch into an empty list.
QList<FinanceObjectiveEntity> objectiveEntities(FinanceContainerProvider& store, const std::function<bool(const FinanceObjective&)>& keep)
{
    QList<FinanceObjectiveEntity> out;
    std::unique_ptr<ModelContext> context = makeReadingContext<FinanceObjective>(store);
    if (!context)
        return out;
    for (const FinanceObjective* objective : fetchAllOrNone<FinanceObjective>(*context))
        if (keep(*objective))
            out.append({ objective->id, objective->title, objective->targetAmount, objective->currentAmount,
                EntityTexts::objectiveStatus(objective->targetAmount, objective->currentAmount, objective->currencyCode) });
    return out;
}

// The end day itself still counts as running. With an end of 10 May 18:00 and `today` at 10 May
// 00:00, the end is cut to 10 May 00:00, which is not earlier, so the result is false; on 11 May
// it is true. `today` must be the start of a day for this to hold. A movement without an end date
// never counts as ended.
bool endedBefore(const FinanceTransaction& movement, const Calendar& calendar, Date today)
{
    return movement.endDate.get() && calendar.startOfDay(*movement.endDate.get()) < today;
}

// Both flags are optional in the store: an unset `isActive` counts as active and an unset
// `isCompleted` as not completed, so a record with neither is live.
bool isLive(const FinanceTransaction& movement)
{
    return movement.isActive.get().value_or(true) && !movement.isCompleted.get().value_or(false);
}

// Amount and due date come from the caller, since they describe one occurrence and can differ from
// what the movement record holds. The amount appears twice, as a number and at the end of the
// status text after the bullet.
RecurringExpenseEntity recurringEntity(const FinanceTransaction& movement, double amount, Date due, const QString& phrase)
{
    return { Text::uuidString(movement.id), movement.title, amount, movement.recurrenceFrequency().rawValue(),
        phrase + QStringLiteral(" • ") + EntityTexts::dollars(amount), due };
}

} // namespace

namespace CreditCardQuery {

// The filter walks the accounts and asks whether each id is listed, which is why an id given twice
// still yields one card and an unknown id yields nothing.
QList<CreditCardEntity> entities(FinanceContainerProvider& store, const QList<QUuid>& identifiers)
{
    return cardEntities(store, [&](const FinanceAccount& account) { return identifiers.contains(account.id.get()); });
}

// The full list, the search and the default all build on this, so a hidden card can be reached
// through its id alone.
QList<CreditCardEntity> suggestedEntities(FinanceContainerProvider& store)
{
    return cardEntities(store, [](const FinanceAccount& account) { return !account.isHidden; });
}

QList<CreditCardEntity> allEntities(FinanceContainerProvider& store)
{
    return suggestedEntities(store);
}

QList<CreditCardEntity> entities(FinanceContainerProvider& store, const QString& matching)
{
    return entitiesMatching(suggestedEntities(store), matching, [](const CreditCardEntity& e) { return e.name; });
}

std::optional<CreditCardEntity> defaultResult(FinanceContainerProvider& store)
{
    return firstOf(suggestedEntities(store));
}

} // namespace CreditCardQuery

namespace BudgetCategoryQuery {

QList<BudgetCategoryEntity> entities(FinanceContainerProvider& store, const FinanceManager& engine, const QList<QUuid>& identifiers)
{
    return budgetEntities(store, engine, [&](const Budget& budget) { return identifiers.contains(budget.id.get()); });
}

QList<BudgetCategoryEntity> suggestedEntities(FinanceContainerProvider& store, const FinanceManager& engine)
{
    return budgetEntities(store, engine, [](const Budget&) { return true; });
}

QList<BudgetCategoryEntity> allEntities(FinanceContainerProvider& store, const FinanceManager& engine)
{
    return suggestedEntities(store, engine);
}

// The name searched is the category's, so "general" also finds the budgets that have no category.
QList<BudgetCategoryEntity> entities(FinanceContainerProvider& store, const FinanceManager& engine, const QString& matching)
{
    return entitiesMatching(suggestedEntities(store, engine), matching, [](const BudgetCategoryEntity& e) { return e.name; });
}

std::optional<BudgetCategoryEntity> defaultResult(FinanceContainerProvider& store, const FinanceManager& engine)
{
    return firstOf(suggestedEntities(store, engine));
}

} // namespace BudgetCategoryQuery

namespace FinanceObjectiveQuery {

QList<FinanceObjectiveEntity> entities(FinanceContainerProvider& store, const QList<QUuid>& identifiers)
{
    return objectiveEntities(store, [&](const FinanceObjective& objective) { return identifiers.contains(objective.id.get()); });
}

QList<FinanceObjectiveEntity> suggestedEntities(FinanceContainerProvider& store)
{
    return objectiveEntities(store, [](const FinanceObjective&) { return true; });
}

QList<FinanceObjectiveEntity> allEntities(FinanceContainerProvider& store)
{
    return suggestedEntities(store);
}

// An objective is searched by its title, which plays the part the name has in the other entities.
QList<FinanceObjectiveEntity> entities(FinanceContainerProvider& store, const QString& matching)
{
    return entitiesMatching(suggestedEntities(store), matching, [](const FinanceObjectiveEntity& e) { return e.title; });
}

std::optional<FinanceObjectiveEntity> defaultResult(FinanceContainerProvider& store)
{
    return firstOf(suggestedEntities(store));
}

} // namespace FinanceObjectiveQuery

namespace RecurringExpenseQuery {

// Days are compared by their start, so a date at any hour of today counts as reached. For a first
// date of 1 May, an interval of 14 days and `today` at 20 May, it steps to 15 May, then 29 May,
// and returns that. A series whose first date is today or later is returned unstepped. The end
// date is not looked at here.
std::optional<Date> nextSteppedDate(const FinanceTransaction& series, Date today)
{
    // A daily series stepped from its first date reaches any date of the store's range well
    // within this many steps.
    constexpr int maximumSteps = 200000;
    const Calendar calendar = Calendar::current();
    const RecurrenceInterval interval = series.recurrenceFrequency().interval();
    Date next = series.date;
    for (int step = 0; calendar.startOfDay(next) < today; ++step) {
        // Reaching the limit while still before today gives no date rather than a stale one.
        if (step == maximumSteps)
            return std::nullopt;
        Date stepped = next;
        switch (interval.kind) {
        case RecurrenceInterval::Kind::days:
            // An interval of zero or less is raised to 1, because a step of zero would never move
            // the date.
            stepped = calendar.addingDays(int(std::max<qint64>(1, interval.value)), next);
            break;
        case RecurrenceInterval::Kind::months:
            stepped = calendar.addingMonths(int(std::max<qint64>(1, interval.value)), next);
            break;
        // Dates alternate between the 15th and the last day of the month: 3 March goes to 15
        // March, then 31 March, then 15 April.
        case RecurrenceInterval::Kind::semiMonthly: {
            const DateComponents parts = calendar.components(next);
            const Date monthStart = calendar.startOfMonth(next);
            // Taking the day before the next month's start gives the right last day for months of
            // 28 to 31 days.
            const Date lastDay = calendar.addingDays(-1, calendar.addingMonths(1, monthStart));
            if (parts.day.value_or(1) <= 14)
                stepped = calendar.date(*parts.year, *parts.month, 15).value_or(next);
            else if (calendar.startOfDay(next) < lastDay)
                stepped = lastDay;
            else
                stepped = calendar.date(*parts.year, *parts.month + 1, 15).value_or(next);
            break;
        }
        }
        // Each step must move strictly forward; a step that stands still or goes back ends with no
        // date instead of looping.
        if (!(next < stepped))
            return std::nullopt;
        next = stepped;
    }
    return next;
}

// Works in two passes that share one set of titles: first the projected occurrences inside the
// window, then the live fixed series not yet listed. `today` must be the start of a day, because
// it is compared with day starts throughout. The movements must outlive the call, since the
// entries point at them until the entities are built.
QList<RecurringExpenseEntity> suggestions(const QList<FinanceTransaction*>& transactions, Date today)
{
    const Calendar calendar = Calendar::current();
    const Date windowEnd = calendar.addingDays(windowDays, today);
    QList<VirtualTransaction> due
        = FinanceProjections::generateProjections(transactions, DateRange { today, windowEnd }, {}, true, AccountingBasis::cash);
    // What stays is an expense, not an estimate, dated today or later, and either fixed or part of
    // a purchase in more than one instalment. A missing instalment total counts as 1, so such an
    // occurrence stays only if it is fixed.
    due.removeIf([&](const VirtualTransaction& v) {
        const bool recurring = v.isFixed || (v.currentInstallment && v.totalInstallments.value_or(1) > 1);
        return v.type != TransactionType::expense || v.isVariableEstimate || !recurring || calendar.startOfDay(v.date) < today;
    });
    // The order matters beyond display: the loop below keeps the first occurrence of each title,
    // which has to be the soonest. Being stable, the sort leaves occurrences of the same date in
    // the order they were projected.
    std::stable_sort(due.begin(), due.end(), [](const VirtualTransaction& a, const VirtualTransaction& b) { return a.date < b.date; });

    // Each entry's movement, amount, due date, days until it and whether its phrase counts them.
    struct Entry {
        const FinanceTransaction* movement;
        double amount;
        Date due;
        int days;
        bool withCount;
    };
    // Holds compared forms of the titles, so "Renta" and " renta " are one entry even when they
    // are different movements.
    QSet<QString> titles;
    QList<Entry> entries;
    for (const VirtualTransaction& occurrence : due) {
        const FinanceTransaction* movement = occurrence.originalTransaction;
        if (!movement || !isLive(*movement) || endedBefore(*movement, calendar, today))
            continue;
        const QString key = Text::nameKey(movement->title);
        // A monthly expense can fall inside the window more than once; with occurrences on 5 May
        // and 5 June, the first takes the title and the second is dropped here.
        if (titles.contains(key))
            continue;
        titles.insert(key);
        // Both ends are day starts, so something due later today is 0 days away whatever its hour.
        const int days = calendar.daysBetween(today, calendar.startOfDay(occurrence.date));
        entries.append({ movement, occurrence.amount, occurrence.date, days, true });
    }
    // Catches series such as a yearly one next due in 200 days, beyond the 60-day window. A
    // movement that points to a parent is skipped, as is an instalment purchase that is not fixed.
    for (const FinanceTransaction* series : transactions) {
        if (series->type() != TransactionType::expense || !series->isFixed || !isLive(*series) || series->parentTransactionID.get())
            continue;
        const QString key = Text::nameKey(series->title);
        if (titles.contains(key) || endedBefore(*series, calendar, today))
            continue;
        const auto next = nextSteppedDate(*series, today);
        if (!next)
            continue;
        // The title is taken only once a date has been found, so a series that cannot be stepped
        // to today does not block a later one with the same title.
        titles.insert(key);
        const int days = calendar.daysBetween(today, calendar.startOfDay(*next));
        // There is no projected occurrence to take the amount from, so it comes from the series
        // itself.
        entries.append({ series, series->installmentAmount(), *next, days, false });
    }
    // The dates are turned into texts in one call for the whole list. `dateTexts` is then read by
    // the index of `entries`, so neither list may be reordered or filtered between here and the
    // last loop.
    QList<Date> dates;
    dates.reserve(entries.size());
    for (const Entry& entry : std::as_const(entries))
        dates.append(entry.due);
    const QStringList dateTexts = EntityTexts::daysAndMonths(dates);
    QList<RecurringExpenseEntity> out;
    out.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        out.append(recurringEntity(*entry.movement, entry.amount, entry.due, EntityTexts::duePhrase(entry.days, dateTexts[i], entry.withCount)));
    }
    return out;
}

QList<RecurringExpenseEntity> suggestedEntities(FinanceContainerProvider& store)
{
    // The window starts today: the old plain one-offs are left out.
    const Date now = Clock::now();
    const LedgerRead read = LedgerRead::open(store, LedgerRead::Movements::months, now);
    if (!read.ok)
        return {};
    // The read takes the exact instant, but `suggestions` needs the start of the day; passing
    // `now` would drop what is due today.
    return suggestions(read.transactions, Calendar::current().startOfDay(now));
}

// Calls `suggestions` directly rather than `suggestedEntities`, so that the movements and the
// variable forecasts come from a single read.
QList<RecurringExpenseEntity> namedEntities(FinanceContainerProvider& store)
{
    const Date now = Clock::now();
    const LedgerRead read = LedgerRead::open(store, LedgerRead::Movements::months, now);
    if (!read.ok)
        return {};
    QList<RecurringExpenseEntity> out = suggestions(read.transactions, Calendar::current().startOfDay(now));
    QSet<QString> names;
    for (const RecurringExpenseEntity& entity : std::as_const(out))
        names.insert(Text::nameKey(entity.name));
    for (const VariableRecurringExpense* variable : read.variableExpenses) {
        const QString key = Text::nameKey(variable->name);
        // Income forecasts and blank names are left out. Each added name joins the set, so of two
        // forecasts with the same compared name the first one read is kept.
        if (variable->movementType() == TransactionType::expense && !key.isEmpty() && !names.contains(key)) {
            names.insert(key);
            out.append(variableEntity(*variable));
        }
    }
    return out;
}

// A forecast has a monthly estimate but no set day, so the due date stays empty and the status
// text reads as an amount per month.
RecurringExpenseEntity variableEntity(const VariableRecurringExpense& variable)
{
    return { Text::uuidString(variable.id), variable.name, variable.estimatedMonthlyAmount, QStringLiteral("Mensual"),
        EntityTexts::dollars(variable.estimatedMonthlyAmount) + QStringLiteral("/mes (Previsión)"), std::nullopt };
}

// Ids are compared here as text, case included, so they must be spelled as `Text::uuidString`
// writes them. The lookup covers the suggestions alone: the id of a variable forecast from
// `namedEntities` finds nothing.
QList<RecurringExpenseEntity> entities(FinanceContainerProvider& store, const QStringList& identifiers)
{
    QList<RecurringExpenseEntity> out;
    for (const RecurringExpenseEntity& entity : suggestedEntities(store))
        if (identifiers.contains(entity.id))
            out.append(entity);
    return out;
}

QList<RecurringExpenseEntity> allEntities(FinanceContainerProvider& store)
{
    return suggestedEntities(store);
}

// Does its own matching instead of using `entitiesMatching`, because one search may stand for
// several terms.
QList<RecurringExpenseEntity> entities(FinanceContainerProvider& store, const QString& matching)
{
    const QList<RecurringExpenseEntity> all = suggestedEntities(store);
    const QString query = EntitySearch::normalized(matching);
    if (query.isEmpty())
        return all;
    QStringList terms { query };
    // Searching "gimnasio" thus finds "Gym Centro" through the term "gym". The full text stays
    // among the terms so that ordinary matching still works: "gimnasio centro" also finds an
    // expense named just "Centro".
    if (query.contains(QLatin1String("gym")) || query.contains(QLatin1String("gimnasio")))
        terms = { QStringLiteral("gym"), QStringLiteral("gimnasio"), query };
    QList<RecurringExpenseEntity> out;
    for (const RecurringExpenseEntity& entity : all) {
        const QString name = EntitySearch::normalized(entity.name);
        // One matching term is enough, and testing them together adds an entity once even when
        // several match.
        if (std::any_of(terms.cbegin(), terms.cend(), [&](const QString& term) { return EntitySearch::matchesName(name, term); }))
            out.append(entity);
    }
    return out;
}

// This is the soonest expense due within the window, or, when the window has none, the first
// series that was stepped forward.
std::optional<RecurringExpenseEntity> defaultResult(FinanceContainerProvider& store)
{
    return firstOf(suggestedEntities(store));
}

} // namespace RecurringExpenseQuery
