/*
 * Measures the work the assistant does on the device for a heavy user: building a request's
 * context, the health report, the tools, the chat screen's context check, reply formatting and the
 * rule-based agent. Most benchmarks run on plain copies of in-memory records held by
 * AssistantBench. The context checks need ChatBench instead, with a store file, a session and a
 * view model over it. Fixtures are static inside the functions that use them, so they are built
 * after main() has made the application and outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "Assistant/AIChatService.h"
#include "Assistant/AIChatTaskManager.h"
#include "Assistant/AIContextData.h"
#include "Assistant/Agent/AutonomousAgent.h"
#include "Assistant/FinanceAIService.h"
#include "Assistant/OnDevice/GetAccountStatusTool.h"
#include "Assistant/OnDevice/GetMonthlyBreakdownTool.h"
#include "Assistant/OnDevice/SearchTransactionsTool.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/SessionEntityRegistry.h"
#include "HeavyStore.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/TransactionCategory.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "SilentChatService.h"
#include "UI/AssistantTextFormatter.h"
#include "Views/Assistant/AIChatDetailViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's records copied into the assistant's context, as a request carries them.
struct AssistantBench {
    // `store` is a member declared before `context`, so its records and the pinned clock are ready
    // here. The store is given no context and owns its records; the loops copy their fields into
    // value objects.
    AssistantBench()
    {
        for (FinanceAccount* a : store.accounts) {
            AIAccountDTO dto;
            dto.id = a->id;
            dto.name = a->name;
            dto.type = a->type().rawValue();
            // The opening balance is copied as it stands, without the account's movements: 0 for
            // the five cards.
            dto.balance = a->initialBalance;
            context.accounts.append(dto);
        }
        for (FinanceTransaction* t : store.transactions) {
            AITransactionDTO dto;
            dto.id = t->id;
            dto.title = t->title;
            dto.amount = t->totalAmount;
            dto.type = t->type().rawValue();
            // A missing category or account becomes nullopt, not an empty name.
            dto.categoryName = t->category ? std::optional<QString>(t->category->name) : std::nullopt;
            dto.accountName = t->account ? std::optional<QString>(t->account->name) : std::nullopt;
            dto.date = t->date;
            dto.isFixed = t->isFixed;
            // True for the 200 repeating series only; instalment purchases and one-off movements
            // get false.
            dto.isActiveRecurring = t->isFixed;
            dto.recurrenceFrequency = t->recurrenceFrequencyRaw;
            context.transactions.append(dto);
        }
        // Names match the store's categories. The last value climbs from 0 to 3,900 against a
        // constant 2,000, so it is equal at i = 20 and higher from i = 21 on.
        for (int i = 0; i < 40; ++i)
            context.budgets.append({ QStringLiteral("Categoría %1").arg(i), 2000, 100.0 * i });
        for (int i = 0; i < 10; ++i)
            context.objectives.append({ QUuid::createUuid(), QStringLiteral("Meta %1").arg(i), 10000, 1000.0 * i, std::nullopt, QStringLiteral("MXN"), std::nullopt, std::nullopt });
    }
    bench::HeavyStore store;
    AIContextData context;
};

// The whole rich context for a question whose words match part of the history.
void BM_RichContextHeavyUser(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; the
    // static keeps the 20,300 movements from being built again each time. Other benchmarks have
    // their own copy.
    static AssistantBench b;
    for (auto _ : state) {
        // A new registry for each iteration, so entities registered by one request can't make the
        // next one cheaper or larger.
        SessionEntityRegistry registry;
        benchmark::DoNotOptimize(FinanceAIService::buildGeminiRichContext(
            QStringLiteral("¿Cuánto gasté en la serie 12 y en la cuenta 3 este año?"), &b.context, nullptr, registry,
            QStringLiteral("2026-06-15")));
    }
    state.counters["movements"] = double(b.context.transactions.size());
}
BENCHMARK(BM_RichContextHeavyUser)->Unit(benchmark::kMillisecond);

// The local engine's health report of one request (target: under 20 ms).
void BM_HealthReportHeavyUser(benchmark::State& state)
{
    static AssistantBench b;
    // Fetched once outside the loop, so only the report itself is timed.
    const ExchangeRateService::Table rates = ExchangeRateService::builtInRates();
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvikFinancialEngine::generateHealthReport(b.context, rates));
    state.counters["movements"] = double(b.context.transactions.size());
}
BENCHMARK(BM_HealthReportHeavyUser)->Unit(benchmark::kMillisecond);

// The tools of one request over the heavy user's context copy.
AssistantToolScope heavyToolScope()
{
    // One fixture serves all three tool benchmarks, but every call makes a new scope with its own
    // context object and registry. The tools call this before their loops, so the copying isn't
    // timed.
    static AssistantBench b;
    return AssistantToolScope::make(
        std::make_shared<const AIContextData>(b.context), std::make_shared<SessionEntityRegistry>(), ExchangeRateService::builtInRates());
}

// A search with words, a category and a type over every movement.
void BM_SearchToolHeavyUser(benchmark::State& state)
{
    // The tool and its registry live through the whole loop, unlike in the rich context benchmark,
    // where each iteration starts with an empty registry.
    const SearchTransactionsTool tool(heavyToolScope());
    const SearchTransactionsArguments arguments { QStringLiteral("súper de la serie 12"), QStringLiteral("Categoría 3"),
        std::nullopt, QStringLiteral("Gasto"), std::nullopt };
    for (auto _ : state)
        benchmark::DoNotOptimize(tool.run(arguments));
}
BENCHMARK(BM_SearchToolHeavyUser)->Unit(benchmark::kMillisecond);

// The current month's figures.
void BM_MonthlyBreakdownToolHeavyUser(benchmark::State& state)
{
    // Making the scope also pins the clock to 15 June 2026, before the first run asks for a month.
    const GetMonthlyBreakdownTool tool(heavyToolScope());
    for (auto _ : state)
        benchmark::DoNotOptimize(tool.run({ 0 }));
}
BENCHMARK(BM_MonthlyBreakdownToolHeavyUser)->Unit(benchmark::kMillisecond);

// Every account's status.
void BM_AccountStatusToolHeavyUser(benchmark::State& state)
{
    const GetAccountStatusTool tool(heavyToolScope());
    for (auto _ : state)
        benchmark::DoNotOptimize(tool.run({}));
}
BENCHMARK(BM_AccountStatusToolHeavyUser)->Unit(benchmark::kMillisecond);

// The heavy user's records in a real store and a conversation screen over it.
struct ChatBench {
    std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    ChatBench()
    {
        qputenv("COFRELO_HOME", home.path().toUtf8());
        PreferenceSuite::resetShared();
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            { QStringLiteral("bench"), home.path() + QStringLiteral("/Bench.sqlite"), true });
        store = std::make_unique<bench::HeavyStore>(&container->mainContext());
        session = container->mainContext().insert(new AIChatSession(QStringLiteral("Bench")));
        container->mainContext().save();
        // Delivers events queued by the inserts and the save now, before the screen exists, so
        // they don't land in a timed iteration.
        QCoreApplication::processEvents();
        tasks = std::make_unique<AIChatTaskManager>(service, services->messageBoard());
        viewModel = std::make_unique<AIChatDetailViewModel>(&engine, container->mainContext(), *tasks, services->messageBoard());
        AreaServicesHandle<AssistantInputState>(viewModel.get()).set(*assistantInput);
        // The first check stores the context message; later ones find the same hash.
        viewModel->checkAndInjectContext(*session);
        // Saves what the first check added, so the timed checks don't start with that change
        // pending.
        container->mainContext().save();
    }
    // Members are destroyed in reverse order: the view model goes before the input state and task
    // manager it was given, and the container before the temporary folder that holds its file.
    QTemporaryDir home;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<bench::HeavyStore> store;
    // A plain pointer to a record inserted in the container's main context; valid only while that
    // context keeps it.
    AIChatSession* session = nullptr;
    bench::SilentChatService service;
    std::unique_ptr<AIChatTaskManager> tasks;
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<AIChatDetailViewModel> viewModel;
};

// One send's context check with the finances unchanged since the last one.
void BM_ChatContextCheckHeavyUser(benchmark::State& state)
{
    // The fixture's constructor has already made the first check, so even the first iteration
    // measures the unchanged case.
    static ChatBench b;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.viewModel->checkAndInjectContext(*b.session));
    state.counters["movements"] = double(b.store->transactions.size());
}
BENCHMARK(BM_ChatContextCheckHeavyUser)->Unit(benchmark::kMillisecond);

// The first check after the store changed: nothing can be reused.
void BM_ChatContextCheckAfterAStoreChange(benchmark::State& state)
{
    // A separate fixture, so the change signals sent here don't reach the screen measured above.
    static ChatBench b;
    ModelContext& context = b.container->mainContext();
    for (auto _ : state) {
        // Signals a change without making one. The data stays the same, so every iteration repeats
        // equal work.
        emit context.objectsDidChange({ QStringLiteral("FinanceTransaction") });
        benchmark::DoNotOptimize(b.viewModel->checkAndInjectContext(*b.session));
    }
}
BENCHMARK(BM_ChatContextCheckAfterAStoreChange)->Unit(benchmark::kMillisecond);

// A long reply as the model writes it: headings, labels, bullets, bold amounts, maths, code.
QString longReply()
{
    const QString block = QStringLiteral(
        "## Resumen de junio\n"
        "Tus **ingresos** fueron ~$32,500 y tus *gastos* $21,340.\n"
        "Gastos principales:\n"
        "- **Renta**: $9,000 (42%)\n"
        "* Comida: $4,200 — revisa `Súper` y restaurantes\n"
        "- Transporte: $1,850\n"
        "Ahorro: $\\frac{11160}{32500} \\times 100$ ≈ 34%\n\n");
    QString text;
    // A block is about 240 characters, so 17 are appended and the last is cut partway. The text
    // ends in the middle of a bullet, not at a tidy line end.
    while (text.size() < 4000)
        text += block;
    return text.left(4000);
}

void BM_FormatLongReply(benchmark::State& state)
{
    // Built before the loop, so only the formatting is timed.
    const QString reply = longReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(AssistantTextFormatter::richText(reply, QStringLiteral("#000000")));
    state.counters["characters"] = double(reply.size());
}
BENCHMARK(BM_FormatLongReply)->Unit(benchmark::kMicrosecond);

// One run of the rule-based agent over the heavy user's context: a movement search with its
// tool and totals, and a purchase judged by the engine (target: under 50 ms); then a pasted
// page of 8,000 and 32,000 characters.
void BM_AgentRunHeavyUser(benchmark::State& state)
{
    static AssistantBench b;
    static const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    // Computed once from the same context and lent to each request by pointer; being static, both
    // outlive every run.
    static const OrvikFinancialHealthReport report
        = OrvikFinancialEngine::generateHealthReport(b.context, services->exchangeRates().rates());
    // Argument 0 picks the search and any other value the purchase question. The page sizes 8,000
    // and 32,000 therefore begin with the purchase question, followed by repeated minutes.
    QString message = state.range(0) == 0 ? QStringLiteral("¿Cuánto gasté en la serie 12 este mes?")
                                          : QStringLiteral("¿Puedo comprar una laptop de $24,000 a 12 meses?");
    if (state.range(0) > 1) {
        const QString line = QStringLiteral("Acta de la junta: pagué 350 de luz con Cuenta 12 el 12 de junio y se aprobaron 12 facturas. ");
        while (message.size() < state.range(0))
            message += line;
        // The loop stops at or past the wanted size; cutting makes the length exact, even if the
        // last sentence is broken off.
        message.truncate(state.range(0));
    }
    for (auto _ : state) {
        // The request is put together inside the loop, so its new registry and the reading of the
        // rates count towards the measured time.
        AutonomousAgent::Request request;
        request.actualUserMessage = message;
        request.context = &b.context;
        request.report = &report;
        request.registry = std::make_shared<SessionEntityRegistry>();
        request.cashAccountName = QStringLiteral("Cartera");
        request.todayString = QStringLiteral("2026-06-15");
        request.rates = services->exchangeRates().rates();
        benchmark::DoNotOptimize(AutonomousAgent::run(request));
    }
}
BENCHMARK(BM_AgentRunHeavyUser)->Arg(0)->Arg(1)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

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
