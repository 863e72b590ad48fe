#pragma once

#include "App/ShellServices.h"

// The haptics of the contributions sheet, wired once at start-up (tests wire their own and
// count the calls).
struct ContributionServices {
    // After a registered or a corrected contribution.
    RequiredService<void()> successNotification { "successNotification" };
    // After a deleted contribution.
    RequiredService<void()> mediumImpact { "mediumImpact" };

    static ContributionServices& shared()
    {
        static ContributionServices instance;
        return instance;
    }
};
