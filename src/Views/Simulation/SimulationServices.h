#pragma once

#include "App/ShellServices.h"

// The haptics of the card payment simulation, wired once at start-up (tests count them).
struct SimulationServices {
    // A month step.
    RequiredService<void()> lightImpact { "lightImpact" };
    // Confirming, resetting the month on screen, a slider landing on a multiple of ten.
    RequiredService<void()> mediumImpact { "mediumImpact" };
    // Resetting every simulated payment.
    RequiredService<void()> heavyImpact { "heavyImpact" };
    // A slider crossing a whole percentage.
    RequiredService<void()> selectionChanged { "selectionChanged" };

    static SimulationServices& shared()
    {
        static SimulationServices instance;
        return instance;
    }
};
