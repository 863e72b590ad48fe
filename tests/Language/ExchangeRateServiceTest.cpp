/*
 * Drives ExchangeRateService through its public calls against a local HTTP server, a clock moved
 * by hand and a temporary home, and checks both the rates in memory and the ones left in the
 * preferences. Constructing a service reads the cached table and, when it is due, starts a request
 * whose end arrives as fetchFinished through the event loop. So a test sets the server's reply
 * first, then builds the service, then waits. Building a second service on the same settings plays
 * the part of a restart. Whatever a failed request or a bad reply does, the table held before it
 * has to stay usable.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "Language/ExchangeRateFetcher.h"
#include "Language/ExchangeRateService.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Preferences.h"
#include "Support/LocalHttpServer.h"
#include "Support/TestEnvironment.h"

namespace {

// Both the reply and the request count of the local server are keyed by this path, which the
// service appends to the base address.
const QString path = QStringLiteral("/v6/latest/USD");

// Members are built in declaration order, so the temporary home and the pinned clock are in place
// before the settings are created, and they outlive them on the way down.
class ExchangeRateServiceTest : public ::testing::Test {
protected:
    // Without this the settings would hold the default public address, and a service would send
    // its request there.
    void SetUp() override { useServer(); }

    void useServer() { settings.setExchangeRatesBaseAddress(server.baseAddress()); }
    // A new instance fetches at once when due; waits for that request to end.
    static bool waitForFetch(ExchangeRateService& service, bool* applied = nullptr)
    {
        // The spy sees only signals emitted after it is attached. Attaching it after the service
        // was built still works, because the end of a request is delivered by the event loop,
        // which runs inside wait().
        QSignalSpy spy(&service, &ExchangeRateService::fetchFinished);
        // Gives up after five seconds; the caller's applied flag is then left as it was.
        if (!spy.wait(5000))
            return false;
        // The signal's argument tells whether the reply was taken into the table, so a finished
        // fetch can still be a rejected one.
        if (applied)
            *applied = spy.first().first().toBool();
        return true;
    }
    // Reads the time from the preferences, not from a service, to see what a restart would find;
    // it is empty when no time is stored.
    static std::optional<double> storedUpdate()
    {
        return PreferenceSuite::standard().doubleValue(QStringLiteral("last_exchange_rates_update"));
    }

    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    testing_support::LocalHttpServer server;
    // The preferences the services cache their rates in.
    AppSettings settings;
};

TEST_F(ExchangeRateServiceTest, WithoutNetworkOrCacheTheBuiltInTableConverts)
{
    // A loopback address passes the address check, but nothing is expected to listen on port 1, so
    // the request is made and fails.
    settings.setExchangeRatesBaseAddress(QStringLiteral("http://127.0.0.1:1"));
    ExchangeRateService service { settings };
    EXPECT_EQ(service.rates(), ExchangeRateService::builtInRates());
    // Starts as true so that the later false can only have come from the signal.
    bool applied = true;
    ASSERT_TRUE(waitForFetch(service, &applied));
    EXPECT_FALSE(applied);
    EXPECT_EQ(service.rates(), ExchangeRateService::builtInRates());
    EXPECT_FALSE(service.lastUpdateDate());
    EXPECT_FALSE(PreferenceSuite::standard().contains(QStringLiteral("cached_exchange_rates")));

    // Rates are units per dollar, and a conversion goes through the dollar: 250 MXN / 20 = 12.5
    // USD, times 1.38 = 17.25 CAD. A code the table lacks, lower-case "usd" included, leaves the
    // amount as it is.
    const QList<std::tuple<double, QString, QString, double>> cases = {
        { 100, "USD", "MXN", 2000.0 },
        { 100, "MXN", "USD", 5.0 },
        { 250, "MXN", "CAD", 17.25 },
        { 100, "XYZ", "USD", 100 },
        { 100, "usd", "MXN", 100 },
        { 100, "XYZ", "XYZ", 100 },
        { -40, "EUR", "EUR", -40 },
    };
    for (const auto& [amount, from, to, expected] : cases)
        EXPECT_DOUBLE_EQ(service.convert(amount, from, to), expected) << from.toStdString() << "->" << to.toStdString();

    // The next start tries again.
    ExchangeRateService next { settings };
    // The failure stored no update time, so a new service is due at once even though the clock has
    // not moved.
    ASSERT_TRUE(waitForFetch(next));
}

TEST_F(ExchangeRateServiceTest, FetchesCachesAndReusesForTwelveHours)
{
    // The reply leaves out the yen on purpose, for the check that a missing code keeps its rate.
    server.setReply(path, 200, R"({"result":"success","rates":{"USD":1,"MXN":17.5,"EUR":0.9,"ISK":140.25}})");
    {
        ExchangeRateService service { settings };
        QSignalSpy changed(&service, &ExchangeRateService::ratesChanged);
        bool applied = false;
        ASSERT_TRUE(waitForFetch(service, &applied));
        EXPECT_TRUE(applied);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_DOUBLE_EQ(service.convert(100, "USD", "MXN"), 1750.0);
        // Converting towards the dollar divides by the rate: 140.25 / 140.25 = 1.
        EXPECT_DOUBLE_EQ(service.convert(140.25, "ISK", "USD"), 1.0);
        // Codes the reply lacks keep their rate.
        EXPECT_DOUBLE_EQ(service.rates().at("JPY"), 150.0);
        ASSERT_TRUE(service.lastUpdateDate());
        // Exact equality is possible because the pinned clock does not run on between the fetch
        // and this line.
        EXPECT_DOUBLE_EQ(service.lastUpdateDate()->timeIntervalSince1970(), Clock::now().timeIntervalSince1970());
    }
    EXPECT_EQ(server.requestCount(path), 1);
    const auto cached = PreferenceSuite::standard().mapValue(QStringLiteral("cached_exchange_rates"));
    ASSERT_TRUE(cached);
    EXPECT_DOUBLE_EQ(cached->value("MXN").toDouble(), 17.5);

    // Exactly 12 hours later: the cache is still fresh.
    Clock::advance(ExchangeRateService::staleAfterSeconds);
    {
        ExchangeRateService service { settings };
        EXPECT_DOUBLE_EQ(service.rates().at("MXN"), 17.5);
        // Runs the event loop for a moment, so that a request started by mistake would have time
        // to reach the server and be counted.
        QTest::qWait(50);
        EXPECT_FALSE(service.isFetching());
        EXPECT_EQ(server.requestCount(path), 1);
    }
    // One second more and it is stale.
    Clock::advance(1);
    server.setReply(path, 200, R"({"rates":{"USD":1,"MXN":18}})");
    ExchangeRateService service { settings };
    ASSERT_TRUE(waitForFetch(service));
    EXPECT_EQ(server.requestCount(path), 2);
    EXPECT_DOUBLE_EQ(service.rates().at("MXN"), 18.0);
    // The second reply had no ISK. The rate comes from the first fetch by way of the cache, which
    // shows that a reply is merged over the table already held.
    EXPECT_DOUBLE_EQ(service.rates().at("ISK"), 140.25);

    // Forced fetches ignore the age.
    ASSERT_FALSE(service.isFetching());
    // The clock has not moved since the last fetch, so without the argument no request would be
    // due.
    service.syncRatesIfNeeded(true);
    ASSERT_TRUE(waitForFetch(service));
    EXPECT_EQ(server.requestCount(path), 3);
}

// A rate is the day's only for a currency the day's fetch carried, on that day (in the person's
// calendar), and a conversion is at the day's rates only when both of its currencies' are. The
// built-in table, a currency a reply lacked (it keeps its older or built-in rate), and a fetched
// rate on any other day are approximate; the fetch times survive a restart.
TEST_F(ExchangeRateServiceTest, ARateIsTheDaysOnlyForTheCurrenciesThatDaysFetchCarried)
{
    const Calendar calendar = Calendar::current();
    const Date today = Clock::now();
    const Date yesterday = Date::fromTimeIntervalSince1970(today.timeIntervalSince1970() - 86400);
    const Date past = *calendar.date(2013, 12, 31);
    // Guards the test's own premise: going back 86400 seconds must land on another calendar day,
    // or the checks for yesterday would mean nothing.
    ASSERT_NE(calendar.startOfDay(yesterday), calendar.startOfDay(today));
    const QString usd = QStringLiteral("USD"), mxn = QStringLiteral("MXN"), eur = QStringLiteral("EUR"), jpy = QStringLiteral("JPY");

    settings.setExchangeRatesBaseAddress(QStringLiteral("http://127.0.0.1:1"));
    {
        ExchangeRateService builtIn { settings };
        ASSERT_TRUE(waitForFetch(builtIn));
        // The built-in table has rates but no fetch times, and it is the times that holdsRatesOf()
        // answers from.
        EXPECT_TRUE(builtIn.fetchTimes().empty());
        for (const Date day : { today, yesterday, past })
            EXPECT_FALSE(builtIn.holdsRatesOf(usd, mxn, day)) << calendar.dayKey(day).toStdString();
    }

    useServer();
    server.setReply(path, 200, R"({"rates":{"USD":1,"MXN":17.5,"EUR":0.9}})");
    {
        ExchangeRateService fetched { settings };
        ASSERT_TRUE(waitForFetch(fetched));
        EXPECT_TRUE(fetched.holdsRatesOf(eur, mxn, today));
        // Any moment of the day will do, its first one included: days are compared, not times.
        EXPECT_TRUE(fetched.holdsRatesOf(usd, mxn, calendar.startOfDay(today)));
        EXPECT_FALSE(fetched.holdsRatesOf(eur, mxn, yesterday));
        EXPECT_FALSE(fetched.holdsRatesOf(eur, mxn, past));
        // The reply had no yen: its rate is the built-in one, whichever side it is on.
        EXPECT_DOUBLE_EQ(fetched.rates().at(jpy), 150.0);
        EXPECT_FALSE(fetched.holdsRatesOf(jpy, mxn, today));
        EXPECT_FALSE(fetched.holdsRatesOf(mxn, jpy, today));
        // Even a currency paired with itself needs a rate fetched that day, although such a
        // conversion changes nothing.
        EXPECT_FALSE(fetched.holdsRatesOf(jpy, jpy, today));
    }

    // The cached table the next day is that day's rates no more, and still those of the day
    // they were fetched on.
    const Date fetchDay = calendar.startOfDay(today);
    // A full day makes the cache stale, so the next service does try to fetch; the unreachable
    // address makes that fail and leaves the cached table in force.
    Clock::advance(86400);
    settings.setExchangeRatesBaseAddress(QStringLiteral("http://127.0.0.1:1"));
    {
        ExchangeRateService cached { settings };
        EXPECT_DOUBLE_EQ(cached.convert(1, usd, mxn), 17.5);
        EXPECT_FALSE(cached.holdsRatesOf(eur, mxn, Clock::now()));
        EXPECT_TRUE(cached.holdsRatesOf(eur, mxn, fetchDay));
        EXPECT_FALSE(cached.holdsRatesOf(jpy, mxn, fetchDay));
        ASSERT_TRUE(waitForFetch(cached));
    }

    // A reply of that next day without the euro: the peso's rate is that day's, the euro keeps
    // the one of the day before, and so does a restart.
    useServer();
    server.setReply(path, 200, R"({"rates":{"USD":1,"MXN":18}})");
    const Date nextDay = Clock::now();
    // The first pass fetches and the second builds a new service from the preferences. The same
    // expectations in both show that each currency's own fetch time was stored.
    for (const bool restarted : { false, true }) {
        SCOPED_TRACE(restarted ? "after a restart" : "as fetched");
        ExchangeRateService service { settings };
        // The restart finds the rates fresh and fetches nothing.
        if (!restarted) {
            ASSERT_TRUE(waitForFetch(service));
        }
        EXPECT_DOUBLE_EQ(service.rates().at(eur), 0.9);
        EXPECT_TRUE(service.holdsRatesOf(usd, mxn, nextDay));
        EXPECT_FALSE(service.holdsRatesOf(eur, mxn, nextDay));
        EXPECT_FALSE(service.holdsRatesOf(mxn, eur, nextDay));
        // The euro was fetched on this day, but the dollar's time moved on with the later reply,
        // and both currencies must match.
        EXPECT_FALSE(service.holdsRatesOf(eur, usd, fetchDay)) << "the dollar is of the next day";
    }

    // Fetch times that are not numbers, or of a currency the table lacks, are no fetch.
    PreferenceSuite::standard().setValue(QStringLiteral("exchange_rates_fetch_times"),
        QVariantMap { { "USD", QStringLiteral("today") }, { "MXN", nextDay.timeIntervalSince1970() }, { "XYZ", nextDay.timeIntervalSince1970() } });
    {
        ExchangeRateService odd { settings };
        // Only MXN counts: the time of USD is text, and XYZ has no rate in the cached table.
        EXPECT_EQ(odd.fetchTimes().size(), 1u);
        EXPECT_FALSE(odd.holdsRatesOf(usd, mxn, nextDay));
    }

    // A stored fetch time beside an unusable cache is no fetched table.
    PreferenceSuite::standard().setValue(QStringLiteral("cached_exchange_rates"), QVariantMap { { "MXN", 20.0 } });
    // The cache has no USD entry, so the whole table is refused, and the valid time still stored
    // for MXN goes with it.
    ExchangeRateService unusable { settings };
    EXPECT_TRUE(unusable.fetchTimes().empty());
    EXPECT_FALSE(unusable.holdsRatesOf(usd, mxn, nextDay));
}

TEST_F(ExchangeRateServiceTest, BadRepliesLeaveThePreviousTableInForce)
{
    server.setReply(path, 200, R"({"rates":{"USD":1,"MXN":17.5}})");
    ExchangeRateService service { settings };
    ASSERT_TRUE(waitForFetch(service));
    // Both the table and its stored time are kept for comparison, since a rejected reply must
    // change neither.
    const auto table = service.rates();
    const auto updated = storedUpdate();
    ASSERT_TRUE(updated);

    // One bad entry rejects the whole reply, good rates included. The cases cover error statuses
    // with a sound body, rates that are zero, negative, not numbers or too large for a double
    // (1e999), a missing dollar or one not equal to 1, a malformed code, and bodies of the wrong
    // shape.
    const QList<std::pair<int, QByteArray>> replies = {
        { 500, R"({"rates":{"USD":1,"MXN":30}})" },
        { 404, R"({"rates":{"USD":1,"MXN":30}})" },
        { 200, R"({"rates":{"USD":1,"MXN":0}})" },
        { 200, R"({"rates":{"USD":1,"MXN":-3}})" },
        { 200, R"({"rates":{"MXN":30}})" },
        { 200, R"({"rates":{"USD":2,"MXN":30}})" },
        { 200, R"({"rates":{"USD":1,"MXN":null}})" },
        { 200, R"({"rates":{"USD":1,"MXN":"30"}})" },
        { 200, R"({"rates":{"USD":1,"MXN":true}})" },
        { 200, R"({"rates":{"USD":1,"MXN":1e999}})" },
        { 200, R"({"rates":{"USD":1,"../x":30}})" },
        { 200, R"({"rates":[1,2]})" },
        { 200, R"({"result":"success"})" },
        { 200, R"([1,2,3])" },
        { 200, "not json" },
        { 200, "" },
    };
    for (const auto& [status, body] : replies) {
        // Makes the table stale, so that the unforced sync below really sends a request and the
        // bad reply is read.
        Clock::advance(ExchangeRateService::staleAfterSeconds + 1);
        server.setReply(path, status, body);
        // Attached before the sync, so that a change at any point of the fetch would be counted.
        QSignalSpy changed(&service, &ExchangeRateService::ratesChanged);
        service.syncRatesIfNeeded();
        bool applied = true;
        ASSERT_TRUE(waitForFetch(service, &applied)) << body.constData();
        EXPECT_FALSE(applied) << body.constData();
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(service.rates(), table) << body.constData();
        EXPECT_EQ(storedUpdate(), updated) << body.constData();
    }
    // A fresh process reads the last good table.
    ExchangeRateService next { settings };
    // Compared before the event loop runs again, so this is the table read from the preferences
    // and not the outcome of the new service's own request.
    EXPECT_EQ(next.rates(), table);
}

TEST_F(ExchangeRateServiceTest, AClockSetBackWaitsUntilTwelveHoursPastTheStoredTime)
{
    const double now = Clock::now().timeIntervalSince1970();
    // An update time one hour ahead is what remains when the clock is set back after a fetch; the
    // age is then negative and does not count as stale.
    PreferenceSuite::standard().setValue(QStringLiteral("last_exchange_rates_update"), now + 3600);
    server.setReply(path, 200, R"({"rates":{"USD":1}})");
    {
        ExchangeRateService service { settings };
        QTest::qWait(50);
        EXPECT_EQ(server.requestCount(path), 0);
    }
    // The stored time is 3600 seconds ahead, so the clock must pass it by more than 43200: a step
    // of 46801 seconds gives an age of 43201.
    Clock::advance(3600 + ExchangeRateService::staleAfterSeconds + 1);
    ExchangeRateService service { settings };
    ASSERT_TRUE(waitForFetch(service));
    EXPECT_EQ(server.requestCount(path), 1);
}

TEST_F(ExchangeRateServiceTest, ComingToTheFrontChecksTheAgeAgain)
{
    server.setReply(path, 200, R"({"rates":{"USD":1,"MXN":17}})");
    ExchangeRateService service { settings };
    ASSERT_TRUE(waitForFetch(service));
    // The signal belongs to QGuiApplication, so the test program must run one; with a plain
    // QCoreApplication the cast gives null.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(app);
    // Emitted by hand to stand for the window system. The table was fetched a moment ago, so
    // becoming active requests nothing.
    emit app->applicationStateChanged(Qt::ApplicationActive);
    QTest::qWait(50);
    EXPECT_EQ(server.requestCount(path), 1);
    // A long-running session: the table ages past 12 hours while the app stays open.
    Clock::advance(ExchangeRateService::staleAfterSeconds + 60);
    // The table is stale by now, yet leaving the front must not fetch; only becoming active does.
    emit app->applicationStateChanged(Qt::ApplicationInactive);
    QTest::qWait(50);
    EXPECT_EQ(server.requestCount(path), 1);
    emit app->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(waitForFetch(service));
    EXPECT_EQ(server.requestCount(path), 2);
}

TEST_F(ExchangeRateServiceTest, AProgramWithoutTheFetcherConvertsWithTheCachedTableAndRequestsNothing)
{
    server.setReply(path, 200, R"({"rates":{"USD":1,"MXN":17.5}})");
    // The stored numbers may be integers as well as doubles: USD is the integer 1 here.
    PreferenceSuite::standard().setValue(QStringLiteral("cached_exchange_rates"), QVariantMap { { "USD", 1 }, { "MXN", 19.5 } });
    // The factory is set for the whole process, not for one service, so it has to be installed
    // again before the test ends or later tests would fetch nothing.
    ExchangeRateService::setFetcherFactory(nullptr);
    ExchangeRateService service { settings };
    service.syncRatesIfNeeded(true);
    // Noted while the factory is still absent; even the forced sync above must not have begun a
    // fetch.
    const bool fetching = service.isFetching();
    QTest::qWait(50);
    installExchangeRateFetcher();
    EXPECT_FALSE(fetching);
    EXPECT_EQ(server.requestCount(path), 0);
    EXPECT_DOUBLE_EQ(service.convert(1, "USD", "MXN"), 19.5);
    // A cached table without a stored time is used for converting, but it has no update date to
    // report.
    EXPECT_FALSE(service.lastUpdateDate());
}

TEST_F(ExchangeRateServiceTest, AnUnusableCacheFallsBackToTheBuiltInTable)
{
    const double now = Clock::now().timeIntervalSince1970();
    // A current update time keeps the services from fetching, so the table seen below depends on
    // the cache alone.
    PreferenceSuite::standard().setValue(QStringLiteral("last_exchange_rates_update"), now);
    // A number stored as text, a null, a zero rate and a missing dollar each make the whole cache
    // unusable.
    const QList<QVariantMap> caches = {
        { { "USD", 1.0 }, { "MXN", QStringLiteral("20") } },
        { { "USD", 1.0 }, { "MXN", QVariant() } },
        { { "USD", 1.0 }, { "MXN", 0.0 } },
        { { "MXN", 20.0 } },
    };
    for (const QVariantMap& cache : caches) {
        PreferenceSuite::standard().setValue(QStringLiteral("cached_exchange_rates"), cache);
        ExchangeRateService service { settings };
        EXPECT_EQ(service.rates(), ExchangeRateService::builtInRates());
    }
    PreferenceSuite::standard().setValue(QStringLiteral("cached_exchange_rates"), QVariantMap { { "USD", 1 }, { "MXN", 19.5 } });
    ExchangeRateService service { settings };
    EXPECT_DOUBLE_EQ(service.convert(1, "USD", "MXN"), 19.5);
    // The usable cache holds no euro, and the amount comes back unconverted.
    EXPECT_DOUBLE_EQ(service.convert(1, "USD", "EUR"), 1);
}

TEST_F(ExchangeRateServiceTest, OnlySecureAddressesOrThisMachineAreUsed)
{
    // An empty result means the address is refused. Plain http passes only for this machine, a
    // trailing slash does not double the one in the path, and user data or a query in the address
    // rules it out even with https.
    const QList<std::pair<QString, QString>> cases = {
        { "https://rates.example.com", "https://rates.example.com/v6/latest/USD" },
        { "https://rates.example.com/", "https://rates.example.com/v6/latest/USD" },
        { "http://127.0.0.1:8080", "http://127.0.0.1:8080/v6/latest/USD" },
        { "http://localhost:8080", "http://localhost:8080/v6/latest/USD" },
        { "http://rates.example.com", "" },
        { "ftp://rates.example.com", "" },
        { "https://user:pw@rates.example.com", "" },
        { "https://rates.example.com?x=1", "" },
        { "not an address", "" },
        { "", "" },
    };
    for (const auto& [base, expected] : cases) {
        settings.setExchangeRatesBaseAddress(base);
        EXPECT_EQ(ExchangeRateService::requestUrl(settings).toString(), expected) << base.toStdString();
    }
    // With no address of its own the setting falls back to the public service, which goes through
    // the same check.
    settings.reset(AppSettings::Key::exchangeRatesBaseAddress);
    EXPECT_EQ(ExchangeRateService::requestUrl(settings).toString(), QStringLiteral("https://open.er-api.com") + path);
    useServer();
}

} // namespace
