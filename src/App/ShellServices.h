#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include "Platform/RequiredService.h"

class ModelContainer;
class ModelContext;
class Budget;
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;

// The phase of the app's one window, from QGuiApplication's application state.
enum class ScenePhase { Active, Inactive, Background };

// The services of other subsystems that the app shell calls. The program builds one set at
// start-up (the app wiring) and hands it to the app; tests build their own.
struct ShellServices {
    // The app's container, handed to the program's store (FinanceContainerProvider) that its
    // screens, follow-ups and donations read.
    RequiredService<void(ModelContainer*)> setFinanceContainer { "setFinanceContainer" };

    // Watch synchroniser: hand it the main context; ask for a (deferred) sync.
    RequiredService<void(ModelContext*)> setSyncModelContext { "setSyncModelContext" };
    RequiredService<void()> syncToWatch { "syncToWatch" };

    // Local reminders of the cards (rate-limited inside, 300 s).
    RequiredService<void(ModelContext&, bool force)> refreshAllAccountReminders { "refreshAllAccountReminders" };
    // The system search entries of accounts and objectives (rate-limited inside, 600 s).
    RequiredService<void(ModelContext&, bool force)> indexAllData { "indexAllData" };
    // The visible accounts' search entries, in one request.
    RequiredService<void(const QList<FinanceAccount*>&)> indexAllAccounts { "indexAllAccounts" };

    // Financial engine automation.
    RequiredService<void(ModelContext&)> cleanAndDeduplicateBudgetsAndCategories { "cleanAndDeduplicateBudgetsAndCategories" };
    RequiredService<void(const QList<FinanceTransaction*>&, ModelContext&)> processAutoConfirmations { "processAutoConfirmations" };
    RequiredService<void(const QList<FinanceAccount*>&, const QList<FinanceTransaction*>&, ModelContext&)> checkAndApplyPendingYields {
        "checkAndApplyPendingYields"
    };

    // The values the app shortcuts offer (accounts, cards, budgets, objectives), read again;
    // run on a worker thread (it reads its own contexts of the store).
    RequiredService<void()> updateAppShortcutParameters { "updateAppShortcutParameters" };

    // Intent donations, general pass (throttled inside, 600 s).
    RequiredService<void(const QList<FinanceAccount*>&, const QList<Budget*>&, const QList<FinanceObjective*>&, const QList<FinanceTransaction*>&)>
        donateAllGeneral { "donateAllGeneral" };

    // Currency and language; widget timelines.
    RequiredService<QString()> deviceCurrencyCode { "deviceCurrencyCode" };
    RequiredService<void()> refreshLanguageFromSystem { "refreshLanguageFromSystem" };
    RequiredService<void()> reloadAllWidgetTimelines { "reloadAllWidgetTimelines" };

    // A tapped notice, by its stored details: opens what it names (a conversation, the pending
    // reviews) a moment later; false when it names nothing.
    RequiredService<bool(const QVariantMap& userInfo)> openNotification { "openNotification" };

    // Cloud status: asks the container for the account's state (creates the manager first).
    RequiredService<void()> checkCloudAccountStatus { "checkCloudAccountStatus" };

    // A light tap of the device's haptic engine.
    RequiredService<void()> lightImpact { "lightImpact" };
    // A medium tap of the device's haptic engine.
    RequiredService<void()> mediumImpact { "mediumImpact" };

    // The device's success notification haptic.
    RequiredService<void()> successNotification { "successNotification" };
};
