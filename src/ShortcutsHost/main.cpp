#include <QCommandLineParser>
#include <QCoreApplication>

#include "CofreloVersion.h"

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("cofrelo-shortcuts"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COFRELO_VERSION));
    QCoreApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cofrelo shortcuts: runs the app's intents and searches its index."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    return 0;
}
