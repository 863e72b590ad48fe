/*
 * Times the chat list's search and refetch over a store filled with generated conversations. The
 * fixture writes and saves the conversations first, then opens one list view model over them,
 * which the three benchmarks share. Each timed step changes the search text or refetches, then
 * reads the row count so the result is asked for. Because the search text outlives a benchmark,
 * each one sets the text it needs before it measures.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>

#include "BenchTexts.h"
#include "Assistant/AIChatTaskManager.h"
#include "HeavyStoreFile.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Views/Assistant/AIChatListView/AIChatListViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's store with 500 conversations of 40 messages each (20,000), one in ten of
// them a hidden context message, and the chat list open over it.
struct ChatListBench : bench::HeavyStoreFile {
    static constexpr int sessions = 500;
    static constexpr int messagesPerSession = 40;

    ChatListBench()
    {
        ModelContext& context = container->mainContext();
        static const char* const phrases[] = { "¿Cuánto gasté en Supermercado este mes?",
            "Tu presupuesto de Comida va al 82% y quedan 9 días del periodo.",
            "Registra un gasto de $350 en Restaurante con mi tarjeta Oro",
            "Con tu margen libre podrías apartar $2,500 para el fondo de emergencia cada quincena.",
            "¿Qué pagos tengo programados para los próximos 7 días?",
            "La tarjeta de crédito corta el día 12; el pago para no generar intereses vence el 2." };
        // Conversations start an hour apart from 400 days ago, so the last one, number 499, begins
        // almost 21 days after the first and no date lies in the future.
        const Date start = Date::now().addingTimeInterval(-400 * 86400.0);
        for (int s = 0; s < sessions; ++s) {
            auto* session = context.insert(new AIChatSession(QStringLiteral("Conversación %1").arg(s),
                start.addingTimeInterval(s * 3600.0), start.addingTimeInterval(s * 3600.0)));
            for (int m = 0; m < messagesPerSession; ++m) {
                // The phrase rotates with both indexes: s = 4 and m = 3 give 7 % 6 = 1, the second
                // phrase. The suffix keeps every text distinct. The last flag is set for m = 0,
                // 10, 20 and 30, which makes 2,000 messages in all.
                auto* message = context.insert(new AIChatMessage(AIChatMessage::Params {
                    QString::fromUtf8(phrases[(s + m) % std::size(phrases)]) + QStringLiteral(" (%1-%2)").arg(s).arg(m),
                    m % 2 == 1, m % 10 == 0 }));
                // Messages are a minute apart, so 40 of them span 39 minutes and end before the
                // next conversation starts.
                message->date = start.addingTimeInterval(s * 3600.0 + m * 60.0);
                message->session = session;
            }
        }
        context.save();
        // Events posted by the inserts and the save are delivered here, before the list exists,
        // rather than during a measurement.
        QCoreApplication::processEvents();
        list = std::make_unique<AIChatListViewModel>(context, services->chatTasks(), board, services->settings());
        AreaServicesHandle<AssistantInputState>(list.get()).set(*assistantInput);
        ServicesLookup::hand(*list, engine);
    }
    // Declared before list, so it is destroyed after the view model that was handed a reference to
    // it.
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<AIChatListViewModel> list;
};

ChatListBench& chatListBench()
{
    static ChatListBench b;
    return b;
}

// One keystroke in the search field: the texts typed letter by letter, then cleared.
void BM_ChatListSearchKeystroke(benchmark::State& state)
{
    ChatListBench& b = chatListBench();
    const QStringList typed { QStringLiteral("presupuesto"), QStringLiteral("fondo de emergencia"), QStringLiteral("xyz") };
    QStringList steps;
    for (const QString& text : typed)
        for (qsizetype i = 1; i <= text.size(); ++i)
            steps.append(text.left(i));
    // The three texts give 11 + 19 + 3 = 33 prefixes, and this empty one makes a cycle of 34
    // steps.
    steps.append(QString());
    qsizetype at = 0;
    for (auto _ : state) {
        b.list->setSearchText(steps.at(at));
        benchmark::DoNotOptimize(b.list->sessions()->count());
        at = (at + 1) % steps.size();
    }
    state.counters["messages"] = double(ChatListBench::sessions * ChatListBench::messagesPerSession);
}
BENCHMARK(BM_ChatListSearchKeystroke)->Unit(benchmark::kMillisecond);

// The worst keystroke: a text no conversation holds, so every message is looked through.
void BM_ChatListSearchWithoutMatch(benchmark::State& state)
{
    ChatListBench& b = chatListBench();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        // The two texts alternate so that no iteration sets the one already in place. None of the
        // fixture's phrases or titles contains either.
        b.list->setSearchText(flip ? QStringLiteral("inversión en bonos") : QStringLiteral("inversión en bono"));
        benchmark::DoNotOptimize(b.list->sessions()->count());
    }
    b.list->setSearchText({});
}
BENCHMARK(BM_ChatListSearchWithoutMatch)->Unit(benchmark::kMillisecond);

// What a store change costs the list: the conversations fetched again, the folded texts kept.
void BM_ChatListStoreChange(benchmark::State& state)
{
    ChatListBench& b = chatListBench();
    // Set before the loop, so each refetch runs with a search active while the change of text
    // stays untimed.
    b.list->setSearchText(QStringLiteral("ahorro"));
    for (auto _ : state) {
        b.list->sessions()->refetch();
        benchmark::DoNotOptimize(b.list->sessions()->count());
    }
    b.list->setSearchText({});
}
BENCHMARK(BM_ChatListStoreChange)->Unit(benchmark::kMillisecond);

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
