#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QVariantMap>

#include "Platform/Date.h"

// The cloud account states a container reports (the platform's raw values).
enum class CloudAccountStatus : int { couldNotDetermine = 0, available = 1, restricted = 2, noAccount = 3, temporarilyUnavailable = 4 };

// One activity of the store's cloud mirroring, carried in the user info of
// `CloudMirroringEvent::notificationName` on the in-process notification center.
struct CloudMirroringEvent {
    static constexpr int setupType = 0;
    static constexpr int importType = 1;
    static constexpr int exportType = 2;
    static inline const QString notificationName = QStringLiteral("CloudMirroringEventChanged");

    int type = setupType;
    // Absent while the activity runs.
    std::optional<Date> endDate;
    bool succeeded = false;
    std::optional<QString> errorDescription;

    QVariantMap toUserInfo() const;
    // None when the map does not describe an event.
    static std::optional<CloudMirroringEvent> fromUserInfo(const QVariantMap& userInfo);
};

// The cloud container the store would mirror to. Completions may run on any thread.
class CloudContainer {
public:
    virtual ~CloudContainer() = default;
    // False when there is no cloud database at all and the store is kept on this device only.
    virtual bool hasCloudDatabase() const = 0;
    virtual void accountStatus(std::function<void(CloudAccountStatus status)> completion) = 0;
    // Confirms that the account is reachable; an error description when it is not.
    virtual void fetchUserRecordID(std::function<void(std::optional<QString> errorDescription)> completion) = 0;

    // The container of this machine: there is no cloud database here, so it reports no
    // account and never posts a mirroring event.
    static CloudContainer& local();
};
