// The app's start as a person sees it: the built `cofrelo` program is started as a child
// process over a prepared home and timed, on the clock of this program, from the start of the
// child to each moment the app reports with COFRELO_STARTUP_TRACE=1 (see
// src/Views/Shell/StartupTrace.h): the window shown, its first swapped frame, and the first
// frame swapped with the home screen's figures. Two homes: the heavy user of HeavyStore.h and
// a store of 100,000 one-off movements.
//
// The app never ends by itself and two builds are compared start by start, so this is a plain
// program rather than a Google Benchmark one:
//   bench_startup --app PATH [--base PATH] [--runs N] [--store heavy|100k|both] [--capture [--tap MS[,MS...]] [--visit] [--long MS]]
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
//
// With --capture (under `xvfb-run -a`, which the app then shares) each start is also watched
// from outside: the window's area of the screen is captured every few milliseconds until a
// second after the splash has gone and the tabs not shown are built, and each capture is
// placed between the splash as it was fully shown and the home as it was last seen (how much
// of the splash is left in it). From
// those come the splash on screen, its fade seen starting, the home on screen (the first
// capture from which on nothing of the splash is left) and how late that is against the
// splash's end as it is meant to be (1.35 s held, 0.4 s fade after it first showed). The app's
// heartbeat (COFRELO_STARTUP_TRACE) gives the longest stretch the GUI thread could not run
// during the fade, and during the whole launch. The CPU time of the app and of its GUI thread
// until it is ended come with them, and the GUI thread's longest block after the frame with the
// home's figures ("home-gui-block") and while the tabs not shown are built, from the splash's
// end until the app reports them built ("build-gui-block"). With --tap MS[,MS...] as well, the splash is clicked (by
// xdotool, in the window's middle) MS ms after it was first captured, the moments taken in turn
// start by start (pairs share theirs); "tap-answer" is how long after the click the first
// capture comes that differs from the last one before it (the first frame that answers),
// "tap-fade-seen" how long until the captures show it 3 % faded (its ease-in-out fade takes
// about 50 ms to get there), and "tap-handled" how long after it the app reported the fade
// asked for (the splash's own handler ran); the splash then ends early, so "home-late" is still
// counted from its end as planned without the click. Taps are best given after the splash's
// 0.45 s entrance, which changes the captures by itself.
//
// With --visit as well, once every tab is built (the app reports "tabs-built") and the window
// has held still, each tab not shown at launch is visited in turn by a click on its tab button
// (xdotool), as a person would: "visitN-gui-block" is the GUI thread's longest block from the
// click until the tab's screen holds still (no capture changes for visitStillMs), and
// "visitN-on-screen" how long after the click its last change came.
//
// With --capture, every GUI-thread block from 100 ms on (--long MS) is listed after the
// figures: where it fell (launch, fade, build, home, visitN), its wall ms and, from the app's
// heartbeat, the GUI thread's CPU ms over it, its ms ready to run but kept off a core, its
// voluntary and involuntary switches, and what those say ("busy", "kept off a core",
// "asleep"), with the top frames of each stack the app sampled in it, of the GUI thread and of
// the render thread it may be waiting on (named by addr2line).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <cstdio>
#include <map>
#include <memory>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <unistd.h>

#include "BenchMedian.h"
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
// The launch splash's own moments, waited for when capturing.
const std::vector<QByteArray> splashMoments { "splash-fade", "splash-gone", "tabs-built" };
constexpr int startTimeoutMs = 60000;

// What --capture figures out of a start, in the order printed: ms, except the CPU times,
// which are ms of CPU.
std::vector<QByteArray> capturedFigures { "splash-on-screen", "fade-seen", "home-on-screen", "home-late", "fade-gui-block",
    "launch-gui-block", "home-gui-block", "build-gui-block", "cpu", "gui-thread-cpu" };
// The splash as it is meant to be: held, then faded.
constexpr double splashHeldMs = 1350;
constexpr double splashFadeMs = 400;
// The window's area of the screen (placed at the origin with no window manager).
constexpr int windowWidth = 390;
constexpr int windowHeight = 844;
// Captures go on this long after the splash has gone, so that the last shows the home settled.
constexpr double settleMs = 1000;
// With --tap: when the splash is clicked, in ms after it was first captured, start by start in
// turn.
std::vector<double> tapMoments;
// With --visit: the tabs visited, in turn, by their buttons in the bar at the window's foot.
bool visiting = false;
const std::vector<int> visitedTabs { 1, 2, 3, 4 };
constexpr int tabCount = 5;
constexpr int tabBarHeight = 56;
// A visit ends when nothing changed on screen for this long (or visitLimitMs after its click).
constexpr double visitStillMs = 500;
constexpr double visitLimitMs = 4000;
// Before the first visit, the window holds still this long after "tabs-built".
constexpr double visitSettleMs = 700;

// MARK: Homes

void prepareSettings()
{
    // A returning user: no onboarding cover and no tutorial over the home screen.
    AppSettings settings;
    settings.setHasCompletedOnboarding(true);
    settings.setHasSeenHomeTutorial(true);
    settings.synchronize();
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

// A stretch the app's heartbeat reports the GUI thread could not run, on the app's clock, with
// the GUI thread's own clocks over it (negative from an app that does not report them) and the
// stacks sampled during it.
struct Block {
    double start = 0;
    double length = 0;
    double cpu = -1;
    double runDelay = -1;
    long voluntary = -1;
    long involuntary = -1;
    struct Sample {
        double at = 0;
        // "gui" or "render"
        QByteArray thread;
        std::vector<QByteArray> frames;
    };
    std::vector<Sample> samples;
};
// Blocks from this long on are listed one by one (--long MS).
double longBlockMs = 100;

// Milliseconds from the child's start to each moment, on this program's clock and as the app
// itself reports it (since its process started).
struct Start {
    std::map<QByteArray, double> seen;
    std::map<QByteArray, double> reported;
    // With --capture: capturedFigures.
    std::map<QByteArray, double> captured;
    // With --tap: when the splash was clicked, on this program's clock, and the last capture
    // before it.
    double tappedAt = -1;
    std::optional<size_t> lastBeforeTap;
    // With --visit: each visit's click and its screen's last change, on this program's clock.
    struct Visit {
        int tab = 0;
        double clickedAt = 0;
        double lastChange = 0;
    };
    std::vector<Visit> visits;
    // With --capture: the blocks from longBlockMs on, with where they fell.
    std::vector<std::pair<QByteArray, Block>> longBlocks;
    bool complete() const
    {
        return std::all_of(moments.begin(), moments.end(), [this](const QByteArray& m) { return seen.count(m) > 0; });
    }
};

// MARK: Captures

// Points of the window's area, spread over it, each capture keeps.
struct Capture {
    double at = 0;
    std::vector<QRgb> points;
};

constexpr int gridColumns = 12;
constexpr int gridRows = 24;

std::optional<Capture> capture(double at)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QImage image = screen->grabWindow(0, 0, 0, windowWidth, windowHeight).toImage();
    if (image.width() < windowWidth || image.height() < windowHeight)
        return std::nullopt;
    Capture out { at, {} };
    out.points.reserve(gridColumns * gridRows);
    for (int row = 0; row < gridRows; ++row)
        for (int column = 0; column < gridColumns; ++column)
            out.points.push_back(image.pixel((column * 2 + 1) * windowWidth / (gridColumns * 2), (row * 2 + 1) * windowHeight / (gridRows * 2)));
    return out;
}

// How much of `splash` is left in `c` over `home`: 1 all splash, 0 all home; the median over
// the points where the two differ clearly.
double splashLeft(const Capture& c, const Capture& splash, const Capture& home)
{
    std::vector<double> shares;
    for (size_t i = 0; i < c.points.size(); ++i) {
        const QRgb s = splash.points[i];
        const QRgb h = home.points[i];
        const double ds[3] = { double(qRed(s) - qRed(h)), double(qGreen(s) - qGreen(h)), double(qBlue(s) - qBlue(h)) };
        const double dc[3] = { double(qRed(c.points[i]) - qRed(h)), double(qGreen(c.points[i]) - qGreen(h)), double(qBlue(c.points[i]) - qBlue(h)) };
        const double norm = ds[0] * ds[0] + ds[1] * ds[1] + ds[2] * ds[2];
        if (norm < 40.0 * 40.0)
            continue;
        shares.push_back((dc[0] * ds[0] + dc[1] * ds[1] + dc[2] * ds[2]) / norm);
    }
    if (shares.empty())
        return 0;
    std::nth_element(shares.begin(), shares.begin() + qsizetype(shares.size() / 2), shares.end());
    return shares[shares.size() / 2];
}

// Whether `c` shows anything else than `before`: a few points changed by two levels or more
// (the captures of a still window are exact).
bool differs(const Capture& c, const Capture& before)
{
    int changed = 0;
    for (size_t i = 0; i < c.points.size(); ++i) {
        const QRgb a = c.points[i];
        const QRgb b = before.points[i];
        if (std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) }) >= 2)
            ++changed;
    }
    return changed >= 3;
}

// The splash's top edge: its gradient starts at #0B2912.
bool showsSplash(const Capture& c)
{
    const QRgb top = c.points[gridColumns / 2];
    return std::abs(qRed(top) - 0x0B) <= 8 && std::abs(qGreen(top) - 0x29) <= 8 && std::abs(qBlue(top) - 0x12) <= 8;
}

// CPU time in ms of the process, or of one of its threads, from its stat file.
double cpuMs(const QString& statPath)
{
    QFile stat(statPath);
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // utime and stime are fields 14 and 15, at 11 and 12 after the name.
    if (fields.size() <= 12)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Fills the start's captured figures; false when the captures do not show the splash and then
// the home.
bool figureCaptures(Start& out, const std::vector<Capture>& captures, const std::vector<Block>& blocks)
{
    const auto firstSplash = std::find_if(captures.begin(), captures.end(), showsSplash);
    if (firstSplash == captures.end() || !out.seen.count("splash-fade"))
        return false;
    // The splash fully shown: the last capture before it was asked to fade.
    const double fadeAsked = out.seen.at("splash-fade");
    auto splash = firstSplash;
    for (auto c = firstSplash; c != captures.end() && c->at < fadeAsked; ++c)
        splash = c;
    // The home settled: the last capture, or with --visit the last before the first visit.
    auto homeEnd = captures.end();
    if (visiting && !out.visits.empty())
        homeEnd = std::find_if(captures.begin(), captures.end(), [&](const Capture& c) { return c.at >= out.visits.front().clickedAt; });
    if (homeEnd == captures.begin() || homeEnd - 1 < splash)
        return false;
    const Capture& home = *(homeEnd - 1);
    const double splashOn = firstSplash->at;
    double fadeSeen = -1;
    double homeOn = -1;
    for (auto c = splash; c != homeEnd; ++c) {
        const double left = splashLeft(*c, *splash, home);
        if (fadeSeen < 0 && left < 0.97)
            fadeSeen = c->at;
        if (left >= 0.03)
            homeOn = -1;
        else if (homeOn < 0)
            homeOn = c->at;
    }
    if (fadeSeen < 0 || homeOn < 0)
        return false;
    out.captured["splash-on-screen"] = splashOn;
    out.captured["fade-seen"] = fadeSeen - splashOn;
    if (!tapMoments.empty()) {
        if (out.tappedAt < 0 || fadeSeen < out.tappedAt || !out.lastBeforeTap)
            return false;
        const Capture& before = captures[*out.lastBeforeTap];
        const auto answer = std::find_if(captures.begin() + qsizetype(*out.lastBeforeTap) + 1, captures.end(),
            [&](const Capture& c) { return differs(c, before); });
        if (answer == captures.end())
            return false;
        out.captured["tap-answer"] = answer->at - out.tappedAt;
        out.captured["tap-fade-seen"] = fadeSeen - out.tappedAt;
        // The splash's handler ran: the app reports the fade asked for.
        out.captured["tap-handled"] = fadeAsked - out.tappedAt;
    }
    out.captured["home-on-screen"] = homeOn - splashOn;
    out.captured["home-late"] = homeOn - (splashOn + splashHeldMs + splashFadeMs);
    // On the app's clock: from the fade's start until its time is up, or later when the GUI
    // thread saw it end later.
    const double fadeFrom = out.reported.at("splash-fade");
    const double fadeTo = std::max(out.reported.at("splash-gone"), fadeFrom + splashFadeMs);
    const double homeFrame = out.reported.at("home-figures");
    // The app's clock against this one: the smallest lag of a moment's line (its start is
    // known to 10 ms, the kernel's clock tick).
    double lag = std::numeric_limits<double>::max();
    for (const auto& [moment, at] : out.seen)
        lag = std::min(lag, at - out.reported.at(moment));
    // With --visit, the home's blocks end with the first visit's click.
    const double homeTo = visiting && !out.visits.empty() ? out.visits.front().clickedAt - lag : std::numeric_limits<double>::max();
    // The tabs not shown are built from the splash's end until the app reports them built.
    const double buildFrom = out.reported.at("splash-gone");
    const double buildTo = out.reported.at("tabs-built");
    double duringFade = 0;
    double duringLaunch = 0;
    double afterHome = 0;
    double duringBuild = 0;
    for (const Block& b : blocks) {
        if (b.start < buildTo && b.start + b.length > buildFrom)
            duringBuild = std::max(duringBuild, b.length);
        if (b.start < fadeTo && b.start + b.length > fadeFrom)
            duringFade = std::max(duringFade, b.length);
        if (b.start < fadeTo)
            duringLaunch = std::max(duringLaunch, b.length);
        if (b.start + b.length > homeFrame && b.start < homeTo)
            afterHome = std::max(afterHome, b.length);
    }
    for (const Block& b : blocks) {
        if (b.length < longBlockMs)
            continue;
        QByteArray where = b.start < fadeFrom ? "launch" : b.start < fadeTo ? "fade" : b.start < buildTo ? "build" : "home";
        for (const Start::Visit& v : out.visits)
            if (b.start + b.length > v.clickedAt - lag - 10 && b.start < v.lastChange - lag + 10)
                where = "visit" + QByteArray::number(v.tab);
        out.longBlocks.emplace_back(where, b);
    }
    out.captured["fade-gui-block"] = duringFade;
    out.captured["launch-gui-block"] = duringLaunch;
    out.captured["home-gui-block"] = afterHome;
    out.captured["build-gui-block"] = duringBuild;
    if (visiting) {
        if (out.visits.size() != visitedTabs.size())
            return false;
        for (const Start::Visit& v : out.visits) {
            const double from = v.clickedAt - lag - 10;
            const double to = v.lastChange - lag + 10;
            double longest = 0;
            for (const Block& b : blocks)
                if (b.start < to && b.start + b.length > from)
                    longest = std::max(longest, b.length);
            out.captured[QByteArray("visit") + QByteArray::number(v.tab) + "-gui-block"] = longest;
            out.captured[QByteArray("visit") + QByteArray::number(v.tab) + "-on-screen"] = v.lastChange - v.clickedAt;
        }
    }
    return true;
}

// Clicks tab `tab`'s button in the window's tab bar.
void clickTab(int tab)
{
    const int x = (tab * 2 + 1) * windowWidth / (tabCount * 2);
    const int y = windowHeight - tabBarHeight / 2;
    QProcess::startDetached(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("1") });
}

std::optional<Start> startOnce(const QString& app, const QString& home, bool capturing = false, size_t turn = 0)
{
    // With --tap: when this start's click comes, after the splash was first captured; negative
    // without one.
    const double tapAfterMs = tapMoments.empty() ? -1 : tapMoments[turn % tapMoments.size()];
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
    std::vector<Capture> captures;
    std::vector<Block> blocks;
    double splashSeenAt = -1;
    // With --visit: the captures' last change, and the visit under way.
    double lastChange = 0;
    bool visitUnderWay = false;
    const auto done = [&] {
        if (!out.complete())
            return false;
        if (!capturing)
            return true;
        const auto gone = out.seen.find("splash-gone");
        if (gone == out.seen.end() || double(clock.elapsed()) <= gone->second + settleMs || !out.seen.count("tabs-built"))
            return false;
        return !visiting || (out.visits.size() == visitedTabs.size() && !visitUnderWay);
    };
    while (!done() && clock.elapsed() < startTimeoutMs && child.state() == QProcess::Running) {
        if (capturing) {
            child.waitForReadyRead(1);
            if (auto c = capture(double(clock.nsecsElapsed()) / 1e6)) {
                if (splashSeenAt < 0 && showsSplash(*c))
                    splashSeenAt = c->at;
                if (!captures.empty() && differs(*c, captures.back()))
                    lastChange = c->at;
                captures.push_back(std::move(*c));
            }
            const double now = double(clock.nsecsElapsed()) / 1e6;
            if (visiting && out.seen.count("tabs-built") && out.seen.count("splash-gone")) {
                if (visitUnderWay) {
                    // Held still only once the tab has shown: a window that does not answer
                    // the click is not done with it.
                    Start::Visit& v = out.visits.back();
                    v.lastChange = std::max(v.clickedAt, lastChange);
                    if ((lastChange > v.clickedAt && now - v.lastChange >= visitStillMs) || now - v.clickedAt >= visitLimitMs)
                        visitUnderWay = false;
                } else if (out.visits.size() < visitedTabs.size() && now - lastChange >= visitStillMs
                    && now >= std::max(out.seen.at("tabs-built"), out.seen.at("splash-gone")) + visitSettleMs) {
                    const int tab = visitedTabs[out.visits.size()];
                    clickTab(tab);
                    out.visits.push_back({ tab, now, now });
                    visitUnderWay = true;
                }
            }
            if (tapAfterMs >= 0 && splashSeenAt >= 0 && out.tappedAt < 0 && now >= splashSeenAt + tapAfterMs && !captures.empty()) {
                out.lastBeforeTap = captures.size() - 1;
                QProcess::startDetached(QStringLiteral("xdotool"),
                    { QStringLiteral("mousemove"), QString::number(windowWidth / 2), QString::number(windowHeight / 2), QStringLiteral("click"),
                        QStringLiteral("1") });
                out.tappedAt = now;
            }
        } else if (!child.waitForReadyRead(100)) {
            continue;
        }
        const double at = double(clock.nsecsElapsed()) / 1e6;
        pending += child.readAllStandardError();
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() >= 4 && parts[0] == "cofrelo-startup" && parts[1] == "gui-block") {
                Block b;
                b.start = parts[2].toDouble();
                b.length = parts[3].toDouble();
                if (parts.size() >= 8) {
                    b.cpu = parts[4].toDouble();
                    b.runDelay = parts[5].toDouble();
                    b.voluntary = parts[6].toLong();
                    b.involuntary = parts[7].toLong();
                }
                blocks.push_back(std::move(b));
                continue;
            }
            // A stack sampled during the block just reported.
            if (parts.size() >= 5 && parts[0] == "cofrelo-startup" && parts[1] == "gui-block-stack") {
                if (!blocks.empty() && blocks.back().start == parts[2].toDouble())
                    blocks.back().samples.push_back({ parts[3].toDouble(), parts[4], { parts.begin() + 5, parts.end() } });
                continue;
            }
            // Only the moments timed here: the app may report others.
            if (parts.size() != 3 || parts[0] != "cofrelo-startup"
                || (std::find(moments.begin(), moments.end(), parts[1]) == moments.end()
                    && std::find(splashMoments.begin(), splashMoments.end(), parts[1]) == splashMoments.end()))
                continue;
            out.seen.emplace(parts[1], at);
            out.reported.emplace(parts[1], parts[2].toDouble());
        }
    }
    if (capturing) {
        const QString pid = QString::number(child.processId());
        out.captured["cpu"] = cpuMs(QStringLiteral("/proc/%1/stat").arg(pid));
        out.captured["gui-thread-cpu"] = cpuMs(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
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
    if (capturing && !figureCaptures(out, captures, blocks)) {
        std::fprintf(stderr, "bench_startup: the captures of %s over %s do not show the splash and then the home (%zu captures)\n",
            qPrintable(app), qPrintable(home), captures.size());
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
    if (values.empty())
        return {};
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return { *least, bench::median(values), *most };
}

void printRow(const char* label, const Range& r, const char* unit)
{
    std::printf("  %-26s min %8.2f  median %8.2f  max %8.2f %s\n", label, r.min, r.median, r.max, unit);
}

std::vector<double> column(const std::vector<Start>& starts, const QByteArray& moment, bool reported)
{
    std::vector<double> out;
    out.reserve(starts.size());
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
    if (starts.front().captured.empty())
        return;
    std::printf(" seen on screen: the splash from the child's start; the fade and the home from the splash on screen; the home's\n"
                " lateness against the splash's end (%.0f ms after it showed); the GUI thread's longest block during the fade and\n"
                " during the launch; CPU ms of the app and of its GUI thread until it was ended\n",
        splashHeldMs + splashFadeMs);
    for (const QByteArray& figure : capturedFigures) {
        std::vector<double> values;
        values.reserve(starts.size());
        for (const Start& s : starts)
            values.push_back(s.captured.at(figure));
        const Range r = rangeOf(values);
        std::printf("  %-17s min %7.1f  median %7.1f  max %7.1f\n", figure.constData(), r.min, r.median, r.max);
    }
}

// MARK: Long blocks

// What each block's clocks say it was: the GUI thread busy, ready to run but kept off a core,
// or asleep (a wait on a file, a lock or a reply).
QByteArray verdict(const Block& b)
{
    if (b.cpu < 0)
        return "-";
    if (b.cpu >= 0.7 * b.length)
        return "busy";
    if (b.runDelay >= 0.4 * b.length)
        return "kept off a core";
    if (b.runDelay + b.cpu >= 0.7 * b.length)
        return "busy, then kept off";
    return "asleep";
}

// The frames' names ("module+0xoffset[:symbol]" as the app writes them), from addr2line over
// each module, else the exported symbol the app found.
std::map<QByteArray, QByteArray> frameNames;

// A function's name without its parameters, and at most 80 characters of it (templates).
QByteArray shortName(QByteArray name)
{
    name.replace("(anonymous namespace)", "{anon}");
    const qsizetype paren = name.indexOf('(');
    if (paren > 0)
        name.truncate(paren);
    if (name.size() > 80)
        name = name.left(77) + "...";
    return name;
}

void nameFrames(const std::vector<Start>& starts)
{
    std::map<QByteArray, std::vector<QByteArray>> byModule;
    for (const Start& s : starts)
        for (const auto& [where, b] : s.longBlocks)
            for (const Block::Sample& sample : b.samples)
                for (const QByteArray& frame : sample.frames)
                    if (!frameNames.count(frame)) {
                        frameNames[frame] = {};
                        byModule[frame.left(frame.lastIndexOf("+0x"))].push_back(frame);
                    }
    for (const auto& [module, frames] : byModule) {
        QStringList args { QStringLiteral("-f"), QStringLiteral("-C"), QStringLiteral("-e"), QString::fromUtf8(module) };
        for (const QByteArray& frame : frames) {
            const QByteArray offset = frame.mid(frame.lastIndexOf("+0x") + 1);
            args.append(QString::fromLatin1(offset.left(offset.indexOf(':') < 0 ? offset.size() : offset.indexOf(':'))));
        }
        // Without its own symbol table or debug info a library names only its exported
        // functions: addr2line then gives the nearest one before the address, marked "~".
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), { QStringLiteral("-S"), QStringLiteral("-W"), QString::fromUtf8(module) });
        const bool ownSymbols = readelf.waitForFinished(30000) && readelf.readAllStandardOutput().contains(" .symtab ");
        QProcess addr2line;
        addr2line.start(QStringLiteral("addr2line"), args);
        QList<QByteArray> lines;
        if (addr2line.waitForFinished(30000))
            lines = addr2line.readAllStandardOutput().split('\n');
        for (size_t i = 0; i < frames.size(); ++i) {
            const QByteArray& frame = frames[i];
            QByteArray name = qsizetype(2 * i) < lines.size() ? lines[qsizetype(2 * i)] : QByteArray();
            // Debug info of its own (a file and line) names the function exactly too.
            const QByteArray place = qsizetype(2 * i + 1) < lines.size() ? lines[qsizetype(2 * i + 1)] : QByteArray();
            bool nearest = !ownSymbols && place.startsWith("??");
            if (name.isEmpty() || name.startsWith("??")) {
                const qsizetype colon = frame.indexOf(':', frame.lastIndexOf("+0x"));
                if (colon > 0) {
                    const QByteArray symbol = frame.mid(colon + 1);
                    int status = 0;
                    char* demangled = abi::__cxa_demangle(symbol.constData(), nullptr, nullptr, &status);
                    name = status == 0 && demangled ? QByteArray(demangled) : symbol;
                    std::free(demangled);
                    nearest = true;
                } else {
                    name = frame.mid(frame.lastIndexOf('/') + 1);
                    nearest = false;
                }
            }
            frameNames[frame] = shortName(name) + (nearest ? "~" : "");
        }
    }
}

// Each block from longBlockMs on: where it fell, its clocks and what it says, and the top
// frames of each stack sampled in it, of the GUI thread or the render thread (innermost first;
// "~" marks the nearest exported symbol of a library without its own symbols).
void printLongBlocks(const char* title, const std::vector<Start>& starts)
{
    size_t count = 0;
    for (const Start& s : starts)
        count += s.longBlocks.size();
    std::printf(" %s: %zu GUI-thread blocks from %.0f ms over %zu starts\n", title, count, longBlockMs, starts.size());
    if (count == 0)
        return;
    nameFrames(starts);
    std::printf("  %5s %-8s %7s %6s %6s %6s %4s %5s  %s\n", "start", "where", "at ms", "wall", "cpu", "runq", "vol", "invol", "verdict");
    for (size_t i = 0; i < starts.size(); ++i)
        for (const auto& [where, b] : starts[i].longBlocks) {
            std::printf("  %5zu %-8s %7.0f %6.0f %6.1f %6.1f %4ld %5ld  %s\n", i + 1, where.constData(), b.start, b.length, b.cpu, b.runDelay,
                b.voluntary, b.involuntary, verdict(b).constData());
            constexpr size_t topFrames = 14;
            for (const Block::Sample& sample : b.samples) {
                QByteArray line;
                for (size_t f = 0; f < std::min(topFrames, sample.frames.size()); ++f)
                    line += (f ? " < " : "") + frameNames[sample.frames[f]];
                std::printf("        +%-4.0f %-6s %s\n", sample.at, sample.thread.constData(), line.constData());
            }
        }
}

int runStore(const QString& kind, const QString& app, const QString& base, int runs, bool capturing)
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
    if (!base.isEmpty() && !startOnce(base, home.path(), capturing))
        return 1;
    if (!startOnce(app, home.path(), capturing))
        return 1;
    std::vector<Start> appStarts;
    std::vector<Start> baseStarts;
    for (int i = 0; i < runs; ++i) {
        if (!base.isEmpty()) {
            auto b = startOnce(base, home.path(), capturing, size_t(i));
            if (!b)
                return 1;
            baseStarts.push_back(*b);
        }
        auto a = startOnce(app, home.path(), capturing, size_t(i));
        if (!a)
            return 1;
        appStarts.push_back(*a);
    }
    if (!base.isEmpty())
        printStarts("base", baseStarts);
    printStarts("app", appStarts);
    if (capturing) {
        if (!base.isEmpty())
            printLongBlocks("base", baseStarts);
        printLongBlocks("app", appStarts);
    }
    if (!base.isEmpty()) {
        std::printf(" app/base, pair by pair\n");
        for (const QByteArray& moment : moments) {
            std::vector<double> ratios;
            for (size_t i = 0; i < appStarts.size(); ++i)
                ratios.push_back(appStarts[i].seen.at(moment) / baseStarts[i].seen.at(moment));
            printRow(moment.constData(), rangeOf(ratios), "");
        }
        if (capturing) {
            std::printf(" app - base, pair by pair\n");
            for (const QByteArray& figure : capturedFigures) {
                std::vector<double> differences;
                for (size_t i = 0; i < appStarts.size(); ++i)
                    differences.push_back(appStarts[i].captured.at(figure) - baseStarts[i].captured.at(figure));
                printRow(figure.constData(), rangeOf(differences), "ms");
            }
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
    std::fputs("usage: bench_startup --app PATH [--base PATH] [--runs N] [--store heavy|100k|both] [--capture [--tap MS[,MS...]] [--visit] [--long MS]]\n"
               "       bench_startup --prepare heavy|100k --home DIR\n"
               "       bench_startup --once --app PATH --home DIR [--capture [--tap MS[,MS...]] [--visit] [--long MS]]\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // Capturing the screen needs the display the app draws on.
    const bool capturing = std::any_of(argv + 1, argv + argc, [](const char* a) { return QByteArrayView(a) == "--capture"; });
    if (capturing && qEnvironmentVariable("QT_QPA_PLATFORM") == QStringLiteral("offscreen")) {
        std::fputs("bench_startup: --capture needs a display (run under xvfb-run -a, without QT_QPA_PLATFORM=offscreen)\n", stderr);
        return 2;
    }
    std::unique_ptr<QCoreApplication> application = capturing ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = application->arguments();
    const QString app = option(args, QStringLiteral("--app"));
    const QString home = option(args, QStringLiteral("--home"));
    if (args.contains(QStringLiteral("--tap"))) {
        for (const QString& moment : option(args, QStringLiteral("--tap")).split(QLatin1Char(','))) {
            bool tapOk = false;
            const double tap = moment.toDouble(&tapOk);
            if (!capturing || !tapOk || tap < 0)
                return usage();
            tapMoments.push_back(tap);
        }
        capturedFigures.push_back("tap-answer");
        capturedFigures.push_back("tap-fade-seen");
        capturedFigures.push_back("tap-handled");
    }
    if (args.contains(QStringLiteral("--visit"))) {
        if (!capturing)
            return usage();
        visiting = true;
        for (const int tab : visitedTabs) {
            capturedFigures.push_back(QByteArray("visit") + QByteArray::number(tab) + "-gui-block");
            capturedFigures.push_back(QByteArray("visit") + QByteArray::number(tab) + "-on-screen");
        }
    }
    if (args.contains(QStringLiteral("--long"))) {
        bool longOk = false;
        longBlockMs = option(args, QStringLiteral("--long")).toDouble(&longOk);
        if (!capturing || !longOk || longBlockMs <= 0)
            return usage();
    }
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
        const auto start = startOnce(app, home, capturing);
        if (!start)
            return 1;
        for (const QByteArray& moment : moments)
            std::printf("%s %.1f [%.0f]\n", moment.constData(), start->seen.at(moment), start->reported.at(moment));
        for (const auto& [figure, value] : start->captured)
            std::printf("%s %.1f\n", figure.constData(), value);
        if (capturing)
            printLongBlocks("app", { *start });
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
        status |= runStore(QStringLiteral("heavy"), app, base, runs, capturing);
    if (store.isEmpty() || store == QStringLiteral("both") || store == QStringLiteral("100k"))
        status |= runStore(QStringLiteral("100k"), app, base, runs, capturing);
    return status;
}
