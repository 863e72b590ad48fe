#pragma once

#include "App/ShellServices.h"

// The haptics of the card payment simulation and its sliders' activity: the program that shows
// it builds one set (Shell's ScreenServices), tests build their own and count them.
struct SimulationServices {
    // The name a missing set is reported by.
    static constexpr const char* name = "simulation";

    // A month step.
    RequiredService<void()> lightImpact { "lightImpact" };
    // Confirming, resetting the month on screen, a slider landing on a multiple of ten.
    RequiredService<void()> mediumImpact { "mediumImpact" };
    // Resetting every simulated payment.
    RequiredService<void()> heavyImpact { "heavyImpact" };
    // A slider crossing a whole percentage.
    RequiredService<void()> selectionChanged { "selectionChanged" };

    // What the month swipe reads of the sliders of the screens these serve.
    struct SliderActivity {
        // Some slider is being dragged now (any slider's end clears it).
        bool anyTracking = false;
        // MonotonicClock seconds of the last start, move or end of any slider.
        double lastInteraction = 0;
    };
    SliderActivity sliders;
};
