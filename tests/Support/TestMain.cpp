#include <gtest/gtest.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QTemporaryDir>

#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "Language/ExchangeRateFetcher.h"
#include "Platform/Clock.h"
#include "Platform/Preferences.h"
#include "Support/TestEnvironment.h"

namespace {

// Tests talk only to servers on this machine: any other host goes through a proxy address
// where nothing listens, so a request that escapes a test fails at once instead of reaching
// a public service.
class LoopbackOnlyProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        const QHostAddress address(host);
        if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || address.isLoopback())
            return { QNetworkProxy(QNetworkProxy::NoProxy) };
        return { QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 1) };
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every temporary file of the run, those of the programs its tests start included, lies in
    // one folder the run removes: a child that ends without cleaning up (a death test's) leaves
    // nothing behind.
    if (!qEnvironmentVariableIsSet("COFRELO_TEST_MACHINE_TMPDIR"))
        qputenv("COFRELO_TEST_MACHINE_TMPDIR", QFile::encodeName(QDir::tempPath()));
    QTemporaryDir run(QDir::tempPath() + QStringLiteral("/cofrelo-tests-XXXXXX"));
    if (!run.isValid()) {
        std::fprintf(stderr, "no temporary folder for the run in %s: %s\n", qPrintable(QDir::tempPath()), qPrintable(run.errorString()));
        return 1;
    }
    qputenv("TMPDIR", QFile::encodeName(run.path()));
    // No test touches the real data folder.
    QTemporaryDir home;
    qputenv("COFRELO_HOME", home.path().toUtf8());
    Clock::pinTimeZone(QString::fromLatin1(testing_support::defaultTimeZone));

    QGuiApplication app(argc, argv);
    QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnlyProxyFactory);
    // The test program's own services, with the texts every test looks up over their settings
    // for the whole run, are built before the fetcher: theirs would fetch with the preferences
    // of whichever test first runs the event loop.
    std::unique_ptr<AppServices> services = AppServices::forTests();
    // The programs that keep the rates fresh install the fetcher at start-up, and so do the
    // tests, for the rates each test builds.
    installExchangeRateFetcher();
    // A chat answer given while away reaches the real notices; tests that look at a save's
    // follow-ups create the program's subscriber (SaveFollowUps) over their store.
    AppFollowUps::wireNotices(services->notifications());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The shared settings write what they hold while the temporary home is still there.
    services.reset();
    PreferenceSuite::resetShared();
    return result;
}
