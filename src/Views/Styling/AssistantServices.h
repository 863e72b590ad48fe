#pragma once

#include "App/ShellServices.h"

// The haptics of the assistant's input bars and floating chat, wired once at start-up (tests
// record them).
struct AssistantServices {
    // The typed input opening; the raised bar's close button.
    RequiredService<void()> lightImpact { "lightImpact" };
    // Pressing the microphone; the stop buttons.
    RequiredService<void()> mediumImpact { "mediumImpact" };
    // A prompt sent.
    RequiredService<void()> successNotification { "successNotification" };
    // A step of the floating chat's dismiss drag, at an intensity from 0 to 1.
    RequiredService<void(double)> rigidImpact { "rigidImpact" };
    // The dismiss drag reaching its closing distance.
    RequiredService<void()> heavyImpact { "heavyImpact" };

    static AssistantServices& shared()
    {
        static AssistantServices instance;
        return instance;
    }
};
