#include "Platform/WidgetCenter.h"

#include <QDateTime>
#include <QSaveFile>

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
    QSaveFile file(reloadStampPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + QByteArray::number(m_requests) + '\n');
        if (file.commit())
            return;
    }
    logLine(QStringLiteral("⚠️ Widget reload stamp could not be written: ") + file.errorString());
}
