#include <QCommandLineParser>
#include <QGuiApplication>

#include "CofreloVersion.h"
#include "Managers/LocalizationManager.h"

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("cofrelo-widget"));
    // The widget only reads the app's language choice.
    LocalizationManager::setReadOnlyProcess(true);
    QCoreApplication::setApplicationVersion(QStringLiteral(COFRELO_VERSION));
    // Options are read before a display is needed, so --help works anywhere.
    QCoreApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cofrelo widgets: shows the home-screen widgets from the shared store."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    return 0;
}
