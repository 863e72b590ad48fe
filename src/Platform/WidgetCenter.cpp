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
    // A new content on every request, so the watcher sees a change even within one second.
    QString error;
    if (!AppPaths::writeOwnerOnlyFile(reloadStampPath(),
            QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + QByteArray::number(m_requests) + '\n', &error))
        logLine(QStringLiteral("⚠️ Widget reload stamp could not be written: ") + error);
}
