#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "CofreloVersion.h"
#include "Intents/AppIntent.h"
#include "Managers/FinanceSyncManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/SingleInstance.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"

namespace {

// Longest wait for the notices and the data-changed hook before the host exits anyway.
constexpr int settleTimeoutMs = 15000;
constexpr int settlePollMs = 50;

void printLine(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Tells a running app (if any) what changed; it never starts the app.
void handOff(const QString& argument)
{
    SingleInstance::sendToRunning(SingleInstance::defaultServerName(), { argument }, 1000);
}

int fail(const QString& message)
{
    printLine(stderr, QStringLiteral("cofrelo-shortcuts: ") + message);
    return 1;
}

// "run TYPE [name=value]...": sets the parameters, performs the intent, prints its result
// as one JSON object (dialog, value, snippet), then waits until the notices it scheduled were
// delivered and the data-changed hook has run.
int runIntent(QCoreApplication& app, const QStringList& arguments)
{
    if (arguments.isEmpty())
        return fail(QStringLiteral("run needs an intent type: ") + IntentRegistry::typeNames().join(QStringLiteral(", ")));
    std::unique_ptr<AppIntent> intent = IntentRegistry::make(arguments.first());
    if (!intent)
        return fail(QStringLiteral("unknown intent \"%1\"; known: %2").arg(arguments.first().left(100), IntentRegistry::typeNames().join(QStringLiteral(", "))));
    for (const QString& assignment : arguments.mid(1)) {
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return fail(QStringLiteral("parameters are written name=value"));
        QString error;
        if (!intent->setParameter(assignment.left(equals), assignment.mid(equals + 1), &error))
            return fail(error);
    }

    // A running app opens the pending Wallet reviews when the intent asks for them.
    ObserverToken reviews = NotificationCenter::shared().addObserver(
        QStringLiteral("OpenPendingWalletReviews"), [](const Notification&) { handOff(IntentHandOff::openPendingWalletReviews); });
    auto& notices = UserNotificationCenter::current();
    notices.startDelivery();

    const IntentOutcome outcome = intent->perform();
    if (!outcome.ok())
        return fail(outcome.error);
    // The intent saved: a running app merges the change before anything else reaches it.
    handOff(IntentHandOff::storeChanged);
    nlohmann::ordered_json result { { "dialog", outcome.result->dialog.toStdString() }, { "value", outcome.result->value.toStdString() },
        { "snippet", outcome.result->snippet.toStdString() } };
    printLine(stdout, QString::fromStdString(result.dump()));

    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        const bool settled = notices.undeliveredCount() == 0 && !FinanceSyncManager::shared().hasPendingSync();
        if (settled || waited.elapsed() > settleTimeoutMs)
            app.quit();
    });
    poll.start(settlePollMs);
    app.exec();
    // The container goes while the store's bookkeeping still exists, not among the statics at exit.
    FinanceContainerProvider::resetForTesting();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("cofrelo-shortcuts"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COFRELO_VERSION));
    QCoreApplication app(argc, argv);
    installLogHandler();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cofrelo shortcuts: runs the app's intents and searches its index."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("run INTENT [name=value ...]: runs an intent and prints its result."));
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return 0;
    if (positional.first() == QLatin1String("run"))
        return runIntent(app, positional.mid(1));
    return fail(QStringLiteral("unknown command \"%1\"").arg(positional.first().left(100)));
}
