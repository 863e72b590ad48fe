#pragma once

#include "App/ShellServices.h"

// The services of other subsystems that the discrepancy detector calls: the program that
// shows it builds one set (Shell's ScreenServices), tests build their own and count the calls.
struct DiscrepancyServices {
    // The name a missing set is reported by.
    static constexpr const char* name = "discrepancy";

    // A light tap (row toggles, quick-fill buttons).
    RequiredService<void()> lightImpact { "lightImpact" };
    // The success haptic after a resolution or an adjustment that wrote something.
    RequiredService<void()> successNotification { "successNotification" };
};
