/*
 * Supplies the budget widget with its selectable budgets and its dated entries. The query methods
 * read the stored budgets anew on each call. For an entry, control runs from timeline() through
 * snapshot() to entry(), which sums the spending by category, lets makeItems() pair each budget
 * with its category's sum and lets choose() put the items in order. A store that can't be read
 * gives the query an empty list and the entry a text in place of budgets.
 */
#include "CofreloWidget/BudgetListTimelineProvider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Projections/FinanceProjections.h"
#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/BudgetRules.h"
#include "Engine/EngineFigures.h"
#include "Engine/FinanceManager.h"
#include "Models/Budget.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace {

const QString noCategoryName = QStringLiteral("Sin Categoría");

WidgetBudgetEntity budgetEntity(const Budget* budget)
{
    const TransactionCategory* category = budget->category.get();
    return { Text::uuidString(budget->id), category ? QString(category->name) : noCategoryName };
}

// Callers can't tell a failed read from a store without budgets: a missing context, a read error
// and no records all give an empty list.
QList<WidgetBudgetEntity> storedBudgets(WidgetStoreSource container)
{
    const std::unique_ptr<ModelContext> context = container.makeContext("budgets");
    if (!context)
        return {};
    const QList<Budget*> budgets = context->fetch<Budget>();
    // Has to follow the fetch it checks; whatever a failed fetch returned is dropped rather than
    // shown as the full list.
    if (!context->readError().isNull())
        return {};
    QList<WidgetBudgetEntity> out;
    // The context ends with this function, so the budgets are turned into entities here and their
    // pointers don't leave it.
    for (const Budget* budget : budgets)
        out.append(budgetEntity(budget));
    return out;
}

} // namespace

QList<WidgetBudgetEntity> WidgetBudgetQuery::entities(const QStringList& identifiers) const
{
    return widgetEntitiesWithIds(storedBudgets(m_container), identifiers);
}

QList<WidgetBudgetEntity> WidgetBudgetQuery::suggestedEntities() const
{
    return storedBudgets(m_container);
}

// The first budget in fetch order, or nothing when the list is empty.
std::optional<WidgetBudgetEntity> WidgetBudgetQuery::defaultResult() const
{
    const QList<WidgetBudgetEntity> all = storedBudgets(m_container);
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

// Not capped at 1: 2800 spent of 2500 gives 1.12. A limit of zero or less gives 0 instead of a
// division.
double WidgetBudgetItem::progress() const
{
    const double limit = finiteOrZero(monthlyLimit);
    return limit > 0 ? finiteOrZero(spent) / limit : 0.0;
}

// Goes negative once the limit is passed: 2500 less 2800 leaves -300.
double WidgetBudgetItem::remaining() const
{
    return finiteOrZero(monthlyLimit) - finiteOrZero(spent);
}

// Spending exactly the limit is not over it. With a limit of 0, any positive spending is over
// budget although progress() stays 0.
bool WidgetBudgetItem::isOverBudget() const
{
    return finiteOrZero(spent) > finiteOrZero(monthlyLimit);
}

// Fixed sample figures that need no store. They bypass choose(), so they stay in the order written
// here, and each call makes new ids.
BudgetListEntry BudgetListEntry::placeholder()
{
    const auto sample = [](const char* name, const char* icon, const char* colorHex, double limit, double spent) {
        return WidgetBudgetItem { QUuid::createUuid(), QString::fromUtf8(name), QString::fromLatin1(icon), QString::fromLatin1(colorHex),
            limit, spent, QStringLiteral("MXN") };
    };
    BudgetListEntry entry;
    entry.date = Date::now();
    entry.currencyCode = QStringLiteral("MXN");
    entry.monthName = QStringLiteral("Mes actual");
    entry.budgets = {
        sample("Alimentación", "cart.fill", "#FF9F0A", 6000, 3450),
        sample("Transporte", "car.fill", "#0A84FF", 2500, 2800),
        sample("Entretenimiento", "popcorn.fill", "#BF5AF2", 2000, 900),
        sample("Servicios", "bolt.fill", "#30D158", 3000, 1200),
    };
    return entry;
}

// Expects spentByCategory to be keyed by EngineFigures::categoryKey and already summed in
// currencyCode; the limit is copied as stored. A budget without a category shows 0 spent and its
// own icon and colour, and a category missing from the hash also counts as 0.
QList<WidgetBudgetItem> BudgetListTimelineProvider::makeItems(const QList<Budget*>& budgets,
    const QHash<QString, double>& spentByCategory, const QString& currencyCode)
{
    QList<WidgetBudgetItem> out;
    out.reserve(budgets.size());
    for (const Budget* budget : budgets) {
        const TransactionCategory* category = budget->category.get();
        WidgetBudgetItem item;
        item.id = budget->id;
        item.categoryName = category ? QString(category->name) : noCategoryName;
        item.icon = category ? QString(category->icon) : QString(budget->icon);
        item.colorHex = category ? QString(category->colorHex) : QString(budget->colorHex);
        item.monthlyLimit = budget->monthlyLimit;
        item.spent = category ? spentByCategory.value(EngineFigures::categoryKey(category), 0.0) : 0.0;
        item.currencyCode = currencyCode;
        out.append(item);
    }
    return out;
}

// Manual mode leaves the picking to the configured slots; otherwise all items are returned, those
// over budget first and then by falling progress. The placeholder's figures would sort as
// Transporte (1.12), Alimentación (0.575), Entretenimiento (0.45), Servicios (0.4).
QList<WidgetBudgetItem> BudgetListTimelineProvider::choose(const QList<WidgetBudgetItem>& items,
    const BudgetListWidgetIntent& configuration)
{
    if (configuration.selectionMode == WidgetBudgetSelectionMode::manual)
        return widgetItemsInSlotOrder(items, configuration);
    QList<WidgetBudgetItem> sorted = items;
    // Items that tie keep their incoming order, so equal budgets don't swap places between
    // refreshes of the same list.
    std::stable_sort(sorted.begin(), sorted.end(), [](const WidgetBudgetItem& a, const WidgetBudgetItem& b) {
        // Compared before progress, because a budget with a zero limit can be over while its
        // progress is 0 and would otherwise sink to the end.
        if (a.isOverBudget() != b.isOverBudget())
            return a.isOverBudget();
        return a.progress() > b.progress();
    });
    return sorted;
}

QString BudgetListTimelineProvider::currentMonthName(const AppSettings& settings)
{
    return widgetCapitalizedWords(widgetFormatDate(settings, Date::now(), "LLLL"));
}

// Currency, month and date are set before the readability check, so an unavailable entry still
// carries them, with an empty budget list.
BudgetListEntry BudgetListTimelineProvider::entry(const BudgetListWidgetIntent& configuration, WidgetStoreRead& records) const
{
    BudgetListEntry out;
    out.currencyCode = FinanceCardTimelineProvider::baseCurrencyCode(m_engine->settings());
    out.monthName = currentMonthName(m_engine->settings());
    const Date now = Date::now();
    out.date = now;
    if (!records.isReadable()) {
        out.unavailableText = widgetLoc(m_engine->settings(), "Abre ${applicationName} para actualizar");
        return out;
    }
    // The month's expenses as the budgets screen counts them: the accrual occurrences without
    // the budgets' own entries, each converted into the base currency.
    const FinanceManager& engine = *m_engine;
    QList<VirtualTransaction> occurrences = FinanceProjections::generateProjections(records.transactions(), now, {}, true,
        AccountingBasis::accrual, nullptr, nullptr);
    // Has to run before the sum below, which adds up whatever is left in the list.
    occurrences.removeIf([](const VirtualTransaction& v) { return BudgetRules::isBudgetEntry(v); });
    const QHash<QString, double> spent = BudgetRules::spentByCategory(engine.summaries().spendingOf(occurrences, records.transactions(), out.currencyCode));
    out.budgets = choose(makeItems(records.budgets(), spent, out.currencyCode), configuration);
    return out;
}

BudgetListEntry BudgetListTimelineProvider::snapshot(const BudgetListWidgetIntent& configuration) const
{
    // Lives until entry() has returned, since entry() works on the transactions and budgets it
    // hands out.
    WidgetStoreRead records(m_container, WidgetStoreRead::Movements::months);
    return entry(configuration, records);
}

// Holds a single entry for the present moment and none for later; reloadAfter sets when new
// figures are due, refreshMinutes from now.
BudgetListTimeline BudgetListTimelineProvider::timeline(const BudgetListWidgetIntent& configuration) const
{
    BudgetListTimeline out;
    out.entries.append(snapshot(configuration));
    out.reloadAfter = Calendar::current().adding(CalendarComponent::Minute, refreshMinutes, Date::now());
    return out;
}
