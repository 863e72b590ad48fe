/*
 * Posts the showOnboarding notification on the shared center; the model keeps no state and
 * presents nothing itself.
 */
#include "Views/Backup/BackupSettingsRootModel.h"

#include "Platform/NotificationCenter.h"
#include "Views/Styling/ShellNotifications.h"

BackupSettingsRootModel::BackupSettingsRootModel(QObject* parent)
    : QObject(parent)
{
}

void BackupSettingsRootModel::showIntroduction()
{
    NotificationCenter::shared().post(ShellNotifications::showOnboarding);
}

#include "moc_BackupSettingsRootModel.cpp"
