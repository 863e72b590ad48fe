/*
 * Reacts to window phases in two tiers: light follow-ups on each activation, and a heavier pass
 * over the store that is throttled and delayed. handleScenePhase calls followDeviceCurrency
 * directly but leaves run to a single-shot timer, so it returns before the heavy work begins. The
 * work itself is done by ShellServices; m_lastStart is the one value here that changes between
 * calls.
 */
#include "Managers/ActivationMaintenance.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/MonotonicClock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

ActivationMaintenance::ActivationMaintenance(std::function<ModelContainer*()> container)
    : m_container(std::move(container))
{
}

bool ActivationMaintenance::handleScenePhase(ScenePhase phase)
{
    auto& services = ShellServices::shared();
    services.privacyHandleScenePhase(phase);
    if (phase != ScenePhase::Active)
        return false;
    // Placed before the interval check, so an activation that starts no run still gets both
    // follow-ups.
    followDeviceCurrency();
    services.refreshLanguageFromSystem();

    const double now = MonotonicClock::seconds();
    // After a start at 1000 s, an activation at 1299 s stops here, while one at 1300 s goes on
    // because 300 < 300 is false.
    if (m_lastStart && now - *m_lastStart < interval)
        return false;
    // Set when the run is scheduled, so a second activation within the delay cannot queue another.
    m_lastStart = now;

    // The run uses the container as it is when the delay ends.
    auto containerOf = m_container;
    // The lambda holds a copy of the function and not `this`, so it does not depend on this
    // object's lifetime. With the application as context, the call is dropped once the application
    // object is destroyed.
    QTimer::singleShot(runDelayMs, QCoreApplication::instance(), [containerOf] {
        if (ModelContainer* container = containerOf())
            run(container->mainContext());
    });
    return true;
}

bool ActivationMaintenance::followDeviceCurrency()
{
    auto& settings = AppSettings::shared();
    // A setting that was never stored counts as automatic.
    if (!settings.storedBool(AppSettings::Key::isCurrencyAutomatic).value_or(true))
        return false;
    auto& services = ShellServices::shared();
    const QString device = services.deviceCurrencyCode();
    if (settings.storedText(AppSettings::Key::baseCurrencyCode) == device)
        return false;
    settings.setBaseCurrencyCode(device);
    settings.setSharedBaseCurrencyCode(device);
    services.syncToWatch();
    services.reloadAllWidgetTimelines();
    return true;
}

void ActivationMaintenance::run(ModelContext& context)
{
    auto& services = ShellServices::shared();
    services.cleanAndDeduplicateBudgetsAndCategories(context);
    services.syncToWatch();
    services.checkCloudAccountStatus();
    services.refreshAllAccountReminders(context, false);
    // Fetched after the clean-up, so the steps below work on the lists it leaves behind.
    const QList<FinanceTransaction*> transactions = context.fetch<FinanceTransaction>();
    const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
    services.processAutoConfirmations(transactions, context);
    // The same movements as the confirmations saw: the list is not fetched again.
    services.checkAndApplyPendingYields(accounts, transactions, context);
    services.indexAllData(context, false);
    services.updateAppShortcutParameters();
    const QList<Budget*> budgets = context.fetch<Budget>();
    const QList<FinanceObjective*> objectives = context.fetch<FinanceObjective>();
    services.donateAllGeneral(accounts, budgets, objectives, transactions, false);
}
