#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUuid>

#include "CofreloWidget/WidgetListConfiguration.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Platform/Date.h"

class AppSettings;
class FinanceObjective;
class ModelContainer;
class WidgetStoreRead;

// The objective list widget's configuration texts (Spanish keys).
struct ObjectiveListTexts {
    static QString automaticSubtitle() { return QStringLiteral("Últimos con aportaciones registradas"); }
    static QString manualSubtitle() { return QStringLiteral("Seleccionar objetivos específicos"); }
    static std::string slotKey() { return "objective"; }
    static QString slotTitle() { return QStringLiteral("Objetivo"); }
    static QString title() { return QStringLiteral("Configurar Objetivos"); }
    static QString description() { return QStringLiteral("Elige si deseas ver objetivos en automático o seleccionarlos manualmente."); }
};
using WidgetObjectiveSelectionMode = WidgetListSelectionMode<ObjectiveListTexts>;
using WidgetObjectiveEntity = WidgetRecordEntity;
// "automatic" or "manual" and seven objective slots.
using ObjectiveListWidgetIntent = WidgetListIntent<ObjectiveListTexts, 7>;

// Lists the stored objectives newest first (by creation date, stable), each call on its own
// read context. A store that cannot be read lists nothing.
class WidgetObjectiveQuery {
public:
    WidgetObjectiveQuery() = default;
    explicit WidgetObjectiveQuery(WidgetStoreSource container) : m_container(container) {}

    static QString typeDisplayName() { return QStringLiteral("Objetivo"); }
    QList<WidgetObjectiveEntity> entities(const QStringList& identifiers) const;
    QList<WidgetObjectiveEntity> suggestedEntities() const;
    QList<WidgetObjectiveEntity> results() const { return suggestedEntities(); }
    std::optional<WidgetObjectiveEntity> defaultResult() const;

    // `objectives` newest creation first; equal dates keep their order.
    static QList<FinanceObjective*> newestFirst(QList<FinanceObjective*> objectives);

private:
    const AppSettings* m_settings;
    WidgetStoreSource m_container;
};

// One objective as a card draws it. The saved amount is the objective's stored figure, the
// one the app shows.
struct WidgetObjectiveItem {
    QUuid id;
    QString title;
    double targetAmount = 0;
    double currentAmount = 0;
    QString icon;
    QString colorHex;
    std::optional<Date> deadline;
    QString currencyCode;
    // The latest contribution's date, else the creation date.
    Date lastContributionDate;

    // current / target within 0…1; 0 when the target is not above 0. Figures that are not
    // finite numbers count as 0.
    double progressPercentage() const;
    // target − current, never below 0.
    double remainingAmount() const;
    bool isComplete() const { return !(remainingAmount() > 0); }
    // The whole percentage, cut toward zero.
    int percentText() const;
    bool operator==(const WidgetObjectiveItem&) const = default;

    static WidgetObjectiveItem from(FinanceObjective* objective);
};

struct ObjectiveListEntry {
    Date date;
    QList<WidgetObjectiveItem> objectives;
    QString appThemeColor = QStringLiteral("#34C759");
    // Set when the store could not be read: the text the view shows instead of the cards.
    QString unavailableText;

    // Four sample objectives, deliberately unsorted; new ids and dates on every call.
    static ObjectiveListEntry placeholder();
};

struct ObjectiveListTimeline {
    QList<ObjectiveListEntry> entries;
    Date reloadAfter;
};

// Builds the objective list widget's one entry. Reads only; main thread.
class ObjectiveListTimelineProvider {
public:
    static constexpr int refreshMinutes = 30;

    // Reads the theme colour from `settings`, which outlive it.
    explicit ObjectiveListTimelineProvider(const AppSettings& settings, WidgetStoreSource container = {})
        : m_settings(&settings)
        , m_container(container)
    {
    }

    ObjectiveListEntry placeholder() const { return ObjectiveListEntry::placeholder(); }
    ObjectiveListEntry snapshot(const ObjectiveListWidgetIntent& configuration) const;
    ObjectiveListTimeline timeline(const ObjectiveListWidgetIntent& configuration) const;
    ObjectiveListEntry entry(const ObjectiveListWidgetIntent& configuration, WidgetStoreRead& records) const;

    // Manual: the chosen ids in slot order (repeats kept, unknown ids skipped; no id chosen:
    // every item as given). Automatic: latest contribution first, stable.
    static QList<WidgetObjectiveItem> choose(const QList<WidgetObjectiveItem>& items, const ObjectiveListWidgetIntent& configuration);
    // "appThemeColor" of the app-group suite, else the standard suite, else "#34C759".
    static QString themeColor(const AppSettings& settings);

private:
    const AppSettings* m_settings;
    WidgetStoreSource m_container;
};
