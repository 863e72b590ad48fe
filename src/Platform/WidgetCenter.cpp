#include "Platform/WidgetCenter.h"

#include <QDateTime>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"

WidgetCenter& WidgetCenter::shared()
{
    static WidgetCenter instance;
    return instance;
}

QString WidgetCenter::reloadStampPath()
{
    return AppPaths::appGroupContainer() + QStringLiteral("/WidgetReload.stamp");
}

void WidgetCenter::reloadAllTimelines()
{
    ++m_requests;
    // A new content on every request, so the watcher sees a change even within one second. The
    // stamp only signals: a crash that loses it loses nothing, so the GUI thread never waits
    // for the disk here.
    QString error;
    if (!AppPaths::writeOwnerOnlyFile(reloadStampPath(),
            QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + QByteArray::number(m_requests) + '\n', &error,
            AppPaths::FileDurability::signal))
        logLine(QStringLiteral("⚠️ Widget reload stamp could not be written: ") + error);
}
