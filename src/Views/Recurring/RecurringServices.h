#pragma once

#include "App/ShellServices.h"

// The haptics of the recurring commitments header, wired once at start-up (tests count them).
struct RecurringServices {
    // A tap on a scope pill.
    RequiredService<void()> lightImpact { "lightImpact" };
    // A tap on the long-term inclusion button.
    RequiredService<void()> mediumImpact { "mediumImpact" };

    static RecurringServices& shared()
    {
        static RecurringServices instance;
        return instance;
    }
};
