#pragma once

#include "App/ShellServices.h"

// The haptics of the onboarding: the program that shows it builds one set (Shell's
// ScreenServices), tests build their own and count them.
struct OnboardingServices {
    // The name a missing set is reported by.
    static constexpr const char* name = "onboarding";

    // Back, skip, "Importar datos".
    RequiredService<void()> lightImpact { "lightImpact" };
    // "Tomar el control", the pages' continue buttons.
    RequiredService<void()> mediumImpact { "mediumImpact" };
};
