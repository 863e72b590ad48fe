#include "Platform/AppPaths.h"

#include <QDir>

namespace {

QString ensured(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

} // namespace

namespace AppPaths {

QString home()
{
    const QString override = qEnvironmentVariable("COFRELO_HOME");
    if (!override.isEmpty())
        return ensured(QDir::cleanPath(override));
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return ensured(QDir::cleanPath(base + QStringLiteral("/cofrelo")));
}

QString appGroupContainer()
{
    return ensured(home() + QStringLiteral("/AppGroup/") + QLatin1String(appGroupIdentifier));
}

QString applicationSupport()
{
    return ensured(home() + QStringLiteral("/Application Support"));
}

QString preferencesFolder()
{
    if (!qEnvironmentVariable("COFRELO_HOME").isEmpty())
        return ensured(home() + QStringLiteral("/Preferences"));
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return ensured(QDir::cleanPath(base + QStringLiteral("/cofrelo")));
}

} // namespace AppPaths
