#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>

#include "App/ShellServices.h"

class AppSettings;
class ModelContainer;
class ModelContext;
class QObject;

// What the app does on each change of its window's phase: each activation follows the device
// currency and the system language, and, at most
// once every 300 seconds of a monotonic clock, starts the maintenance run 0.65 seconds later
// on the main context, one step per turn of the event loop (the shortcut values on a worker).
class ActivationMaintenance {
public:
    static constexpr double interval = 300;
    static constexpr int runDelayMs = 650;

    // `container` gives the app's container, or null when the store could not be opened
    // (then no run starts); `settings` the preferences the device currency is followed in.
    // `services` must outlive this object.
    ActivationMaintenance(std::function<ModelContainer*()> container, const ShellServices& services, std::function<AppSettings&()> settings);
    ActivationMaintenance(ActivationMaintenance&&) noexcept;
    ActivationMaintenance& operator=(ActivationMaintenance&&) noexcept;
    ~ActivationMaintenance();

    // The scene-phase action. True when it started a maintenance run.
    bool handleScenePhase(ScenePhase phase);

    // The currency follow-up of an activation. True when the base currency was rewritten.
    bool followDeviceCurrency() const;
    // The run itself, after its delay.
    void run(ModelContext& context) const;

private:
    // What runs on the main context; when it answers true, `onWorker` (when set) runs next
    // on a worker thread before the following step.
    struct Step {
        std::function<bool(ModelContext&)> here;
        std::function<void()> onWorker;
    };
    static QList<Step> steps(const ShellServices& services);
    // Runs step `index` on the container's main context, then the next one on a later turn.
    static void runStepFrom(QObject* owner, const std::function<ModelContainer*()>& containerOf,
        const std::shared_ptr<const QList<Step>>& all, qsizetype index);

    std::function<ModelContainer*()> m_container;
    const ShellServices* m_services;
    std::function<AppSettings&()> m_settings;
    // Monotonic seconds of the last started run; empty before the first.
    std::optional<double> m_lastStart;
    // Waits for a worker step still running, then drops what has not run yet.
    struct PendingRunsEnd {
        void operator()(QObject* owner) const;
    };
    // Owns the delayed runs and their worker steps: a run still waiting when this object goes
    // is dropped, and a worker step still running is waited for (it reads the services).
    std::unique_ptr<QObject, PendingRunsEnd> m_pendingRuns;
};
