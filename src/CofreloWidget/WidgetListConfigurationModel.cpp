/*
 * Builds the editing model of each configurable widget from its stored JSON and turns the edited
 * state back into JSON. The two list kinds share one template, while the pending items fill the
 * same fields from their display types and leave slots and records empty. Once built, the object
 * no longer knows its intent type: a stored function, set by whichever factory ran, is the only
 * way from the mode index and the slots back to that intent's JSON. The setters change those two
 * values and signal it.
 */
#include "CofreloWidget/WidgetListConfigurationModel.h"

#include "CofreloWidget/BudgetListTimelineProvider.h"
#include "CofreloWidget/ObjectiveListTimelineProvider.h"
#include "CofreloWidget/PendingItemsTimelineProvider.h"
#include "CofreloWidget/WidgetLocalizationHelper.h"

template<class Intent, class Query>
WidgetListConfigurationModel* WidgetListConfigurationModel::make(const AppSettings& settings,
    const OrderedJson& configuration, const Query& query, QObject* parent)
{
    using Mode = typename Intent::SelectionMode;
    const Intent intent = Intent::fromJson(configuration);
    auto* model = new WidgetListConfigurationModel(settings, parent);
    model->m_title = widgetLoc(settings, Intent::title());
    model->m_description = widgetLoc(settings, Intent::description());
    model->m_modeTitle = widgetLoc(settings, Mode::typeDisplayName());
    for (Mode each : Mode::allCases()) {
        model->m_modeOptions.append(QVariantMap {
            { QStringLiteral("raw"), each.rawValue() },
            { QStringLiteral("title"), widgetLoc(settings, each.title()) },
            { QStringLiteral("subtitle"), widgetLoc(settings, each.subtitle()) },
        });
    }
    for (int i = 0; i < Intent::slotCount; ++i)
        model->m_slotTitles.append(widgetLoc(settings, Intent::slotTitle(i)));
    // The query runs once, here, so the records offered and their indexes stay fixed for the
    // model's life.
    model->m_records = query.results();
    // Index 1 means manual here, in the function below and in showsSlots(), so Mode::allCases()
    // has to list manual second for the option shown to match the one stored.
    model->m_modeIndex = intent.selectionMode == Mode::manual ? 1 : 0;
    for (const auto& slot : intent.choices)
        model->m_slots.append(slot);
    // Intent is fixed inside the lambda, which lets this non-template class serve either list
    // kind.
    model->m_toJson = [](int modeIndex, const QList<std::optional<WidgetRecordEntity>>& chosen) {
        Intent out;
        out.selectionMode = modeIndex == 1 ? Mode::manual : Mode::automatic;
        // Stops at the shorter of the two, so slots beyond `chosen` keep the default of a new
        // Intent.
        for (int i = 0; i < Intent::slotCount && i < chosen.size(); ++i)
            out.choices[size_t(i)] = chosen.at(i);
        return out.toJson();
    };
    return model;
}

WidgetListConfigurationModel* WidgetListConfigurationModel::forBudgets(const AppSettings& settings, const OrderedJson& configuration,
    WidgetStoreSource container, QObject* parent)
{
    return make<BudgetListWidgetIntent>(settings, configuration, WidgetBudgetQuery(container), parent);
}

WidgetListConfigurationModel* WidgetListConfigurationModel::forObjectives(const AppSettings& settings, const OrderedJson& configuration,
    WidgetStoreSource container, QObject* parent)
{
    return make<ObjectiveListWidgetIntent>(settings, configuration, WidgetObjectiveQuery(container), parent);
}

WidgetListConfigurationModel* WidgetListConfigurationModel::forPendingItems(const AppSettings& settings, const OrderedJson& configuration,
    QObject* parent)
{
    const PendingItemsWidgetIntent intent = PendingItemsWidgetIntent::fromJson(configuration);
    auto* model = new WidgetListConfigurationModel(settings, parent);
    model->m_title = widgetLoc(settings, PendingItemsWidgetIntent::title());
    model->m_description = widgetLoc(settings, PendingItemsWidgetIntent::description());
    model->m_modeTitle = widgetLoc(settings, PendingWidgetDisplayType::typeDisplayName());
    const QList<PendingWidgetDisplayType> types = PendingWidgetDisplayType::allCases();
    for (PendingWidgetDisplayType each : types) {
        model->m_modeOptions.append(QVariantMap {
            { QStringLiteral("raw"), each.rawValue() },
            { QStringLiteral("title"), widgetLoc(settings, each.title()) },
            { QStringLiteral("subtitle"), widgetLoc(settings, each.subtitle()) },
        });
    }
    model->m_modeIndex = int(types.indexOf(intent.displayType));
    // Holds its own copy of the list, because the function outlives this call; the slots are
    // ignored.
    model->m_toJson = [types](int modeIndex, const QList<std::optional<WidgetRecordEntity>>&) {
        PendingItemsWidgetIntent out;
        // An index outside the list, such as the -1 indexOf() gives for an unlisted type, is
        // stored as allPending.
        out.displayType = types.value(modeIndex, PendingWidgetDisplayType::allPending);
        return out.toJson();
    };
    return model;
}

OrderedJson WidgetListConfigurationModel::configuration() const
{
    return m_toJson(m_modeIndex, m_slots);
}

QStringList WidgetListConfigurationModel::slotChoices() const
{
    // The leading entry shifts the rows by one: row 0 stands for index -1 and row 3 for record 2
    // in slotIndex() and setSlotIndex().
    QStringList out { widgetLoc(m_settings, "Ninguno") };
    for (const WidgetRecordEntity& entity : m_records)
        out.append(entity.name);
    return out;
}

QString WidgetListConfigurationModel::saveText() const
{
    return widgetLoc(m_settings, "Guardar");
}

QString WidgetListConfigurationModel::cancelText() const
{
    return widgetLoc(m_settings, "Cancelar");
}

void WidgetListConfigurationModel::setSelectionModeIndex(int index)
{
    // Setting the current index again emits nothing, so a control that writes back what it just
    // read starts no new round of updates.
    if (index < 0 || index >= m_modeOptions.size() || index == m_modeIndex)
        return;
    m_modeIndex = index;
    emit configurationChanged();
}

int WidgetListConfigurationModel::slotIndex(int position) const
{
    if (position < 0 || position >= m_slots.size() || !m_slots.at(position))
        return -1;
    // Only the ids are compared, so a record renamed since the configuration was stored is still
    // found.
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).id == m_slots.at(position)->id)
            return int(i);
    }
    // A stored record that the query did not return also reads as -1, yet the slot keeps it and
    // configuration() still passes it on until setSlotIndex() replaces it.
    return -1;
}

void WidgetListConfigurationModel::setSlotIndex(int position, int index)
{
    if (position < 0 || position >= m_slots.size())
        return;
    // Every index outside the records clears the slot, not just -1: with three records, 3 clears
    // it too.
    if (index < 0 || index >= m_records.size())
        m_slots[position].reset();
    else
        m_slots[position] = m_records.at(index);
    emit configurationChanged();
}

#include "moc_WidgetListConfigurationModel.cpp"
