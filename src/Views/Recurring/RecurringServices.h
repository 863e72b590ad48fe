#pragma once

#include "App/ShellServices.h"

// The haptics of the recurring commitments header: the program that shows it builds one set
// (Shell's ScreenServices), tests build their own and count them.
struct RecurringServices {
    // The name a missing set is reported by.
    static constexpr const char* name = "recurring";

    // A tap on a scope pill.
    RequiredService<void()> lightImpact { "lightImpact" };
    // A tap on the long-term inclusion button.
    RequiredService<void()> mediumImpact { "mediumImpact" };
};
