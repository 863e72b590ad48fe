#pragma once

#include <functional>
#include <memory>

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include "Platform/Date.h"
#include "Support/DueEvents.h"

class ExchangeRateService;
class ImportCrew;

namespace testing_support {

class LocalHttpServer;

// 2026-06-15 12:00 in Mexico City (18:00 UTC).
inline constexpr double defaultNowUnix = 1781546400.0;
inline constexpr const char* defaultTimeZone = "America/Mexico_City";

// Pins "now" and the time zone for the life of the object.
class PinnedClock {
public:
    explicit PinnedClock(Date now = Date::fromTimeIntervalSince1970(defaultNowUnix),
        const QString& timeZone = QString::fromLatin1(defaultTimeZone));
    ~PinnedClock();
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;
};

// A fresh, empty COFRELO_HOME for the life of the object; the shared preference suites
// reopen inside it.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

QString fixturePath(const QString& relative);
// The machine's temporary folder as the run found it. A run keeps its temporary files in a
// folder of its own there (QDir::tempPath()), which no other user can enter.
QString machineTempPath();

// The environment of a program a test starts: this process's, with the time zone its clock
// keeps as the program's own, as the app's processes share one machine's zone.
QProcessEnvironment childEnvironment();
// Runs `test` of this program (a DISABLED_ one, so that it runs only when asked) in a child
// process with `environment`, for what a process reads once as it starts (the bus addresses);
// empty when it ran and passed, else the child's output. `under` is a command the child runs
// under.
QString failureInChild(const QString& test, const QProcessEnvironment& environment, const QStringList& under = {});
// For a test that mounts a tmpfs where this process may not: runs the current test again in a
// child process with user and mount namespaces of its own, where it may. Empty when it passed
// there, else why not.
QString failureWhereItMayMount();

// A wall-clock reading in UTC.
Date utcDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// A wall-clock reading in Mexico City, noon unless given.
Date mexicoCity(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

// Stores `rates` as the exchange-rate table the app cached from a fetch at `fetched` that
// carried every one of them; a rates service made afterwards loads it.
void cacheExchangeRates(const QVariantMap& rates, Date fetched);
// Has `rates` fetch `body`, a reply of the rates service, from `server` now: the rates that
// arrive while a screen is open. Whether the reply was taken.
bool fetchRates(ExchangeRateService& rates, LocalHttpServer& server, const QByteArray& body);

// Serves events until `done` holds or `ms` pass; returns whether it holds.
bool serveUntil(const std::function<bool()>& done, int ms = 10000);

// Whether `read`, run on a thread of its own (its thread-local state new), left each of `texts`
// as it was. Give literals: a string written to end it with a zero moves to new storage, and
// another thread reading the same string meanwhile may find it freed.
bool leavesTextsAsTheyWere(const QStringList& texts, const std::function<void()>& read);

// The test program's import crew, as each program builds one among its services: the import's
// long runs in every test go on it.
ImportCrew& importCrew();

// How many times longer `work(large)` takes than `work(small)` in processor time of the calling
// thread, each the shortest of several runs (a busy machine only ever adds time); the large runs
// stop once one is within `bound` times the small. Work linear in its size gives about
// large / small (up to twice that on a loaded machine, the larger size missing the caches more);
// work quadratic in it the square.
double growthFactor(int small, int large, const std::function<void(int)>& work, double bound);

} // namespace testing_support
