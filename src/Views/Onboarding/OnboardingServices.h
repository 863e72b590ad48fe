#pragma once

#include "App/ShellServices.h"

// The haptics of the onboarding, wired once at start-up (tests count them).
struct OnboardingServices {
    // Back, skip, "Importar datos".
    RequiredService<void()> lightImpact { "lightImpact" };
    // "Tomar el control", the pages' continue buttons.
    RequiredService<void()> mediumImpact { "mediumImpact" };

    static OnboardingServices& shared()
    {
        static OnboardingServices instance;
        return instance;
    }
};
