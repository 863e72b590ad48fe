#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Intents/AppEntities.h"
#include "Platform/Date.h"

class FinanceContainerProvider;
class FinanceManager;
class FinanceTransaction;
class VariableRecurringExpense;

// The queries of the card, budget, objective and recurring-expense entities over the shared
// store, one read per call on the main thread: the objectives through a context of their own
// as FinanceAccountQuery reads, the cards, budgets and recurring expenses through LedgerRead
// (only the movements their figures read), and a store that cannot be opened or read gives an
// empty list (no default), never an error. Every
// search trims and lower-cases the text (accents are not folded): a blank text lists
// everything, otherwise an entity matches when its name holds the text or the text holds its
// whole name, and a blank name matches nothing.

// Credit-card accounts, each with its available credit and cut-off day.
namespace CreditCardQuery {
// The cards among the identifiers, hidden ones included, in the store's order, each once.
QList<CreditCardEntity> entities(FinanceContainerProvider& store, const QList<QUuid>& identifiers);
// The visible cards in the store's order.
QList<CreditCardEntity> suggestedEntities(FinanceContainerProvider& store);
QList<CreditCardEntity> allEntities(FinanceContainerProvider& store);
QList<CreditCardEntity> entities(FinanceContainerProvider& store, const QString& matching);
std::optional<CreditCardEntity> defaultResult(FinanceContainerProvider& store);
} // namespace CreditCardQuery

// Every budget, named by its category ("General" without one), with this month's spending as
// the budgets screen counts it.
namespace BudgetCategoryQuery {
QList<BudgetCategoryEntity> entities(FinanceContainerProvider& store, const FinanceManager& engine, const QList<QUuid>& identifiers);
QList<BudgetCategoryEntity> suggestedEntities(FinanceContainerProvider& store, const FinanceManager& engine);
QList<BudgetCategoryEntity> allEntities(FinanceContainerProvider& store, const FinanceManager& engine);
QList<BudgetCategoryEntity> entities(FinanceContainerProvider& store, const FinanceManager& engine, const QString& matching);
std::optional<BudgetCategoryEntity> defaultResult(FinanceContainerProvider& store, const FinanceManager& engine);
} // namespace BudgetCategoryQuery

// Every savings objective, reached ones included.
namespace FinanceObjectiveQuery {
QList<FinanceObjectiveEntity> entities(FinanceContainerProvider& store, const QList<QUuid>& identifiers);
QList<FinanceObjectiveEntity> suggestedEntities(FinanceContainerProvider& store);
QList<FinanceObjectiveEntity> allEntities(FinanceContainerProvider& store);
QList<FinanceObjectiveEntity> entities(FinanceContainerProvider& store, const QString& matching);
std::optional<FinanceObjectiveEntity> defaultResult(FinanceContainerProvider& store);
} // namespace FinanceObjectiveQuery

// The fixed expense series and instalment purchases coming due: first those with an
// occurrence in the next 60 days, soonest first, then the active series the window missed,
// stepped to their next date, in the store's order; one entry per trimmed lower-case title.
namespace RecurringExpenseQuery {
inline constexpr int windowDays = 60;
// The suggestions whose id is listed, in suggestion order, each once.
QList<RecurringExpenseEntity> entities(FinanceContainerProvider& store, const QStringList& identifiers);
QList<RecurringExpenseEntity> suggestedEntities(FinanceContainerProvider& store);
QList<RecurringExpenseEntity> allEntities(FinanceContainerProvider& store);
// "gym" and "gimnasio" find each other.
QList<RecurringExpenseEntity> entities(FinanceContainerProvider& store, const QString& matching);
std::optional<RecurringExpenseEntity> defaultResult(FinanceContainerProvider& store);
// The suggestions over given movements, `today` the start of the current day.
QList<RecurringExpenseEntity> suggestions(const QList<FinanceTransaction*>& transactions, Date today);
// What a name given to the inquiry is looked up among: the suggestions, then each variable
// expense forecast whose name none of them has.
QList<RecurringExpenseEntity> namedEntities(FinanceContainerProvider& store);
// A variable expense forecast as the entity: its monthly estimate, "Mensual".
RecurringExpenseEntity variableEntity(const VariableRecurringExpense& variable);
// A series' next date on or after `today`, stepped from its first date by its frequency;
// none when stepping stops short of today.
std::optional<Date> nextSteppedDate(const FinanceTransaction& series, Date today);
} // namespace RecurringExpenseQuery
