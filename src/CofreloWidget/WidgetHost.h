#pragma once

#include <map>
#include <vector>

#include <QObject>
#include <QUuid>

#include "CofreloWidget/WidgetConfigurationStore.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Platform/Date.h"

class FinanceManager;
class ModelContainer;
class QFileSystemWatcher;
class QTimer;
class WidgetStoreRead;
class WidgetViewModel;

// The stored configuration a newly placed widget of `kind` starts with.
OrderedJson defaultWidgetConfiguration(const QString& kind);

// Runs the placed widgets of every kind: each reload reads the store once, asks each
// widget's provider for its entry and hands it to the widget's view model. It reloads when
// the earliest timeline asks, when the app touches the reload stamp (WidgetCenter), and at
// midnight, when the month and the day's figures turn. A host for one snapshot reloads only
// when asked: it neither watches the stamp nor schedules a reload.
class WidgetHost : public QObject {
    Q_OBJECT
public:
    enum class Updates { live, snapshot };

    // The providers compute with `engine` and read `container`.
    explicit WidgetHost(const FinanceManager& engine, WidgetStoreSource container = {}, QObject* parent = nullptr,
        Updates updates = Updates::live);
    ~WidgetHost() override;
    WidgetStoreSource storeSource() const { return m_container; }

    // Places `widget` and returns its view model (owned by the host), showing the kind's
    // placeholder until the next reload; null for a kind that is not available.
    WidgetViewModel* add(const PlacedWidget& widget);
    WidgetViewModel* viewModel(const QUuid& id) const;
    PlacedWidget widget(const QUuid& id) const;
    // Keeps the new configuration and reloads.
    void setConfiguration(const QUuid& id, const OrderedJson& configuration);

    // Reloads done so far.
    int reloadCount() const { return m_reloads; }
    // Milliseconds until the next scheduled reload; -1 when none is scheduled.
    int scheduledReloadMs() const;

public slots:
    void reload();

signals:
    void reloaded();

private:
    struct Placed {
        PlacedWidget widget;
        WidgetViewModel* viewModel = nullptr;
    };
    // Hands `placed` its entry and returns when its timeline wants the next one.
    Date refresh(const Placed& placed, WidgetStoreRead& records) const;
    void watchStamp();

    const FinanceManager& m_engine;
    WidgetStoreSource m_container;
    Updates m_updates;
    std::vector<Placed> m_widgets;
    // Null for a snapshot host.
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_refresh;
    int m_reloads = 0;
};
