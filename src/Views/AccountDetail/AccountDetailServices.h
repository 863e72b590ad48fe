#pragma once

#include <QList>

#include "App/ShellServices.h"

class FinanceAccount;
class FinanceTransaction;
class ModelContext;

// The services of other subsystems that the account detail screen calls: the program that
// shows it builds one set (Shell's ScreenServices), tests build their own and count the calls.
struct AccountDetailServices {
    // The name a missing set is reported by.
    static constexpr const char* name = "accountDetail";

    // The engine's pending-yield pass for the given accounts over the movements; it saves and
    // runs its own follow-ups.
    RequiredService<void(const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions, ModelContext& context)>
        checkAndApplyPendingYields { "checkAndApplyPendingYields" };
    // The card's payment inquiry; the donation manager reads the movements itself.
    RequiredService<void(FinanceAccount& card)> donateCreditCard { "donateCreditCard" };
};
