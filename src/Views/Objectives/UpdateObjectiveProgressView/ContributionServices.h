#pragma once

#include "App/ShellServices.h"

// The haptics of the contributions sheet: the program that shows it builds one set (Shell's
// ScreenServices), tests build their own and count the calls.
struct ContributionServices {
    // The name a missing set is reported by.
    static constexpr const char* name = "contributions";

    // After a registered or a corrected contribution.
    RequiredService<void()> successNotification { "successNotification" };
    // After a deleted contribution.
    RequiredService<void()> mediumImpact { "mediumImpact" };
};
