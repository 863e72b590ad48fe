// The app's start as a person sees it: the built `cofrelo` program is started as a child
// process over a prepared home and timed, on the clock of this program, from the start of the
// child to each moment the app reports with COFRELO_STARTUP_TRACE=1 (see
// src/Views/Shell/StartupTrace.h): the window shown, its first swapped frame, and the first
// frame swapped with the home screen's figures. Two homes: the heavy user of HeavyStore.h and
// a store of 100,000 one-off movements.
//
// The app never ends by itself and two builds are compared start by start, so this is a plain
// program rather than a Google Benchmark one:
//   bench_startup --app PATH [--base PATH] [--runs N] [--store heavy|100k|both]
//       prepares the homes, starts the app N times (default 9) after one warm-up start and
//       prints each moment's minimum, median and maximum; with --base the two programs start
//       in turn (base, app, base, app, ...) and each moment's ratio app/base is given pair by
//       pair (its median and range).
//   bench_startup --prepare heavy|100k --home DIR
//       only writes the home, for starts timed by other tools;
//   bench_startup --once --app PATH --home DIR
//       starts the app once over DIR, prints its moments and ends it.
// The app needs a display: run under xvfb-run, or with QT_QPA_PLATFORM=offscreen (which draws
// and swaps frames too).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "HeavyStore.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppPaths.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

namespace {

// The moments, in the order the app reaches them.
const std::vector<QByteArray> moments { "window-shown", "first-frame", "home-figures" };
constexpr int startTimeoutMs = 60000;

// MARK: Homes

void prepareSettings()
{
    // A returning user: no onboarding cover and no tutorial over the home screen.
    AppSettings::shared().setHasCompletedOnboarding(true);
    AppSettings::shared().setHasSeenHomeTutorial(true);
    AppSettings::shared().synchronize();
}

// 12 cash and debit accounts, 15 categories and `count` one-off expenses, incomes and
// transfers over 2021-2025.
void addMovements(ModelContext& context, int count)
{
    const Calendar cal(QStringLiteral("America/Mexico_City"));
    std::mt19937 rng(1);
    QList<FinanceAccount*> accounts;
    for (int i = 0; i < 12; ++i)
        accounts.append(context.insert(new FinanceAccount(QStringLiteral("Cuenta %1").arg(i), i < 3 ? AccountType::cash : AccountType::debit, 5000)));
    QList<TransactionCategory*> categories;
    for (int i = 0; i < 15; ++i)
        categories.append(context.insert(new TransactionCategory(QStringLiteral("Categoría %1").arg(i), i < 12 ? TransactionType::expense : TransactionType::income)));
    const Date start = *cal.date(2021, 1, 1);
    const double span = cal.date(2026, 1, 1)->timeIntervalSince(start);
    std::uniform_real_distribution<double> when(0, span);
    for (int i = 0; i < count; ++i) {
        const TransactionType type = i % 10 == 0 ? TransactionType::income : i % 20 == 1 ? TransactionType::transfer : TransactionType::expense;
        FinanceAccount* account = accounts[int(rng() % 12)];
        FinanceAccount* destination = type == TransactionType::transfer ? accounts[int(rng() % 12)] : nullptr;
        TransactionCategory* category = type == TransactionType::income ? categories[12 + i % 3] : categories[i % 12];
        auto* tx = new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 10.0 + double(i % 900), start.addingTimeInterval(when(rng)), type,
            type == TransactionType::transfer ? nullptr : category, account, destination);
        tx->currencyCode = QStringLiteral("MXN");
    }
}

// Writes the app's store and preferences into `home`.
bool prepareHome(const QString& kind, const QString& home)
{
    qputenv("COFRELO_HOME", QDir(home).absolutePath().toUtf8());
    PreferenceSuite::resetShared();
    ModelConfiguration configuration;
    configuration.filePath = QDir(AppPaths::appGroupContainer()).filePath(FinanceContainerProvider::storeFileName());
    auto container = ModelContainer::open(FinanceContainerProvider::schema(), configuration);
    if (!container)
        return false;
    if (kind == QStringLiteral("heavy")) {
        const bench::HeavyStore store(&container->mainContext());
        Clock::unpin();
    } else if (kind == QStringLiteral("100k")) {
        addMovements(container->mainContext(), 100000);
    } else {
        return false;
    }
    if (!container->mainContext().save())
        return false;
    prepareSettings();
    PreferenceSuite::resetShared();
    return true;
}

// MARK: One start

// Milliseconds from the child's start to each moment, on this program's clock and as the app
// itself reports it (since its process started).
struct Start {
    std::map<QByteArray, double> seen;
    std::map<QByteArray, double> reported;
    bool complete() const { return seen.size() == moments.size(); }
};

std::optional<Start> startOnce(const QString& app, const QString& home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("COFRELO_HOME"), QDir(home).absolutePath());
    env.insert(QStringLiteral("COFRELO_STARTUP_TRACE"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    child.start(app, {});
    if (!child.waitForStarted(startTimeoutMs)) {
        std::fprintf(stderr, "bench_startup: cannot start %s\n", qPrintable(app));
        return std::nullopt;
    }
    Start out;
    QByteArray pending;
    while (!out.complete() && clock.elapsed() < startTimeoutMs && child.state() == QProcess::Running) {
        if (!child.waitForReadyRead(100))
            continue;
        const double at = double(clock.nsecsElapsed()) / 1e6;
        pending += child.readAllStandardError();
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            const QList<QByteArray> parts = line.split(' ');
            // Only the moments timed here: the app may report others.
            if (parts.size() != 3 || parts[0] != "cofrelo-startup" || std::find(moments.begin(), moments.end(), parts[1]) == moments.end())
                continue;
            out.seen.emplace(parts[1], at);
            out.reported.emplace(parts[1], parts[2].toDouble());
        }
    }
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    if (!out.complete()) {
        std::fprintf(stderr, "bench_startup: %s did not report every moment over %s\n", qPrintable(app), qPrintable(home));
        return std::nullopt;
    }
    return out;
}

// MARK: Figures

struct Range {
    double min = 0;
    double median = 0;
    double max = 0;
};

Range rangeOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return { values.front(), median, values.back() };
}

void printRow(const char* label, const Range& r, const char* unit)
{
    std::printf("  %-26s min %8.2f  median %8.2f  max %8.2f %s\n", label, r.min, r.median, r.max, unit);
}

std::vector<double> column(const std::vector<Start>& starts, const QByteArray& moment, bool reported)
{
    std::vector<double> out;
    for (const Start& s : starts)
        out.push_back((reported ? s.reported : s.seen).at(moment));
    return out;
}

void printStarts(const char* title, const std::vector<Start>& starts)
{
    std::printf(" %s (%zu starts), ms from the child's start; in brackets as the app reports it\n", title, starts.size());
    for (const QByteArray& moment : moments) {
        const Range seen = rangeOf(column(starts, moment, false));
        const Range reported = rangeOf(column(starts, moment, true));
        std::printf("  %-14s min %7.1f  median %7.1f  max %7.1f   [median %7.1f]\n", moment.constData(), seen.min, seen.median, seen.max,
            reported.median);
    }
}

int runStore(const QString& kind, const QString& app, const QString& base, int runs)
{
    QTemporaryDir home;
    if (!prepareHome(kind, home.path())) {
        std::fprintf(stderr, "bench_startup: cannot prepare the %s home\n", qPrintable(kind));
        return 1;
    }
    std::printf("store %s\n", qPrintable(kind));
    std::fflush(stdout);
    // The warm-up start also does what a first start does once (default categories, the
    // first maintenance pass).
    if (!base.isEmpty() && !startOnce(base, home.path()))
        return 1;
    if (!startOnce(app, home.path()))
        return 1;
    std::vector<Start> appStarts;
    std::vector<Start> baseStarts;
    for (int i = 0; i < runs; ++i) {
        if (!base.isEmpty()) {
            auto b = startOnce(base, home.path());
            if (!b)
                return 1;
            baseStarts.push_back(*b);
        }
        auto a = startOnce(app, home.path());
        if (!a)
            return 1;
        appStarts.push_back(*a);
    }
    if (!base.isEmpty())
        printStarts("base", baseStarts);
    printStarts("app", appStarts);
    if (!base.isEmpty()) {
        std::printf(" app/base, pair by pair\n");
        for (const QByteArray& moment : moments) {
            std::vector<double> ratios;
            for (size_t i = 0; i < appStarts.size(); ++i)
                ratios.push_back(appStarts[i].seen.at(moment) / baseStarts[i].seen.at(moment));
            printRow(moment.constData(), rangeOf(ratios), "");
        }
    }
    std::fflush(stdout);
    return 0;
}

QString option(const QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

int usage()
{
    std::fputs("usage: bench_startup --app PATH [--base PATH] [--runs N] [--store heavy|100k|both]\n"
               "       bench_startup --prepare heavy|100k --home DIR\n"
               "       bench_startup --once --app PATH --home DIR\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    const QString app = option(args, QStringLiteral("--app"));
    const QString home = option(args, QStringLiteral("--home"));
    if (args.contains(QStringLiteral("--prepare"))) {
        if (home.isEmpty())
            return usage();
        return prepareHome(option(args, QStringLiteral("--prepare")), home) ? 0 : 1;
    }
    if (app.isEmpty())
        return usage();
    if (args.contains(QStringLiteral("--once"))) {
        if (home.isEmpty())
            return usage();
        const auto start = startOnce(app, home);
        if (!start)
            return 1;
        for (const QByteArray& moment : moments)
            std::printf("%s %.1f [%.0f]\n", moment.constData(), start->seen.at(moment), start->reported.at(moment));
        return 0;
    }
    bool ok = false;
    int runs = option(args, QStringLiteral("--runs")).toInt(&ok);
    if (!ok || runs < 1)
        runs = 9;
    const QString base = option(args, QStringLiteral("--base"));
    const QString store = option(args, QStringLiteral("--store"));
    int status = 0;
    if (store.isEmpty() || store == QStringLiteral("both") || store == QStringLiteral("heavy"))
        status |= runStore(QStringLiteral("heavy"), app, base, runs);
    if (store.isEmpty() || store == QStringLiteral("both") || store == QStringLiteral("100k"))
        status |= runStore(QStringLiteral("100k"), app, base, runs);
    return status;
}
