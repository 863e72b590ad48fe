#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "CofreloWidget/WidgetStoreRead.h"
#include "Platform/Json.h"

class ModelContainer;

// The headline figure of the balance-and-cards widget.
class WidgetMetricType {
public:
    enum Value { balanceReal, dineroDisponible };
    constexpr WidgetMetricType(Value value = dineroDisponible) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    // Exact, case-sensitive; any other text is no case.
    static std::optional<WidgetMetricType> fromRawValue(const QString& text);
    static QList<WidgetMetricType> allCases();
    static QString typeDisplayName();
    // Spanish keys; pass them through the widget texts to show them.
    QString title() const;
    QString subtitle() const;

private:
    Value m_value;
};

// How the three accounts are picked.
class WidgetAccountSelectionMode {
public:
    enum Value { recent, mostUsed, manual };
    constexpr WidgetAccountSelectionMode(Value value = recent) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<WidgetAccountSelectionMode> fromRawValue(const QString& text);
    static QList<WidgetAccountSelectionMode> allCases();
    static QString typeDisplayName();
    QString title() const;
    QString subtitle() const;

private:
    Value m_value;
};

// One selectable account: its id as upper-case 36-character UUID text and its name when
// listed.
struct WidgetAccountEntity {
    QString id;
    QString name;

    static QString typeDisplayName();
    QString displayTitle() const { return name; }
    bool operator==(const WidgetAccountEntity&) const = default;
};

// Lists the visible accounts of the shared store by name (locale-aware, case-insensitive,
// digit runs by value), each call on its own read context. A store that cannot be opened or
// read lists nothing.
class WidgetAccountQuery {
public:
    WidgetAccountQuery() = default;
    // Reads `container` instead of the shared one.
    explicit WidgetAccountQuery(WidgetStoreSource container) : m_container(container) {}

    // The listed accounts whose id is among `identifiers`, in list order, each once.
    QList<WidgetAccountEntity> entities(const QStringList& identifiers) const;
    QList<WidgetAccountEntity> suggestedEntities() const;
    // The options an account parameter offers: the suggested entities.
    QList<WidgetAccountEntity> results() const { return suggestedEntities(); }
    std::optional<WidgetAccountEntity> defaultResult() const;

private:
    QList<WidgetAccountEntity> fetchAccounts() const;
    WidgetStoreSource m_container;
};

// The stored configuration of one balance-and-cards widget.
struct FinanceCardWidgetIntent {
    WidgetMetricType metric = WidgetMetricType::dineroDisponible;
    WidgetAccountSelectionMode selectionMode = WidgetAccountSelectionMode::recent;
    std::optional<WidgetAccountEntity> account1;
    std::optional<WidgetAccountEntity> account2;
    std::optional<WidgetAccountEntity> account3;

    static QString title();
    static QString description();
    // Titles of the parameters the editing sheet shows: the accounts only in manual mode.
    // Hidden accounts keep their values.
    QStringList parameterSummary() const;
    static QString parameterTitle(const char* parameter);

    bool operator==(const FinanceCardWidgetIntent&) const = default;

    // {"metric", "selectionMode", "account1", "account2", "account3"}; an account is
    // {"id", "name"} or null. Reading never fails: an unknown raw value or a malformed
    // account takes the default.
    OrderedJson toJson() const;
    static FinanceCardWidgetIntent fromJson(const OrderedJson& json);
};
