/*
 * Times how long a store change notice takes to run through the chat overlay. A single fixture,
 * built on first use, fills a temporary store with movements, objectives and a conversation, then
 * puts the task manager and the overlay on top. The benchmark emits the main context's change
 * signal by hand, so the measured time is that of the slots called directly. The timed loop
 * processes no events itself.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "Assistant/AIChatService.h"
#include "Assistant/AIChatTaskManager.h"
#include "HeavyStore.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Text.h"
#include "SilentChatService.h"
#include "Views/Assistant/FloatingAIChatOverlayViewModel.h"

namespace {

// The heavy user's store with a 200-message floating conversation whose replies show
// movement and objective cards and a strip of further movements, and the overlay over it.
struct FloatingChatBench {
    FloatingChatBench()
    {
        // The variable is set before the shared preferences are reset and the store is opened, so
        // whatever reads it from here on gets the temporary directory.
        qputenv("COFRELO_HOME", home.path().toUtf8());
        PreferenceSuite::resetShared();
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            { QStringLiteral("bench"), home.path() + QStringLiteral("/Bench.sqlite"), true });
        ModelContext& context = container->mainContext();
        store = std::make_unique<bench::HeavyStore>(&context);
        QList<FinanceObjective*> objectives;
        for (int i = 0; i < 10; ++i)
            objectives.append(context.insert(new FinanceObjective(QStringLiteral("Meta %1").arg(i), 10000)));
        session = context.insert(new AIChatSession(QStringLiteral("Flotante")));
        for (int i = 0; i < 100; ++i) {
            auto* question = context.insert(new AIChatMessage(QStringLiteral("¿Cuánto gasté en la serie %1?").arg(i), true));
            // Messages fall 60 seconds apart, question then reply: for i = 1 the question is at
            // 120 s and its reply at 180 s.
            question->date = store->now.addingTimeInterval(i * 120.0);
            question->session = session;
            // The last reply reads indexes 14850 to 14852, so the heavy store must hold at least
            // 14,853 movements.
            FinanceTransaction* shown = store->transactions[i * 150];
            auto* reply = context.insert(new AIChatMessage(QStringLiteral(
                                                               "## Serie %1\nGastaste **$%2** este mes.\n- Renta\n- Comida\n[TX:%3]\n---\nPuedes aportar a [OBJ:%4]")
                                                               .arg(i)
                                                               .arg(100 + i)
                                                               .arg(Text::uuidString(shown->id), Text::uuidString(objectives[i % 10]->id)),
                false));
            reply->date = store->now.addingTimeInterval(i * 120.0 + 60);
            reply->session = session;
            // The first id is the movement already named in the text's TX tag; the other two are
            // its neighbours in the store's list.
            reply->setReferencedTransactionIds({ shown->id, store->transactions[i * 150 + 1]->id, store->transactions[i * 150 + 2]->id });
        }
        context.save();
        // Events queued by the save are handled here, before the overlay exists.
        QCoreApplication::processEvents();
        tasks = std::make_unique<AIChatTaskManager>(service, board);
        overlay = std::make_unique<FloatingAIChatOverlayViewModel>(context, *tasks, settings, session->id);
    }
    // Members are destroyed in reverse order: the overlay goes before the task manager it was
    // given, and the directory goes last, after the container.
    QTemporaryDir home;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<bench::HeavyStore> store;
    AIChatSession* session = nullptr;
    bench::SilentChatService service;
    NotificationCenter board;
    AppSettings settings;
    std::unique_ptr<AIChatTaskManager> tasks;
    std::unique_ptr<FloatingAIChatOverlayViewModel> overlay;
};

FloatingChatBench& floatingChat()
{
    static FloatingChatBench b;
    return b;
}

// The rows rebuilt after a store change notice: of the movements (the record index is built
// again too) or of the messages only (target: under 8 ms).
void BM_FloatingChatRowsAfterStoreChange(benchmark::State& state)
{
    FloatingChatBench& b = floatingChat();
    const QString changed = state.range(0) == 0 ? QStringLiteral("FinanceTransaction") : QStringLiteral("AIChatMessage");
    // Nothing in the store is edited between notices, so each iteration starts from the same data.
    for (auto _ : state)
        emit b.container->mainContext().objectsDidChange({ changed });
    state.counters["rows"] = double(b.overlay->rows()->count());
    state.counters["movements"] = double(b.store->transactions.size());
}
BENCHMARK(BM_FloatingChatRowsAfterStoreChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
