/*
 * Builds links that AppLinkParser can read back: the host names the place, "id" carries the
 * record's UUID.
 */
#include "Models/AppLinks.h"

#include "Platform/Text.h"

namespace AppLinks {

QString account(const QUuid& accountId)
{
    return QStringLiteral("cofrelo://account?id=") + Text::uuidString(accountId);
}

QString objective(const QUuid& objectiveId)
{
    return QStringLiteral("cofrelo://objectives?id=") + Text::uuidString(objectiveId);
}

} // namespace AppLinks
