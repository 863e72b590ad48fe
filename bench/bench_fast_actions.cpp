#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "Assistant/FastActions/FastActionParser.h"
#include "Assistant/MerchantCategoryEngine.h"
#include "HeavyStore.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Store/ModelContainer.h"

namespace {

// The heavy user's accounts, categories and budgets as the assistant's context copy holds them.
struct ParserInputs {
    ParserInputs()
    {
        const bench::HeavyStore& store = bench::heavyStore();
        for (FinanceAccount* a : store.accounts) {
            AIAccountDTO dto;
            dto.name = a->name;
            dto.type = a->typeRaw;
            accounts.append(dto);
        }
        for (TransactionCategory* c : store.categories)
            categories.append({ c->name, c->typeRaw });
        for (Budget* b : store.budgets)
            budgets.append({ b->category ? b->category->name : QStringLiteral("Desconocida"), b->monthlyLimit, 0 });
    }
    QList<AIAccountDTO> accounts;
    QList<AICategoryDTO> categories;
    QList<AIBudgetDTO> budgets;
};

// One command of each kind, and a question, parsed in turn.
void BM_TryParse(benchmark::State& state)
{
    static const ParserInputs inputs;
    const QStringList commands = { QStringLiteral("gasté 200 en uber con mi tarjeta de crédito"),
        QStringLiteral("compré una tele de 12000 a 12 meses sin intereses con Cuenta 12"),
        QStringLiteral("crea una tarjeta de crédito BBVA con límite de 50,000 corte 15 pago 5"),
        QStringLiteral("quiero comprar una laptop de 25,000 para fin de año"), QStringLiteral("tope mensual de 1200 en Categoría 7"),
        QStringLiteral("¿cuánto gasté este mes?") };
    qsizetype i = 0;
    for (auto _ : state) {
        const auto result = FastActionParser::tryParse(commands[i++ % commands.size()], inputs.accounts, inputs.categories, inputs.budgets,
            QStringLiteral("Cuenta 25"), QStringLiteral("2026-06-15"));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_TryParse)->Unit(benchmark::kMicrosecond);

// A pasted page of range(0) characters of orders, figures, days and account names, read as
// the home bar reads it: whether it asks, then the reader, then whether it sounds like an order.
void BM_TryParsePastedPage(benchmark::State& state)
{
    static const ParserInputs inputs;
    const QString line = QStringLiteral("Presupuesto mensual 3000 en comida; pagué 350 de luz con Cuenta 12 el 12 de junio, "
                                        "¿cuánto gasté? transferí 1,200.50 USD de Cuenta 3 a Cuenta 7 mañana. ");
    QString page;
    while (page.size() < state.range(0))
        page += line;
    page.truncate(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FastActionParser::readsAsQuestion(page, inputs.accounts));
        benchmark::DoNotOptimize(FastActionParser::tryParse(page, inputs.accounts, inputs.categories, inputs.budgets,
            QStringLiteral("Cuenta 25"), QStringLiteral("2026-06-15")));
        benchmark::DoNotOptimize(FastActionParser::soundsLikeAnOrder(page));
    }
}
BENCHMARK(BM_TryParsePastedPage)->Arg(500)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// The heavy user's records in a store file, with 200 purchases of one merchant waiting for
// their category.
struct RuleBench {
    RuleBench()
    {
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            { QStringLiteral("bench"), home.path() + QStringLiteral("/Bench.sqlite"), true });
        store = std::make_unique<bench::HeavyStore>(&container->mainContext());
        for (int i = 0; i < 200; ++i) {
            auto* t = container->mainContext().insert(
                new FinanceTransaction(QStringLiteral("OXXO %1").arg(i), 50, store->now, TransactionType::expense, nullptr, store->accounts[0]));
            t->needsCategoryReview = true;
        }
        container->mainContext().save();
    }
    QTemporaryDir home;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<bench::HeavyStore> store;
};

// Saving a rule: its lookup, the scan of the waiting expenses and the save. Every other round
// files the waiting purchases again, so both kinds of round are timed.
void BM_SaveRule(benchmark::State& state)
{
    static RuleBench b;
    ModelContext& context = b.container->mainContext();
    int round = 0;
    for (auto _ : state) {
        TransactionCategory* category = b.store->categories[size_t(round++ % 2)];
        const auto saved = MerchantCategoryEngine::saveRule(QStringLiteral("oxxo"), *category, context);
        if (!saved.saved)
            state.SkipWithError("the save failed");
        state.PauseTiming();
        if (round % 2 == 0) {
            for (FinanceTransaction* t : context.fetch<FinanceTransaction>())
                if (t->title.startsWith(QLatin1String("OXXO ")))
                    t->needsCategoryReview = true;
            context.save();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveRule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
