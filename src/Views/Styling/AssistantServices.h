#pragma once

#include "App/ShellServices.h"

// The haptics of the assistant's input bars and floating chat. The program that shows screens
// builds one set (Shell's ScreenServices); tests record theirs.
struct AssistantServices {
    // The name a missing set is reported by.
    static constexpr const char* name = "assistant haptics";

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
};
