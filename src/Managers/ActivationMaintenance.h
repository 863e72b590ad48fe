#pragma once

#include <functional>
#include <optional>

#include "Managers/ShellServices.h"

class ModelContainer;
class ModelContext;

// What the app does on each change of its window's phase: the privacy cover follows every
// phase; each activation follows the device currency and the system language, and, at most
// once every 300 seconds of a monotonic clock, starts the maintenance run 0.65 seconds later
// on the main context.
class ActivationMaintenance {
public:
    static constexpr double interval = 300;
    static constexpr int runDelayMs = 650;

    // `container` gives the app's container, or null when the store could not be opened
    // (then no run starts).
    explicit ActivationMaintenance(std::function<ModelContainer*()> container);

    // The scene-phase action. True when it started a maintenance run.
    bool handleScenePhase(ScenePhase phase);

    // The currency follow-up of an activation. True when the base currency was rewritten.
    static bool followDeviceCurrency();
    // The run itself, after its delay.
    static void run(ModelContext& context);

private:
    std::function<ModelContainer*()> m_container;
    // Monotonic seconds of the last started run; empty before the first.
    std::optional<double> m_lastStart;
};
