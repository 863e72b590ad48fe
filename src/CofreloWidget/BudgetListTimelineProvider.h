#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "CofreloWidget/WidgetListConfiguration.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Platform/Date.h"

class AppSettings;
class Budget;
class FinanceManager;
class ModelContainer;
class WidgetStoreRead;

// The budget list widget's configuration texts (Spanish keys).
struct BudgetListTexts {
    static QString automaticSubtitle() { return QStringLiteral("Más cercanos al límite primero"); }
    static QString manualSubtitle() { return QStringLiteral("Seleccionar presupuestos específicos"); }
    static std::string slotKey() { return "budget"; }
    static QString slotTitle() { return QStringLiteral("Presupuesto"); }
    static QString title() { return QStringLiteral("Configurar Presupuestos"); }
    static QString description() { return QStringLiteral("Elige si deseas ver presupuestos en automático o seleccionarlos manualmente."); }
};
using WidgetBudgetSelectionMode = WidgetListSelectionMode<BudgetListTexts>;
using WidgetBudgetEntity = WidgetRecordEntity;
// "automatic" or "manual" and four budget slots.
using BudgetListWidgetIntent = WidgetListIntent<BudgetListTexts, 4>;

// Lists the stored budgets in store order, each call on its own read context: the id and the
// category's name ("Sin Categoría" without a category). A store that cannot be read lists
// nothing.
class WidgetBudgetQuery {
public:
    WidgetBudgetQuery() = default;
    explicit WidgetBudgetQuery(WidgetStoreSource container) : m_container(container) {}

    static QString typeDisplayName() { return QStringLiteral("Presupuesto"); }
    // The listed budgets whose id is among `identifiers` (exact text), in store order, each once.
    QList<WidgetBudgetEntity> entities(const QStringList& identifiers) const;
    QList<WidgetBudgetEntity> suggestedEntities() const;
    QList<WidgetBudgetEntity> results() const { return suggestedEntities(); }
    std::optional<WidgetBudgetEntity> defaultResult() const;

private:
    WidgetStoreSource m_container;
};

// One budget as a row draws it.
struct WidgetBudgetItem {
    QUuid id;
    QString categoryName;
    QString icon;
    QString colorHex;
    double monthlyLimit = 0;
    double spent = 0;
    QString currencyCode;

    // spent / limit, not clamped; 0 when the limit is not above 0. A figure that is not a
    // finite number counts as 0.
    double progress() const;
    double remaining() const;
    bool isOverBudget() const;
    bool operator==(const WidgetBudgetItem&) const = default;
};

struct BudgetListEntry {
    Date date;
    QList<WidgetBudgetItem> budgets;
    QString currencyCode = QStringLiteral("MXN");
    QString monthName;
    // Set when the store could not be read: the text the view shows instead of the rows.
    QString unavailableText;

    // Four sample budgets of "Mes actual", deliberately unsorted; new ids on every call.
    static BudgetListEntry placeholder();
};

struct BudgetListTimeline {
    QList<BudgetListEntry> entries;
    Date reloadAfter;
};

// Builds the budget list widget's one entry: this month's spending per budget on the accrual
// basis, converted into the base currency as the budgets screen does, chosen and ordered by
// the configuration. Reads only; main thread.
class BudgetListTimelineProvider {
public:
    static constexpr int refreshMinutes = 30;

    explicit BudgetListTimelineProvider(const FinanceManager& engine, WidgetStoreSource container = {})
        : m_engine(&engine)
        , m_container(container)
    {
    }

    BudgetListEntry placeholder() const { return BudgetListEntry::placeholder(); }
    BudgetListEntry snapshot(const BudgetListWidgetIntent& configuration) const;
    BudgetListTimeline timeline(const BudgetListWidgetIntent& configuration) const;
    BudgetListEntry entry(const BudgetListWidgetIntent& configuration, WidgetStoreRead& records) const;

    // One item per budget in the given order; `spentByCategory` is keyed by category key.
    static QList<WidgetBudgetItem> makeItems(const QList<Budget*>& budgets, const QHash<QString, double>& spentByCategory,
        const QString& currencyCode);
    // Manual: the chosen ids in slot order (repeats kept, unknown ids skipped; no id chosen:
    // every item as given). Automatic: over budget first, then by progress, stable.
    static QList<WidgetBudgetItem> choose(const QList<WidgetBudgetItem>& items, const BudgetListWidgetIntent& configuration);
    // The current month's stand-alone name in the widget language, capitalised.
    static QString currentMonthName(const AppSettings& settings);

private:
    const FinanceManager* m_engine;
    WidgetStoreSource m_container;
};
