#include "App/ActivationMaintenance.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/MonotonicClock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

ActivationMaintenance::ActivationMaintenance(std::function<ModelContainer*()> container, const ShellServices& services, std::function<AppSettings&()> settings)
    : m_container(std::move(container))
    , m_services(&services)
    , m_settings(std::move(settings))
    , m_pendingRuns(new QObject)
{
}

void ActivationMaintenance::PendingRunsEnd::operator()(QObject* owner) const
{
    for (auto* step : owner->findChildren<QFutureWatcher<void>*>(Qt::FindDirectChildrenOnly))
        step->waitForFinished();
    delete owner;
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

    // The run uses the container as it is when each step comes, with a copy of the services,
    // one step per turn of the event loop; it belongs to this object, so replacing the object
    // drops what has not run yet.
    QTimer::singleShot(runDelayMs, m_pendingRuns.get(), [owner = m_pendingRuns.get(), containerOf = m_container, services = *m_services] {
        runStepFrom(owner, containerOf, std::make_shared<const QList<Step>>(steps(services)), 0);
    });
    return true;
}

void ActivationMaintenance::runStepFrom(QObject* owner, const std::function<ModelContainer*()>& containerOf,
    const std::shared_ptr<const QList<Step>>& all, qsizetype index)
{
    ModelContainer* container = containerOf();
    if (!container || index >= all->size())
        return;
    const Step& step = (*all)[index];
    const bool more = index + 1 < all->size();
    auto next = [owner, containerOf, all, index] { runStepFrom(owner, containerOf, all, index + 1); };
    if (step.here(container->mainContext()) && step.onWorker) {
        // The next step waits for it. The watcher goes with its owner, so a finished step
        // never calls into a dropped run (a continuation on a gone context would).
        auto* watcher = new QFutureWatcher<void>(owner);
        QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, more, next] {
            watcher->deleteLater();
            if (more)
                next();
        });
        watcher->setFuture(QtConcurrent::run(step.onWorker));
        return;
    }
    if (more)
        QTimer::singleShot(0, owner, next);
}

bool ActivationMaintenance::followDeviceCurrency() const
{
    AppSettings& settings = m_settings();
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
    for (const Step& step : steps(*m_services))
        if (step.here(context) && step.onWorker)
            step.onWorker();
}

QList<ActivationMaintenance::Step> ActivationMaintenance::steps(const ShellServices& services)
{
    const auto here = [](std::function<void(ModelContext&)> work) {
        return Step { [work = std::move(work)](ModelContext& context) {
                         work(context);
                         return true;
                     },
            {} };
    };
    // Each step fetches what it reads: records of an earlier turn may be gone by then.
    return {
        here([services](ModelContext& context) { services.cleanAndDeduplicateBudgetsAndCategories(context); }),
        here([services](ModelContext&) { services.syncToWatch(); }),
        here([services](ModelContext& context) { services.refreshAllAccountReminders(context, false); }),
        Step {
            [services](ModelContext& context) {
                const QList<FinanceTransaction*> transactions = context.fetch<FinanceTransaction>();
                const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
                services.processAutoConfirmations(transactions, context);
                // The same movements as the confirmations saw: the list is not fetched again.
                services.checkAndApplyPendingYields(accounts, transactions, context);
                // The shortcut values and the search entries are read again only when the store could be read.
                return context.readError().isNull();
            },
            // The shortcut values read their own contexts of the store.
            [services] { services.updateAppShortcutParameters(); },
        },
        here([services](ModelContext& context) {
            if (context.readError().isNull())
                services.indexAllData(context, false);
        }),
        here([services](ModelContext& context) {
            const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
            const QList<Budget*> budgets = context.fetch<Budget>();
            const QList<FinanceObjective*> objectives = context.fetch<FinanceObjective>();
            services.donateAllGeneral(accounts, budgets, objectives, context.fetch<FinanceTransaction>());
        }),
        here([services](ModelContext&) { services.checkCloudAccountStatus(); }),
    };
}
