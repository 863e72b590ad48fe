#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Platform/Json.h"

// What the list widgets (budgets, objectives) share in their configuration: an automatic
// or hand-picked choice and a fixed number of record choices. `Texts` gives each widget's own
// texts (Spanish keys): automaticSubtitle, manualSubtitle, slotKey ("budget"), slotTitle
// ("Presupuesto"), title, description.

// A text of a stored configuration: bounded and free of control characters, else none.
std::optional<QString> widgetStoredText(const OrderedJson& json, const char* key);

template<class Texts>
class WidgetListSelectionMode {
public:
    enum Value { automatic, manual };
    constexpr WidgetListSelectionMode(Value value = automatic) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const { return m_value == manual ? QStringLiteral("manual") : QStringLiteral("automatic"); }
    // Exact, case-sensitive; any other text is no mode.
    static std::optional<WidgetListSelectionMode> fromRawValue(const QString& text)
    {
        for (WidgetListSelectionMode each : allCases()) {
            if (each.rawValue() == text)
                return each;
        }
        return std::nullopt;
    }
    static QList<WidgetListSelectionMode> allCases() { return { automatic, manual }; }
    static QString typeDisplayName() { return QStringLiteral("Selección"); }
    QString title() const { return m_value == manual ? QStringLiteral("Elegir manualmente") : QStringLiteral("Automático"); }
    QString subtitle() const { return m_value == manual ? Texts::manualSubtitle() : Texts::automaticSubtitle(); }

private:
    Value m_value;
};

// One record a slot may hold: its id as upper-case 36-character UUID text and its name.
struct WidgetRecordEntity {
    QString id;
    QString name;

    QString displayTitle() const { return name; }
    bool operator==(const WidgetRecordEntity&) const = default;
};

// The entities whose id is among `identifiers` (exact text), in the order of `all`, each once.
QList<WidgetRecordEntity> widgetEntitiesWithIds(const QList<WidgetRecordEntity>& all, const QStringList& identifiers);

// The stored configuration of one list widget: the mode and `Slots` optional records.
template<class Texts, int Slots>
struct WidgetListIntent {
    using SelectionMode = WidgetListSelectionMode<Texts>;
    static constexpr int slotCount = Slots;

    SelectionMode selectionMode = SelectionMode::automatic;
    std::array<std::optional<WidgetRecordEntity>, Slots> choices {};

    static QString title() { return Texts::title(); }
    static QString description() { return Texts::description(); }
    // "Presupuesto 1" and so on; `position` counts from 0.
    static QString slotTitle(int position) { return Texts::slotTitle() + QLatin1Char(' ') + QString::number(position + 1); }
    // Titles of the parameters the editing sheet shows: the choices only in manual mode.
    QStringList parameterSummary() const
    {
        QStringList shown { SelectionMode::typeDisplayName() };
        if (selectionMode == SelectionMode::manual) {
            for (int i = 0; i < Slots; ++i)
                shown << slotTitle(i);
        }
        return shown;
    }
    // The chosen ids that are UUIDs, in slot order, repeats kept; empty in automatic mode.
    QList<QUuid> chosenIds() const
    {
        QList<QUuid> out;
        if (selectionMode != SelectionMode::manual)
            return out;
        for (const auto& slot : choices) {
            if (!slot)
                continue;
            const QUuid id = QUuid::fromString(slot->id);
            if (!id.isNull())
                out.append(id);
        }
        return out;
    }

    bool operator==(const WidgetListIntent&) const = default;

    // {"selectionMode", "<slotKey>1", ...}; a slot is {"id", "name"} or null. Reading never
    // fails: an unknown mode or a malformed slot takes the default.
    OrderedJson toJson() const
    {
        OrderedJson out;
        out["selectionMode"] = selectionMode.rawValue().toStdString();
        for (int i = 0; i < Slots; ++i) {
            const std::string key = Texts::slotKey() + std::to_string(i + 1);
            if (const auto& slot = choices[size_t(i)])
                out[key] = { { "id", slot->id.toStdString() }, { "name", slot->name.toStdString() } };
            else
                out[key] = nullptr;
        }
        return out;
    }
    static WidgetListIntent fromJson(const OrderedJson& json)
    {
        WidgetListIntent out;
        if (!json.is_object())
            return out;
        if (const auto raw = widgetStoredText(json, "selectionMode"))
            out.selectionMode = SelectionMode::fromRawValue(*raw).value_or(out.selectionMode);
        for (int i = 0; i < Slots; ++i) {
            const auto it = json.find(Texts::slotKey() + std::to_string(i + 1));
            if (it == json.end() || !it->is_object())
                continue;
            const auto id = widgetStoredText(*it, "id");
            const auto name = widgetStoredText(*it, "name");
            if (id && name)
                out.choices[size_t(i)] = WidgetRecordEntity { *id, *name };
        }
        return out;
    }
};

// Manual mode's choice: for each chosen id in slot order the first item with that id (a
// repeated id is listed again, an unknown one skipped); with no id chosen every item as given.
template<class Item, class Intent>
QList<Item> widgetItemsInSlotOrder(const QList<Item>& items, const Intent& configuration)
{
    const QList<QUuid> chosen = configuration.chosenIds();
    if (chosen.isEmpty())
        return items;
    QList<Item> out;
    for (const QUuid& id : chosen) {
        const auto it = std::find_if(items.begin(), items.end(), [&id](const Item& item) { return item.id == id; });
        if (it != items.end())
            out.append(*it);
    }
    return out;
}
