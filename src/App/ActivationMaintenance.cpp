#include "App/ActivationMaintenance.h"

#include <QCoreApplication>
#include <QTimer>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/MonotonicClock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

ActivationMaintenance::ActivationMaintenance(std::function<ModelContainer*()> container, const ShellServices& services)
    : m_container(std::move(container))
    , m_services(&services)
    , m_pendingRuns(std::make_unique<QObject>())
{
}

ActivationMaintenance::ActivationMaintenance(ActivationMaintenance&&) noexcept = default;
ActivationMaintenance& ActivationMaintenance::operator=(ActivationMaintenance&&) noexcept = default;
ActivationMaintenance::~ActivationMaintenance() = default;

bool ActivationMaintenance::handleScenePhase(ScenePhase phase)
{
    if (phase != ScenePhase::Active)
        return false;
    followDeviceCurrency();
    m_services->refreshLanguageFromSystem();

    const double now = MonotonicClock::seconds();
    if (m_lastStart && now - *m_lastStart < interval)
        return false;
    m_lastStart = now;

    // The run uses the container as it is when the delay ends, with a copy of the services;
    // it belongs to this object, so replacing the object before then drops it.
    QTimer::singleShot(runDelayMs, m_pendingRuns.get(), [containerOf = m_container, services = *m_services] {
        if (ModelContainer* container = containerOf())
            runSteps(services, container->mainContext());
    });
    return true;
}

bool ActivationMaintenance::followDeviceCurrency() const
{
    auto& settings = AppSettings::shared();
    if (!settings.storedBool(AppSettings::Key::isCurrencyAutomatic).value_or(true))
        return false;
    const ShellServices& services = *m_services;
    const QString device = services.deviceCurrencyCode();
    if (settings.storedText(AppSettings::Key::baseCurrencyCode) == device)
        return false;
    settings.setBaseCurrencyCode(device);
    settings.setSharedBaseCurrencyCode(device);
    services.syncToWatch();
    services.reloadAllWidgetTimelines();
    return true;
}

void ActivationMaintenance::run(ModelContext& context) const
{
    runSteps(*m_services, context);
}

void ActivationMaintenance::runSteps(const ShellServices& services, ModelContext& context)
{
    services.cleanAndDeduplicateBudgetsAndCategories(context);
    services.syncToWatch();
    services.refreshAllAccountReminders(context, false);
    const QList<FinanceTransaction*> transactions = context.fetch<FinanceTransaction>();
    const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
    services.processAutoConfirmations(transactions, context);
    // The same movements as the confirmations saw: the list is not fetched again.
    services.checkAndApplyPendingYields(accounts, transactions, context);
    // The shortcut values and the search entries are read again only when the store could be read.
    if (context.readError().isNull()) {
        services.updateAppShortcutParameters();
        services.indexAllData(context, false);
    }
    services.donateAllGeneral(accounts, context.fetch<Budget>(), context.fetch<FinanceObjective>(), transactions);
    services.checkCloudAccountStatus();
}
