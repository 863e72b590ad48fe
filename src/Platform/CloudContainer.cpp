/*
 * Turns a mirroring event into a variant map and back, and supplies the container used where there
 * is no cloud. The two conversions share the key constants, and the optional fields travel as
 * present or missing keys. The local container answers each request at once, on the caller's
 * thread, before the call returns.
 */
#include "Platform/CloudContainer.h"

namespace {

const QString typeKey = QStringLiteral("type");
const QString endDateKey = QStringLiteral("endDate");
const QString succeededKey = QStringLiteral("succeeded");
const QString errorKey = QStringLiteral("error");

class LocalCloudContainer final : public CloudContainer {
public:
    bool hasCloudDatabase() const override { return false; }
    void accountStatus(std::function<void(CloudAccountStatus)> completion) override { completion(CloudAccountStatus::noAccount); }
    void fetchUserRecordID(std::function<void(std::optional<QString>)> completion) override
    {
        completion(QStringLiteral("There is no cloud account on this device."));
    }
};

} // namespace

QVariantMap CloudMirroringEvent::toUserInfo() const
{
    QVariantMap map { { typeKey, type }, { succeededKey, succeeded } };
    // A missing key is how a running activity is told apart. The date goes as its raw double, so
    // it comes back exactly.
    if (endDate)
        map.insert(endDateKey, endDate->timeIntervalSinceReferenceDate());
    if (errorDescription)
        map.insert(errorKey, *errorDescription);
    return map;
}

std::optional<CloudMirroringEvent> CloudMirroringEvent::fromUserInfo(const QVariantMap& userInfo)
{
    // Type and success are required, and a type that does not convert to an integer refuses the
    // whole map.
    if (!userInfo.contains(typeKey) || !userInfo.contains(succeededKey))
        return std::nullopt;
    bool ok = false;
    CloudMirroringEvent event;
    event.type = userInfo.value(typeKey).toInt(&ok);
    if (!ok)
        return std::nullopt;
    event.succeeded = userInfo.value(succeededKey).toBool();
    if (userInfo.contains(endDateKey))
        event.endDate = Date(userInfo.value(endDateKey).toDouble());
    if (userInfo.contains(errorKey))
        event.errorDescription = userInfo.value(errorKey).toString();
    return event;
}

CloudContainer& CloudContainer::local()
{
    static LocalCloudContainer container;
    return container;
}
