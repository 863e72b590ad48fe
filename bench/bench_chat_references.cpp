#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "HeavyStore.h"
#include "Models/AIChatMessage.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Platform/AppSettings.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Text.h"
#include "Views/Assistant/ChatRowBuilder.h"

namespace {

// The heavy user's store and a conversation of 200 replies, each naming six records: one
// movement in its text, three more movements and two objectives for the strip.
struct ReferencesBench {
    ReferencesBench()
    {
        qputenv("COFRELO_HOME", home.path().toUtf8());
        PreferenceSuite::resetShared();
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            { QStringLiteral("bench"), home.path() + QStringLiteral("/Bench.sqlite"), true });
        ModelContext& context = container->mainContext();
        store = std::make_unique<bench::HeavyStore>(&context);
        QList<FinanceObjective*> objectives;
        for (int i = 0; i < 20; ++i)
            objectives.append(context.insert(new FinanceObjective(QStringLiteral("Meta %1").arg(i), 10000, 250.0 * i)));
        const TransactionList& all = store->transactions;
        for (int r = 0; r < 200; ++r) {
            // Spread over the whole store, the newest movements included.
            const auto pick = [&all, r](int k) { return all[(r * 97 + k * 4099) % all.size()]; };
            const QString text = QStringLiteral("Encontré este gasto: [TX:%1] y otros parecidos.").arg(Text::uuidString(pick(0)->id));
            auto* m = context.insert(new AIChatMessage(AIChatMessage::Params { text, false, false }));
            m->setReferencedTransactionIds({ pick(0)->id, pick(1)->id, pick(2)->id, pick(3)->id });
            m->setReferencedObjectiveIds({ objectives[r % 20]->id, objectives[(r + 7) % 20]->id });
            replies.append(m);
        }
        context.save();
        QCoreApplication::processEvents();
        builder = std::make_unique<ChatRowBuilder>(&context);
        // The prose of each reply is formatted once and cached, as on screen.
        for (AIChatMessage* m : replies)
            builder->rowFor(*m, look());
    }
    ReferencePreviewCards::Preferences look() const { return { QStringLiteral("#34C759"), settings.baseCurrencyCode() }; }
    QTemporaryDir home;
    AppSettings settings;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<bench::HeavyStore> store;
    QList<AIChatMessage*> replies;
    std::unique_ptr<ChatRowBuilder> builder;
};

// Every reply's row with its cards and strip, as a refresh of the conversation builds them
// (target: under 5 ms for the 200 replies).
void BM_ChatReferenceCards200Replies(benchmark::State& state)
{
    static ReferencesBench b;
    for (auto _ : state)
        for (AIChatMessage* m : b.replies)
            benchmark::DoNotOptimize(b.builder->rowFor(*m, b.look()));
    state.counters["movements"] = double(b.store->transactions.size());
}
BENCHMARK(BM_ChatReferenceCards200Replies)->Unit(benchmark::kMillisecond);

// Only the records of the 200 replies, found through the shared id maps.
void BM_ChatReferenceResolve200Replies(benchmark::State& state)
{
    static ReferencesBench b;
    for (auto _ : state)
        for (AIChatMessage* m : b.replies)
            benchmark::DoNotOptimize(b.builder->references().resolve(*m, {}, {}));
}
BENCHMARK(BM_ChatReferenceResolve200Replies)->Unit(benchmark::kMillisecond);

// The first refresh after movements changed: the id maps are built again.
void BM_ChatReferenceCardsAfterAStoreChange(benchmark::State& state)
{
    static ReferencesBench b;
    ModelContext& context = b.container->mainContext();
    for (auto _ : state) {
        emit context.objectsDidChange({ QStringLiteral("FinanceTransaction") });
        for (AIChatMessage* m : b.replies)
            benchmark::DoNotOptimize(b.builder->rowFor(*m, b.look()));
    }
}
BENCHMARK(BM_ChatReferenceCardsAfterAStoreChange)->Unit(benchmark::kMillisecond);

} // namespace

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
