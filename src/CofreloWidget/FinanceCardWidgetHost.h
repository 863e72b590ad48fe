#pragma once

#include <QObject>
#include <QPointer>

#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/FinanceCardWidgetViewModel.h"

class QFileSystemWatcher;
class QTimer;

// Runs one placed balance-and-cards widget: asks the provider for its timeline, hands the
// entry to the view-model, and asks again when the timeline's reload date comes or the app
// touches the reload stamp (WidgetCenter).
class FinanceCardWidgetHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(FinanceCardWidgetViewModel* viewModel READ viewModel CONSTANT)
public:
    explicit FinanceCardWidgetHost(const FinanceCardWidgetIntent& configuration, ModelContainer* container = nullptr,
        QObject* parent = nullptr);
    ~FinanceCardWidgetHost() override;

    FinanceCardWidgetViewModel* viewModel() const { return m_viewModel; }
    const FinanceCardWidgetIntent& configuration() const { return m_configuration; }
    void setConfiguration(const FinanceCardWidgetIntent& configuration);
    // Timelines built so far.
    int reloadCount() const { return m_reloads; }
    // Milliseconds until the next scheduled reload; -1 when none is scheduled.
    int scheduledReloadMs() const;

public slots:
    void reload();

signals:
    void reloaded();

private:
    void watchStamp();

    FinanceCardWidgetIntent m_configuration;
    FinanceCardTimelineProvider m_provider;
    FinanceCardWidgetViewModel* m_viewModel;
    QFileSystemWatcher* m_watcher;
    QTimer* m_refresh;
    int m_reloads = 0;
};
