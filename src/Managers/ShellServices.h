#pragma once

#include <functional>

#include <QList>
#include <QString>

class ModelContainer;
class ModelContext;
class FinanceAccount;
class FinanceTransaction;
class Budget;
class FinanceObjective;

// The phase of the app's one window, from QGuiApplication's application state.
enum class ScenePhase { Active, Inactive, Background };

// The services of other subsystems that the app shell calls, each behind one named entry.
// Entries whose service exists call it; the others do nothing yet and say so in their
// comment. Tests replace entries to watch the order of calls.
struct ShellServices {
    // The container the app intents and entity queries use (FinanceContainerProvider's
    // shared container).
    std::function<void(ModelContainer*)> setFinanceContainer;

    // Watch synchroniser: hand it the main context; ask for a (deferred) sync.
    std::function<void(ModelContext*)> setSyncModelContext;
    std::function<void()> syncToWatch;

    // Local notifications: create the manager at launch; refresh account reminders
    // (rate-limited inside, 300 s). Not built yet.
    std::function<void()> createNotificationManager;
    std::function<void(ModelContext&, bool force)> refreshAllAccountReminders;
    // Remote notifications do not exist on this platform.
    std::function<void()> registerForRemoteNotifications;

    // Cloud status: ask for the account status (answers later). Not built yet.
    std::function<void()> checkCloudAccountStatus;

    // Financial engine automation.
    std::function<void(ModelContext&)> cleanAndDeduplicateBudgetsAndCategories;
    std::function<void(const QList<FinanceTransaction*>&, ModelContext&)> processAutoConfirmations;
    std::function<void(const QList<FinanceAccount*>&, const QList<FinanceTransaction*>&, ModelContext&)> checkAndApplyPendingYields;

    // Search index: all accounts (on appearance) and all data (rate-limited inside, 600 s).
    // Not built yet.
    std::function<void(const QList<FinanceAccount*>&)> indexAllAccounts;
    std::function<void(ModelContext&, bool force)> indexAllData;

    // Shortcut parameters and intent donations (rate-limited inside, 600 s). Not built yet.
    std::function<void()> updateAppShortcutParameters;
    std::function<void(const QList<FinanceAccount*>&, const QList<Budget*>&, const QList<FinanceObjective*>&,
        const QList<FinanceTransaction*>&, bool force)>
        donateAllGeneral;

    // Privacy protection. Not built yet: no cover is ever raised.
    std::function<void()> privacySetupInitialState;
    std::function<void(ScenePhase)> privacyHandleScenePhase;
    std::function<void()> privacyAttachTouchObserverIfNeeded;
    std::function<void()> privacyUserDidInteract;
    // The privacy cover's option ("privacySplashOnMultitask") and its raised flag together.
    std::function<bool()> privacyCoverRequested;
    std::function<void()> privacyDismissCover;

    // One light haptic tap; there is no haptic engine here.
    std::function<void()> lightImpact;

    // Currency and language.
    std::function<QString()> deviceCurrencyCode;
    std::function<void()> refreshLanguageFromSystem;
    std::function<void()> reloadAllWidgetTimelines;

    // The process-wide table; starts with the defaults described above.
    static ShellServices& shared();
    static ShellServices defaults();
};
