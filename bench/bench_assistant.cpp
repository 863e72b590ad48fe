#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "HeavyStore.h"
#include "Managers/AIContextData.h"
#include "Managers/FinanceAIService.h"
#include "Managers/SessionEntityRegistry.h"
#include "Models/TransactionCategory.h"

namespace {

// The heavy user's records copied into the assistant's context, as a request carries them.
struct AssistantBench {
    AssistantBench()
    {
        for (FinanceAccount* a : store.accounts) {
            AIAccountDTO dto;
            dto.id = a->id;
            dto.name = a->name;
            dto.type = a->type().rawValue();
            dto.balance = a->initialBalance;
            context.accounts.append(dto);
        }
        for (FinanceTransaction* t : store.transactions) {
            AITransactionDTO dto;
            dto.id = t->id;
            dto.title = t->title;
            dto.amount = t->totalAmount;
            dto.type = t->type().rawValue();
            dto.categoryName = t->category ? std::optional<QString>(t->category->name) : std::nullopt;
            dto.accountName = t->account ? std::optional<QString>(t->account->name) : std::nullopt;
            dto.date = t->date;
            dto.isFixed = t->isFixed;
            dto.isActiveRecurring = t->isFixed;
            dto.recurrenceFrequency = t->recurrenceFrequencyRaw;
            context.transactions.append(dto);
        }
        for (int i = 0; i < 40; ++i)
            context.budgets.append({ QStringLiteral("Categoría %1").arg(i), 2000, 100.0 * i });
        for (int i = 0; i < 10; ++i)
            context.objectives.append({ QUuid::createUuid(), QStringLiteral("Meta %1").arg(i), 10000, 1000.0 * i, std::nullopt });
    }
    bench::HeavyStore store;
    AIContextData context;
};

// The whole rich context for a question whose words match part of the history.
void BM_RichContextHeavyUser(benchmark::State& state)
{
    static AssistantBench b;
    for (auto _ : state) {
        SessionEntityRegistry registry;
        benchmark::DoNotOptimize(FinanceAIService::buildGeminiRichContext(
            QStringLiteral("¿Cuánto gasté en la serie 12 y en la cuenta 3 este año?"), &b.context, nullptr, registry,
            QStringLiteral("2026-06-15")));
    }
    state.counters["movements"] = double(b.context.transactions.size());
}
BENCHMARK(BM_RichContextHeavyUser)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
