/*
 * Times the stack of account cards through the four kinds of work it does: following a pan,
 * following the motion sensor, handing placements to QML and rebuilding faces from new data. The
 * dashboard view model computes the figures once, and the fixture feeds them to the stack. All
 * four benchmarks share that one stack, so its position and data carry over from one to the next.
 * The pan and motion runs also check that no face was rebuilt while they ran.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "HeavyStoreFile.h"
#include "Platform/AppSettings.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/WalletCards/WalletCardsPreviewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's 30 accounts on the home screen, with the dashboard's cached card figures,
// and the accounts stack over them with the tilt running.
struct WalletCardsBench {
    // The order matters: the settings are in place before the view models are made, and the
    // dashboard finishes its recompute before feed() reads its cached card figures.
    WalletCardsBench()
    {
        file.engine.settings().setHasSeenHomeTutorial(true);
        file.engine.settings().setEnableCardTiltEffect(true);
        screen = std::make_unique<FinanceDashboardViewModel>(file.engine, file.container->mainContext(), file.board);
        screen->setAssistantInput(*assistantInput);
        screen->setServices(dashboardServices);
        screen->calculateDerivedData();
        screen->runPendingRecompute();
        stack = std::make_unique<WalletCardsPreviewModel>();
        ServicesLookup::hand(*stack, file.engine);
        stack->setPowerState(file.services->powerState());
        // The scene, application and sensor states are set by hand, as there is no real window or
        // device to report them.
        stack->setScenePhaseActive(true);
        stack->motionObserver()->applicationActiveChanged(true);
        stack->motionObserver()->setDeviceMotionAvailable(true);
        feed();
        stack->setCarouselProgress(3);
        stack->appeared();
    }
    // The revision goes up on every call, 1 on the first, so the same figures are handed over each
    // time as a new version of the data.
    void feed()
    {
        stack->setData(screen->sortedDashboardAccounts(), screen->allTransactions(), screen->evaluatedTargetDate(),
            screen->cachedCardData(), ++revision);
    }
    // Declared first and so destroyed last: both view models are built on its engine, container or
    // services. For the same reason the dashboard services and the assistant input stand before
    // the screen that is given them.
    bench::HeavyStoreFile file;
    DashboardServices dashboardServices;
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<FinanceDashboardViewModel> screen;
    std::unique_ptr<WalletCardsPreviewModel> stack;
    qint64 revision = 0;
};

WalletCardsBench& cardsBench()
{
    static WalletCardsBench b;
    return b;
}

// One pan frame: the position moves and every card's geometry, tilt and shadows are placed.
void BM_WalletCardsPanFrame(benchmark::State& state)
{
    WalletCardsPreviewModel& stack = *cardsBench().stack;
    if (stack.cardCount() != 30)
        state.SkipWithError("the heavy user has 30 accounts");
    // Taken before the loop and compared after it, since moving the cards must reuse the faces
    // already built. An equal count means the loop measured placement alone.
    const int builds = stack.faceBuilds();
    double p = 0;
    for (auto _ : state) {
        // Sweeps forward by 0.013 of a card per frame and starts again once past 28: after 2,154
        // steps p is about 28.002 and the next frame is back at 0. It therefore stays short of 29,
        // the index of the last of the 30 cards.
        p = p > 28 ? 0 : p + 0.013;
        stack.setCarouselProgress(p);
        benchmark::DoNotOptimize(stack.frame().cards.back().background.main.radius);
    }
    if (stack.faceBuilds() != builds)
        state.SkipWithError("a frame built the faces again");
}
BENCHMARK(BM_WalletCardsPanFrame)->Unit(benchmark::kMicrosecond);

// One motion frame: the sensor publishes a new attitude and the cards follow it.
void BM_WalletCardsMotionFrame(benchmark::State& state)
{
    WalletCardsPreviewModel& stack = *cardsBench().stack;
    // The pan benchmark may have left the shared stack anywhere, so the position is set again to
    // the card whose rotation is read below.
    stack.setCarouselProgress(3);
    MotionObserver& motion = *stack.motionObserver();
    if (!motion.running())
        state.SkipWithError("the sensor does not run");
    const int builds = stack.faceBuilds();
    int i = 0;
    for (auto _ : state) {
        // Alternates -0.2, 0.2, -0.2 and so on, so no two samples in a row are equal and every
        // frame has a new tilt to apply.
        const double roll = (i++ % 2) ? 0.2 : -0.2;
        motion.applySample(roll, 0.9, 0, -1);
        benchmark::DoNotOptimize(stack.frame().cards[3].rotationY);
    }
    if (stack.faceBuilds() != builds)
        state.SkipWithError("a frame built the faces again");
}
BENCHMARK(BM_WalletCardsMotionFrame)->Unit(benchmark::kMicrosecond);

// The placements QML reads in one frame: every card's map.
void BM_WalletCardsFramePlacements(benchmark::State& state)
{
    WalletCardsPreviewModel& stack = *cardsBench().stack;
    double p = 0;
    for (auto _ : state) {
        p = p > 28 ? 0 : p + 0.013;
        stack.setCarouselProgress(p);
        // One iteration covers the whole stack, so the reported time is per frame and not per
        // card. The frame revision is read after the move, so the placements asked for belong to
        // the new position.
        for (int i = 0; i < stack.cardCount(); ++i)
            benchmark::DoNotOptimize(stack.placementAt(i, stack.frameRevision()));
    }
}
BENCHMARK(BM_WalletCardsFramePlacements)->Unit(benchmark::kMicrosecond);

// Every face after a data change, from the dashboard's cached figures.
void BM_WalletCardsFacesAfterDataChange(benchmark::State& state)
{
    WalletCardsBench& b = cardsBench();
    for (auto _ : state) {
        // Only the hand-over and the faces are timed here. The dashboard's own figures were
        // computed in the fixture and are not worked out again.
        b.feed();
        benchmark::DoNotOptimize(b.stack->cardFaces().size());
    }
}
BENCHMARK(BM_WalletCardsFacesAfterDataChange)->Unit(benchmark::kMillisecond);

} // namespace

// The application object and the texts come before the benchmarks run, because the first benchmark
// to run builds the fixture and its view models.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
