#pragma once

#include "App/ShellServices.h"

// The services of other subsystems that the discrepancy detector calls, wired once at
// start-up (tests wire their own and count the calls).
struct DiscrepancyServices {
    // A light tap (row toggles, quick-fill buttons).
    RequiredService<void()> lightImpact { "lightImpact" };
    // The success haptic after a resolution or an adjustment that wrote something.
    RequiredService<void()> successNotification { "successNotification" };

    static DiscrepancyServices& shared()
    {
        static DiscrepancyServices instance;
        return instance;
    }
};
