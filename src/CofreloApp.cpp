#include <cstdio>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "CofreloVersion.h"
#include "Platform/Display.h"
#include "Platform/Log.h"

Q_IMPORT_QML_PLUGIN(CofreloPlugin)

int main(int argc, char* argv[])
{
    if (!hasDisplay()) {
        std::fputs("cofrelo: no display available (set DISPLAY or WAYLAND_DISPLAY to open the window)\n", stderr);
        return 1;
    }
    installLogHandler();
    QGuiApplication::setApplicationName(QStringLiteral("Cofrelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Cofrelo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(COFRELO_VERSION));
    QGuiApplication app(argc, argv);

    QQmlApplicationEngine engine;
    // Qt 6.4 does not look for modules in the resources by default: without this, "import
    // Cofrelo" gives the C++ types but not the module's QML components.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Views/AppWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
