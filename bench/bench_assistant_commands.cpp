/*
 * Measures two steps of a voice command: turning speech into text, and routing an order to its
 * editor. The decoding benchmark makes its own recording with external programs and is skipped
 * when that fails. The routing benchmarks run a real home screen view model over the heavy user's
 * store file, with risk analysis, cloud reading and answers replaced by stubs. They differ only in
 * whether the copy of the finances is made beforehand.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "Assistant/AssistantContextBuilder.h"
#include "HeavyStoreFile.h"
#include "Platform/AppSettings.h"
#include "Platform/SpeechRecognizer.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Home/Assistant/DashboardAssistantRouter.h"
#include "Views/Home/Assistant/HomeScreenContext.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

// Five seconds of English speech at 16 kHz, spoken by espeak-ng and resampled by sox.
std::optional<QList<qint16>> spokenSamples()
{
    // The folder and both files are removed on return; only the decoded samples leave this
    // function.
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("raw.wav"));
    const QString wav = dir.filePath(QStringLiteral("speech.wav"));
    const QString phrase = QStringLiteral("hello world how are you today the weather is nice and the sun is out");
    // A program that can't be started gives a negative code, so a missing tool and a failed one
    // both end here.
    if (QProcess::execute(QStringLiteral("espeak-ng"), { QStringLiteral("-v"), QStringLiteral("en-us+m3"), QStringLiteral("-w"), raw, phrase }) != 0)
        return std::nullopt;
    // Silence after the phrase, then cut at exactly five seconds.
    if (QProcess::execute(QStringLiteral("sox"), { raw, QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"), QStringLiteral("1"),
            QStringLiteral("-b"), QStringLiteral("16"), wav, QStringLiteral("pad"), QStringLiteral("0.1"), QStringLiteral("5"), QStringLiteral("trim"), QStringLiteral("0"), QStringLiteral("5") })
        != 0)
        return std::nullopt;
    // The filter also puts a tenth of a second of silence before the phrase. Five seconds at
    // 16,000 mono samples per second make 80,000 samples, the count the benchmark checks for.
    QFile f(wav);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString error;
    return SpeechRecognizer::readWav(f.readAll(), error);
}

// A 5 s recording decoded in the service's 1024-frame blocks on a worker thread, the model
// loaded beforehand (as the service's prewarm does).
void BM_DecodeFiveSecondsOfSpeech(benchmark::State& state)
{
    // Made once per process. A failure is kept too, so later calls skip without starting the tools
    // again.
    static const std::optional<QList<qint16>> samples = spokenSamples();
    if (!samples || samples->size() != 5 * SpeechRecognizer::sampleRate) {
        state.SkipWithError("espeak-ng and sox make the recording (scripts/setup)");
        return;
    }
    QString error;
    // One recognizer serves all iterations; each begins with start() and ends with finish(), so
    // loading stays outside the timing.
    auto recognizer = SpeechRecognizer::forLanguage(QStringLiteral("en"), error);
    if (!recognizer) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        QString text;
        std::thread worker([&] {
            QString startError;
            recognizer->start(startError);
            // The 80,000 samples make 78 full blocks and a last one of 128, which the minimum
            // keeps from reading past the end.
            for (qsizetype at = 0; at < samples->size(); at += 1024) {
                const qsizetype n = std::min<qsizetype>(1024, samples->size() - at);
                recognizer->feed(std::span<const qint16>(samples->constData() + at, size_t(n)));
            }
            text = recognizer->finish();
        });
        // The join must come before `text` is read, since the worker writes it. Starting and
        // joining the thread are part of the measured time.
        worker.join();
        benchmark::DoNotOptimize(text);
    }
}
// Real time is needed because the decoding runs on the worker; the CPU time of the main thread
// would leave it out.
BENCHMARK(BM_DecodeFiveSecondsOfSpeech)->Unit(benchmark::kMillisecond)->UseRealTime();

// The heavy user's home screen with the command routing over it; the cloud reading is left
// out (the instant parser reads orders), questions are recorded without a request.
struct RoutingBench {
    RoutingBench()
    {
        dashboardServices.analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
        // Captures `this`, so the fixture must stay where it was built; the benchmarks keep it as
        // a static.
        dashboardServices.buildDashboardAIContext = [this](DashboardState& screen) {
            return AssistantContextBuilder::buildAIContextData(file.engine, DashboardScreenContext::storeRecords(screen), screen.baseCurrencyCode(), std::nullopt);
        };
        dashboardServices.startAssistantAnswer = [](AIChatSession&, const QString&, const std::optional<AIContextData>&, ModelContext&, std::function<void(const QString&)>) {};
        file.services->settings().setHasSeenHomeTutorial(true);
        viewModel = std::make_unique<FinanceDashboardViewModel>(file.engine, file.container->mainContext(), file.board);
        viewModel->setAssistantInput(*assistantInput);
        viewModel->setServices(dashboardServices);
        viewModel->calculateDerivedData();
        // Runs what the first calculation queued, so it isn't charged to the first order.
        QCoreApplication::processEvents();
    }
    // Declared first, so the store, engine and services exist before the members that use them and
    // are destroyed after them.
    bench::HeavyStoreFile file;
    DashboardServices dashboardServices;
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<FinanceDashboardViewModel> viewModel;
    // The first stub never calls the function it is handed, so an order that depended on it would
    // get no outcome. The second always answers false.
    DashboardAssistantRouter router { DashboardAssistantRouter::Sources { [](const QString&, const AIContextData&, const QString&,
                                                                              std::function<void(DashboardAssistantRouter::EntityOutcome)>) {},
        [] { return false; } } };
};

// One spoken order routed to its prefilled movement editor.
void BM_RouteOrderToItsEditor(benchmark::State& state)
{
    static RoutingBench b;
    FinanceDashboardViewModel& screen = *b.viewModel;
    int finished = 0;
    for (auto _ : state) {
        b.router.handleVoiceCommand(screen, QStringLiteral("pagué 350 de luz con la Cuenta 3"), [&finished] { ++finished; });
        state.PauseTiming();
        // Checked right after the call without turning the event loop, so the editor has to open
        // within the call itself.
        if (!screen.presentation()->transactionConfig())
            state.SkipWithError("the order opened no editor");
        // Cleared so that an editor left from this order can't pass the next iteration's check.
        // The pause keeps the check and the clearing out of the timing.
        screen.presentation()->setTransactionConfig(std::nullopt);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(finished);
}
BENCHMARK(BM_RouteOrderToItsEditor)->Unit(benchmark::kMillisecond);

// The same with the copy of the finances made once beforehand: an order the instant parser
// reads never builds that copy, so both cost the routing alone.
void BM_RouteOrderWithTheContextMade(benchmark::State& state)
{
    static RoutingBench b;
    FinanceDashboardViewModel& screen = *b.viewModel;
    // A reference, so replacing the builder below changes the shared fixture and not a local copy.
    DashboardServices& services = b.dashboardServices;
    const AIContextData made = services.buildDashboardAIContext(screen);
    const auto building = services.buildDashboardAIContext;
    // Holds its own copy of the finances and returns another at each call, ignoring the screen it
    // is given.
    services.buildDashboardAIContext = [made](DashboardState&) { return made; };
    int finished = 0;
    for (auto _ : state) {
        b.router.handleVoiceCommand(screen, QStringLiteral("pagué 350 de luz con la Cuenta 3"), [&finished] { ++finished; });
        state.PauseTiming();
        if (!screen.presentation()->transactionConfig())
            state.SkipWithError("the order opened no editor");
        screen.presentation()->setTransactionConfig(std::nullopt);
        state.ResumeTiming();
    }
    // The fixture outlives this call and the library may call the function again; without
    // restoring the builder, the next call would take its copy from the stub.
    services.buildDashboardAIContext = building;
    benchmark::DoNotOptimize(finished);
}
BENCHMARK(BM_RouteOrderWithTheContextMade)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object, which picks its platform on construction; this way no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
