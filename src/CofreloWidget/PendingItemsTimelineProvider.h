#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "CofreloWidget/WidgetStoreRead.h"
#include "Platform/Date.h"
#include "Platform/Json.h"

class AppSettings;
class FinanceManager;
class ModelContainer;
class WidgetStoreRead;
struct VirtualTransaction;
struct WidgetLedger;

// What a pending-items widget counts, by its stored texts.
class PendingWidgetDisplayType {
public:
    enum Value { pendingIncomes, pendingExpenses, pendingPayments, allPending };
    constexpr PendingWidgetDisplayType(Value value = allPending) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    // Exact, case-sensitive; any other text is none.
    static std::optional<PendingWidgetDisplayType> fromRawValue(const QString& text);
    static QList<PendingWidgetDisplayType> allCases() { return { pendingIncomes, pendingExpenses, pendingPayments, allPending }; }
    static QString typeDisplayName() { return QStringLiteral("Mostrar"); }
    QString title() const;
    QString subtitle() const;

private:
    Value m_value;
};

// The pending-items widget's configuration: one choice, "allPending" unless set.
struct PendingItemsWidgetIntent {
    static QString title() { return QStringLiteral("Configurar Pendientes"); }
    static QString description() { return QStringLiteral("Elige si deseas ver ingresos, egresos, pagos pendientes o la suma total."); }

    PendingWidgetDisplayType displayType;

    OrderedJson toJson() const;
    // An unknown or missing choice reads as "allPending".
    static PendingItemsWidgetIntent fromJson(const OrderedJson& json);
};

// How many incomes, expenses and card or loan payments of the month wait for confirmation,
// and their sums in the base currency.
struct PendingWidgetEntry {
    Date date;
    PendingWidgetDisplayType displayType;
    qint64 pendingIncomesCount = 0;
    qint64 pendingExpensesCount = 0;
    qint64 pendingPaymentsCount = 0;
    qint64 totalPendingCount = 0;
    double incomesAmount = 0;
    double expensesAmount = 0;
    double paymentsAmount = 0;
    QString currencyCode = QStringLiteral("MXN");
    // Set when the store could not be read: the text the views show instead of "Al corriente".
    QString unavailableText;

    double payableAmount() const { return expensesAmount + paymentsAmount; }
    double receivableAmount() const { return incomesAmount; }
    // By the display type.
    qint64 currentCount() const;
    QString title(const AppSettings& settings) const;
    QString shortTitle(const AppSettings& settings) const;
    QString iconName() const;
    QString widgetURL() const { return QStringLiteral("cofrelo://commitments"); }

    // 1 income, 2 expenses and 1 payment of 1,500, 2,000 and 2,500 MXN.
    static PendingWidgetEntry placeholder();
};

struct PendingItemsTimeline {
    QList<PendingWidgetEntry> entries;
    Date reloadAfter;
};

// Builds the pending-items widget's one entry from this month's occurrences that wait for
// confirmation, the cards' statements not yet on their way and the outstanding loans'
// instalments. Reads only; main thread.
class PendingItemsTimelineProvider {
public:
    static constexpr int refreshMinutes = 30;

    explicit PendingItemsTimelineProvider(const FinanceManager& engine, WidgetStoreSource container = {})
        : m_engine(&engine)
        , m_container(container)
    {
    }

    PendingWidgetEntry placeholder() const { return PendingWidgetEntry::placeholder(); }
    PendingWidgetEntry snapshot(const PendingItemsWidgetIntent& configuration) const;
    PendingItemsTimeline timeline(const PendingItemsWidgetIntent& configuration) const;
    PendingWidgetEntry entry(const PendingItemsWidgetIntent& configuration, WidgetStoreRead& records, Date now) const;

    // The counting over a loaded ledger: what waits for a confirmation is the bell's list
    // (FinanceProjections::pendingConfirmations); the month's occurrences give the statements paid on
    // their own line and the loan payments already made.
    static PendingWidgetEntry count(const WidgetLedger& ledger, const QList<VirtualTransaction>& occurrences, PendingWidgetDisplayType type);

private:
    const FinanceManager* m_engine;
    WidgetStoreSource m_container;
};
