#pragma once

#include "App/ShellServices.h"

// The services of other subsystems that the accounts stack calls, wired once at start-up
// (tests wire their own and count the calls).
struct WalletCardsServices {
    // One medium impact of the haptic engine (a page settled, a selection let go).
    RequiredService<void()> mediumImpact { "mediumImpact" };

    static WalletCardsServices& shared()
    {
        static WalletCardsServices instance;
        return instance;
    }
};
