#pragma once

#include <QString>
#include <QUuid>

// The app's own links to one record ("cofrelo://account?id=…"): what search entries, widgets and
// intents open.
namespace AppLinks {

QString account(const QUuid& accountId);
QString objective(const QUuid& objectiveId);

} // namespace AppLinks
