#include "Platform/WidgetCenter.h"

#include <QDateTime>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"
#include "Platform/Preferences.h"

QString WidgetCenter::reloadStampPath()
{
    return AppPaths::appGroupContainer() + QStringLiteral("/WidgetReload.stamp");
}

void WidgetCenter::reloadAllTimelines()
{
    ++m_requests;
    // A new content on every request, so the watcher sees a change even within one second.
    const QByteArray stamp = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + QByteArray::number(m_requests) + '\n';
    const QString path = reloadStampPath();
    // The widget reads the preferences once it sees the stamp: the stamp follows their writes.
    // It only signals, so a crash that loses it loses nothing and it is not synced.
    PreferenceSuite::afterSharedWrites([path, stamp] {
        QString error;
        if (!AppPaths::writeOwnerOnlyFile(path, stamp, &error, AppPaths::FileDurability::signal))
            logLine(QStringLiteral("⚠️ Widget reload stamp could not be written: ") + error);
    });
}

#include "moc_WidgetCenter.cpp"
