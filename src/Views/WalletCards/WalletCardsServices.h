#pragma once

#include "App/ShellServices.h"

// The services of other subsystems that the accounts stack calls: the program that shows it
// builds one set (Shell's ScreenServices), tests build their own and count the calls.
struct WalletCardsServices {
    // The name a missing set is reported by.
    static constexpr const char* name = "walletCards";

    // One medium impact of the haptic engine (a page settled, a selection let go).
    RequiredService<void()> mediumImpact { "mediumImpact" };
};
