#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "Platform/CloudContainer.h"
#include "Platform/Date.h"
#include "Platform/NotificationCenter.h"

class AppSettings;
class ModelContext;

// The state of the store's cloud mirroring as short texts for the screens: follows the
// container's mirroring events and account status, remembers the last successful
// synchronisation across launches and offers a synchronisation on request. It does not
// mirror anything itself. Main thread only; container answers are brought back to it.
class FinanceCloudSyncManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
    Q_PROPERTY(int accountStatus READ accountStatusValue NOTIFY accountStatusChanged)
    Q_PROPERTY(QString syncStatusMessage READ syncStatusMessage NOTIFY syncStatusMessageChanged)
    Q_PROPERTY(QString containerStatusDetail READ containerStatusDetail NOTIFY containerStatusDetailChanged)
    Q_PROPERTY(QString lastSyncText READ formattedLastSync NOTIFY lastSyncTextChanged)
public:
    static inline const QString containerIdentifier = QStringLiteral("iCloud.brisota.Cofrelo");

    // Reads the stored state, starts following events and asks for the account status.
    FinanceCloudSyncManager(CloudContainer& container, AppSettings& settings, NotificationCenter& board, QObject* parent = nullptr);
    ~FinanceCloudSyncManager() override;

    bool isSyncing() const { return m_isSyncing; }
    std::optional<Date> lastSyncDate() const { return m_lastSyncDate; }
    CloudAccountStatus accountStatus() const { return m_accountStatus; }
    int accountStatusValue() const { return int(m_accountStatus); }
    QString syncStatusMessage() const { return m_syncStatusMessage; }
    QString containerStatusDetail() const { return m_containerStatusDetail; }

    Q_INVOKABLE void checkAccountStatus();
    // Saves the context (when given), confirms the account and notes the time.
    void requestManualSync(ModelContext* context);
    // "Sincronizando...", "Pendiente", "Hace un momento", "Hace 5 min" or the date and time.
    QString formattedLastSync() const;

signals:
    void isSyncingChanged();
    void accountStatusChanged();
    void syncStatusMessageChanged();
    void containerStatusDetailChanged();
    void lastSyncTextChanged();

private:
    void setupNotificationObserver(NotificationCenter& board);
    void handleEvent(const CloudMirroringEvent& event);
    void applyAccountStatus(CloudAccountStatus status);
    void finishManualSync(ModelContext* context, CloudAccountStatus status);
    void setSyncing(bool syncing);
    void setMessage(const QString& message);
    void setDetail(const QString& detail);
    void setLastSyncDate(Date date);

    CloudContainer& m_container;
    AppSettings& m_settings;
    bool m_isSyncing = false;
    std::optional<Date> m_lastSyncDate;
    CloudAccountStatus m_accountStatus = CloudAccountStatus::couldNotDetermine;
    QString m_syncStatusMessage;
    QString m_containerStatusDetail;
    ObserverToken m_observer;
};
