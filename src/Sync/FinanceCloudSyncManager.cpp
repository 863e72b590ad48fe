/*
 * Keeps the status texts current from two sources: mirroring events on the notification board,
 * which end in handleEvent, and account answers from the container, which onMainThread brings back
 * to applyAccountStatus or finishManualSync. The setters store a value and emit the signal its
 * property needs, so changes should go through them. The detail text of the last finished event
 * and the time of the last success are kept in the settings and read again by the constructor. A
 * manual request is a chain of save, account check, user record fetch and second save; the syncing
 * flag is raised at its start and lowered on each way out.
 */
#include "Sync/FinanceCloudSyncManager.h"

#include <QPointer>

#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"

namespace {

// Runs `work` on the manager's thread later, unless the manager is gone by then.
template<class Work>
void onMainThread(FinanceCloudSyncManager* manager, Work work)
{
    QPointer<FinanceCloudSyncManager> guard(manager);
    // Queued even when the caller is already on the manager's thread, so an answer the container
    // gives at once, during the constructor, is still applied only after construction has
    // finished.
    QMetaObject::invokeMethod(manager, [guard, work = std::move(work)]() mutable {
        if (guard)
            work(*guard);
    }, Qt::QueuedConnection);
}

} // namespace

FinanceCloudSyncManager::FinanceCloudSyncManager(CloudContainer& container, AppSettings& settings, NotificationCenter& board, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_settings(settings)
    , m_syncStatusMessage(loc("Al día"))
{
    // Text left by an earlier run is shown until the first answer or event replaces it; the
    // placeholder appears only when nothing was stored.
    const std::optional<QString> storedDetail = m_settings.storedText(AppSettings::Key::cloudKitStatusDetail);
    m_containerStatusDetail = storedDetail ? *storedDetail : loc("Inicializando...");
    const double stamp = m_settings.storedDouble(AppSettings::Key::lastCloudKitSyncTimestamp).value_or(0);
    // A missing stamp reads as 0, which leaves the date empty and makes formattedLastSync say
    // "Pendiente".
    if (stamp > 0)
        m_lastSyncDate = Date::fromTimeIntervalSince1970(stamp);
    setupNotificationObserver(board);
    checkAccountStatus();
}

FinanceCloudSyncManager::~FinanceCloudSyncManager() = default;

void FinanceCloudSyncManager::setupNotificationObserver(NotificationCenter& board)
{
    QPointer<FinanceCloudSyncManager> guard(this);
    m_observer = board.addObserver(CloudMirroringEvent::notificationName, [guard](const Notification& n) {
        if (!guard)
            return;
        if (const auto event = CloudMirroringEvent::fromUserInfo(n.userInfo))
            guard->handleEvent(*event);
    });
}

void FinanceCloudSyncManager::handleEvent(const CloudMirroringEvent& event)
{
    // An event without an end date is still running, so it only raises the flag and names its
    // phase. The outcome fields are read once the event has ended.
    if (!event.endDate) {
        setSyncing(true);
        switch (event.type) {
        case CloudMirroringEvent::setupType: setMessage(loc("Configurando zona iCloud...")); break;
        case CloudMirroringEvent::importType: setMessage(loc("Descargando datos...")); break;
        case CloudMirroringEvent::exportType: setMessage(loc("Subiendo cambios a iCloud...")); break;
        default: setMessage(loc("Sincronizando...")); break;
        }
        return;
    }
    setSyncing(false);
    if (event.succeeded) {
        setLastSyncDate(Date::now());
        setMessage(loc("Sincronizado"));
        const QString active = loc("Activo");
        setDetail(active);
        // Only finished events write the detail to the settings. Texts that come from the account
        // status are not stored, as the status is asked for again at each construction.
        m_settings.setCloudKitStatusDetail(active);
    } else if (event.errorDescription) {
        setMessage(loc("Pendiente / Reintentando"));
        setDetail(*event.errorDescription);
        m_settings.setCloudKitStatusDetail(*event.errorDescription);
        logLine(QStringLiteral("⚠️ CloudKit sync event note: ") + *event.errorDescription);
    }
}

void FinanceCloudSyncManager::checkAccountStatus()
{
    FinanceCloudSyncManager* self = this;
    m_container.accountStatus([self](CloudAccountStatus status) {
        onMainThread(self, [status](FinanceCloudSyncManager& m) { m.applyAccountStatus(status); });
    });
}

void FinanceCloudSyncManager::applyAccountStatus(CloudAccountStatus status)
{
    // The signal is for real changes only, but the texts below are worked out on every answer,
    // because they also depend on the database, the last date and the current detail.
    if (m_accountStatus != status) {
        m_accountStatus = status;
        emit accountStatusChanged();
    }
    if (!m_container.hasCloudDatabase()) {
        // No cloud database on this machine: the data lives here only.
        const QString local = loc("Solo en este dispositivo");
        setDetail(local);
        setMessage(local);
        return;
    }
    switch (status) {
    case CloudAccountStatus::couldNotDetermine: setMessage(loc("Estado de iCloud desconocido")); break;
    case CloudAccountStatus::available:
        // Only the starting placeholder gives way to "Activo". An error description kept from an
        // earlier event stays visible, since an available account does not prove that the failed
        // work went through.
        if (m_containerStatusDetail == QStringLiteral("Inicializando...") || m_containerStatusDetail == loc("Inicializando..."))
            setDetail(loc("Activo"));
        // With a known last date the message is left alone, so "Sincronizado" is not replaced by
        // the weaker "Conectado a iCloud".
        if (!m_lastSyncDate)
            setMessage(loc("Conectado a iCloud"));
        break;
    case CloudAccountStatus::restricted:
        setDetail(loc("Acceso restringido"));
        setMessage(loc("iCloud restringido"));
        break;
    case CloudAccountStatus::noAccount:
        setDetail(loc("Inicia sesión en iCloud en Ajustes"));
        setMessage(loc("Sin cuenta de iCloud"));
        break;
    case CloudAccountStatus::temporarilyUnavailable: setMessage(loc("iCloud temporalmente no disponible")); break;
    }
}

void FinanceCloudSyncManager::requestManualSync(ModelContext* context)
{
    setSyncing(true);
    setMessage(loc("Sincronizando..."));
    // Saved before the account is asked, so local changes are written even if the request later
    // ends without iCloud.
    if (context)
        context->save();
    QPointer<ModelContext> contextGuard(context);
    FinanceCloudSyncManager* self = this;
    m_container.accountStatus([self, contextGuard, hadContext = context != nullptr](CloudAccountStatus status) {
        onMainThread(self, [contextGuard, hadContext, status](FinanceCloudSyncManager& m) {
            // A context that went away in between is not saved again.
            m.finishManualSync(hadContext ? contextGuard.data() : nullptr, status);
        });
    });
}

void FinanceCloudSyncManager::finishManualSync(ModelContext* context, CloudAccountStatus status)
{
    if (status != CloudAccountStatus::available) {
        setSyncing(false);
        setMessage(loc("iCloud no disponible"));
        return;
    }
    // The fetch answers later as well, so the context is guarded a second time; the raw pointer is
    // good only for this call.
    QPointer<ModelContext> contextGuard(context);
    FinanceCloudSyncManager* self = this;
    m_container.fetchUserRecordID([self, contextGuard](std::optional<QString> error) {
        onMainThread(self, [contextGuard, error](FinanceCloudSyncManager& m) {
            m.setSyncing(false);
            if (error) {
                logLine(QStringLiteral("⚠️ CloudKit sync error: ") + *error);
                m.setMessage(loc("Pendiente de conexión"));
                return;
            }
            // Writes what changed in the context while the two answers were pending. Without a
            // context the request still counts as done and the time is noted.
            if (contextGuard)
                contextGuard->save();
            m.setLastSyncDate(Date::now());
            m.setMessage(loc("Sincronizado"));
        });
    });
}

QString FinanceCloudSyncManager::formattedLastSync() const
{
    if (m_isSyncing)
        return loc("Sincronizando...");
    if (!m_lastSyncDate)
        return loc("Pendiente");
    // The age is cut to whole minutes: 59 s gives "Hace un momento", 150 s gives "Hace 2 min",
    // 3599 s gives "Hace 59 min", and from 3600 s the date is shown. A date ahead of the clock
    // gives a negative age and falls in the first case.
    const double elapsed = Date::now().timeIntervalSince(*m_lastSyncDate);
    if (elapsed < 60)
        return loc("Hace un momento");
    if (elapsed < 3600)
        return loc("Hace %d min").replace(QStringLiteral("%d"), QString::number(qint64(elapsed / 60)));
    return formattedDate(*m_lastSyncDate, DateTextStyle::Numeric, TimeTextStyle::Shortened);
}

void FinanceCloudSyncManager::setSyncing(bool syncing)
{
    if (m_isSyncing == syncing)
        return;
    m_isSyncing = syncing;
    emit isSyncingChanged();
    // The last-sync text reads "Sincronizando..." while the flag is up, so it changes with the
    // flag even though the date does not.
    emit lastSyncTextChanged();
}

void FinanceCloudSyncManager::setMessage(const QString& message)
{
    if (m_syncStatusMessage == message)
        return;
    m_syncStatusMessage = message;
    emit syncStatusMessageChanged();
}

void FinanceCloudSyncManager::setDetail(const QString& detail)
{
    if (m_containerStatusDetail == detail)
        return;
    m_containerStatusDetail = detail;
    emit containerStatusDetailChanged();
}

void FinanceCloudSyncManager::setLastSyncDate(Date date)
{
    // Stored with no comparison: each success counts, and the settings copy must move together
    // with the member for the next launch to show the same time.
    m_lastSyncDate = date;
    m_settings.setLastCloudKitSyncTimestamp(date.timeIntervalSince1970());
    emit lastSyncTextChanged();
}

#include "moc_FinanceCloudSyncManager.cpp"
