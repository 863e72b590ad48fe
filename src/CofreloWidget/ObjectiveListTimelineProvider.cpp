/*
 * Reads the stored objectives for two uses: the choices offered when configuring the widget, and
 * the entry it draws. The query opens its own context on each call and returns plain id and title
 * pairs. The provider goes through `WidgetStoreRead`, copies each objective into a value item and
 * lets `choose` order or pick them. Both paths start from `newestFirst`, so creation date is the
 * shared base order.
 */
#include "CofreloWidget/ObjectiveListTimelineProvider.h"

#include <algorithm>
#include <cmath>

#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace {

QList<WidgetObjectiveEntity> storedObjectives(WidgetStoreSource container)
{
    const std::unique_ptr<ModelContext> context = container.makeContext("objectives");
    if (!context)
        return {};
    // The entities are filled while the context is alive, as it ends with this function and only
    // id and title texts leave it.
    const QList<FinanceObjective*> objectives = WidgetObjectiveQuery::newestFirst(context->fetch<FinanceObjective>());
    // Checked after the fetch, so a failed read lists nothing instead of whatever part was
    // fetched.
    if (!context->readError().isNull())
        return {};
    QList<WidgetObjectiveEntity> out;
    for (const FinanceObjective* objective : objectives)
        out.append({ Text::uuidString(objective->id), objective->title });
    return out;
}

} // namespace

// Takes the list by value, leaving the caller's order untouched. Objectives created at the same
// moment keep their incoming order.
QList<FinanceObjective*> WidgetObjectiveQuery::newestFirst(QList<FinanceObjective*> objectives)
{
    std::stable_sort(objectives.begin(), objectives.end(),
        [](const FinanceObjective* a, const FinanceObjective* b) { return a->creationDate > b->creationDate; });
    return objectives;
}

QList<WidgetObjectiveEntity> WidgetObjectiveQuery::entities(const QStringList& identifiers) const
{
    return widgetEntitiesWithIds(storedObjectives(m_container), identifiers);
}

QList<WidgetObjectiveEntity> WidgetObjectiveQuery::suggestedEntities() const
{
    return storedObjectives(m_container);
}

// The default is the most recently created objective, or none when the list is empty or could not
// be read.
std::optional<WidgetObjectiveEntity> WidgetObjectiveQuery::defaultResult() const
{
    const QList<WidgetObjectiveEntity> all = storedObjectives(m_container);
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

double WidgetObjectiveItem::progressPercentage() const
{
    const double target = finiteOrZero(targetAmount);
    // Turns away zero and negative targets before the division. The clamp then holds the result
    // between 0 and 1: 32,500 of 50,000 gives 0.65, and 60,000 of 50,000 gives 1.
    if (!(target > 0))
        return 0.0;
    return std::clamp(finiteOrZero(currentAmount) / target, 0.0, 1.0);
}

double WidgetObjectiveItem::remainingAmount() const
{
    // An objective funded past its target has nothing remaining, not a negative amount.
    return std::max(0.0, finiteOrZero(targetAmount) - finiteOrZero(currentAmount));
}

int WidgetObjectiveItem::percentText() const
{
    // Cuts instead of rounding, so an almost complete objective does not read as complete: 29,970
    // of 30,000 is 99.9 and shows 99.
    return int(std::trunc(progressPercentage() * 100.0));
}

WidgetObjectiveItem WidgetObjectiveItem::from(FinanceObjective* objective)
{
    WidgetObjectiveItem item;
    item.id = objective->id;
    item.title = objective->title;
    item.targetAmount = objective->targetAmount;
    item.currentAmount = objective->currentAmount;
    item.icon = objective->icon;
    item.colorHex = objective->colorHex;
    item.deadline = objective->deadline;
    item.currencyCode = objective->currencyCode;
    item.lastContributionDate = objective->creationDate;
    bool any = false;
    for (const ObjectiveProgressEntry* contribution : objective->progressEntries) {
        // The creation date stands in only while there are no contributions. The first one
        // replaces it even if older, which is what `any` is for: created on 10 March with
        // contributions on 2 and 5 March, the result is 5 March.
        if (!any || contribution->date > item.lastContributionDate)
            item.lastContributionDate = contribution->date;
        any = true;
    }
    return item;
}

ObjectiveListEntry ObjectiveListEntry::placeholder()
{
    const Date now = Date::now();
    const Calendar& calendar = Calendar::current();
    const auto sample = [](const char* title, const char* icon, const char* colorHex, double target, double current,
                            std::optional<Date> deadline, Date last) {
        return WidgetObjectiveItem { QUuid::createUuid(), QString::fromUtf8(title), target, current, QString::fromLatin1(icon),
            QString::fromLatin1(colorHex), deadline, QStringLiteral("MXN"), last };
    };
    ObjectiveListEntry entry;
    entry.date = now;
    entry.appThemeColor = QStringLiteral("#34C759");
    // Listed by latest contribution, from now back to three days ago, which matches the order
    // `choose` gives outside manual mode. The samples also cover an objective without a deadline
    // and one already complete. Their ids are new on each call.
    entry.objectives = {
        sample("Viaje a Japón", "airplane", "#0A84FF", 50000, 32500, calendar.addingMonths(4, now), now),
        sample("Fondo de Emergencia", "shield.fill", "#30D158", 30000, 18000, std::nullopt, now.addingTimeInterval(-86400)),
        sample("Nuevo MacBook Pro", "laptopcomputer", "#FF9F0A", 45000, 45000, calendar.addingMonths(1, now), now.addingTimeInterval(-172800)),
        sample("Enganche Coche", "car.fill", "#BF5AF2", 80000, 24000, calendar.addingMonths(8, now), now.addingTimeInterval(-259200)),
    };
    return entry;
}

QString ObjectiveListTimelineProvider::themeColor(const AppSettings& settings)
{
    // The fallback is the colour the placeholder uses, so the sample and an entry without a stored
    // colour look alike.
    return settings.storedText(AppSettings::Key::appThemeColor).value_or(QStringLiteral("#34C759"));
}

QList<WidgetObjectiveItem> ObjectiveListTimelineProvider::choose(const QList<WidgetObjectiveItem>& items,
    const ObjectiveListWidgetIntent& configuration)
{
    // Manual mode follows the configured slots. Any other mode sorts by latest contribution, with
    // ties left in the order received, which is newest created first when called from `entry`.
    if (configuration.selectionMode == WidgetObjectiveSelectionMode::manual)
        return widgetItemsInSlotOrder(items, configuration);
    QList<WidgetObjectiveItem> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const WidgetObjectiveItem& a, const WidgetObjectiveItem& b) {
        return a.lastContributionDate > b.lastContributionDate;
    });
    return sorted;
}

ObjectiveListEntry ObjectiveListTimelineProvider::entry(const ObjectiveListWidgetIntent& configuration, WidgetStoreRead& records) const
{
    ObjectiveListEntry out;
    // Set before the read is tested, so the entry for an unreadable store carries the theme colour
    // too.
    out.appThemeColor = themeColor(*m_settings);
    const QList<FinanceObjective*>* objectives = records.objectives();
    // A null pointer means the records could not be read. An empty list is a valid result and
    // continues below, giving an entry without `unavailableText`.
    if (!objectives) {
        out.unavailableText = widgetLoc(*m_settings, "Abre ${applicationName} para actualizar");
        out.date = Date::now();
        return out;
    }
    QList<WidgetObjectiveItem> items;
    for (FinanceObjective* objective : WidgetObjectiveQuery::newestFirst(*objectives))
        items.append(WidgetObjectiveItem::from(objective));
    out.objectives = choose(items, configuration);
    out.date = Date::now();
    return out;
}

ObjectiveListEntry ObjectiveListTimelineProvider::snapshot(const ObjectiveListWidgetIntent& configuration) const
{
    WidgetStoreRead records(m_container);
    return entry(configuration, records);
}

ObjectiveListTimeline ObjectiveListTimelineProvider::timeline(const ObjectiveListWidgetIntent& configuration) const
{
    ObjectiveListTimeline out;
    // Only one entry is supplied, so fresh contributions appear after the reload requested
    // `refreshMinutes` from now.
    out.entries.append(snapshot(configuration));
    out.reloadAfter = Calendar::current().adding(CalendarComponent::Minute, refreshMinutes, Date::now());
    return out;
}
