/*
 * Times building the chat rows of a conversation whose 40 replies carry encoded proposals. The
 * set-up fills a temporary store with the heavy records, then adds the replies, with their
 * proposals encoded into the message text before timing starts. The timed loop makes a row builder
 * over that store and asks it for the row of each reply, so the reported time covers all 40 and
 * not one.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "Assistant/FastActions/FinanceAIParser.h"
#include "HeavyStore.h"
#include "Language/ExchangeRateService.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppSettings.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Views/Assistant/ChatRowBuilder.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's store with a conversation of 40 replies, each holding a proposal block of
// three movements, an account, a category, an objective and a budget named like stored records.
struct ProposalBlocksBench {
    ProposalBlocksBench()
    {
        ServicesLookup::hand(owner, rates);
        qputenv("COFRELO_HOME", dir.path().toUtf8());
        PreferenceSuite::resetShared();
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            { QStringLiteral("bench"), dir.path() + QStringLiteral("/Bench.sqlite"), true });
        ModelContext& context = container->mainContext();
        store = std::make_unique<bench::HeavyStore>(&context);
        auto* session = context.insert(new AIChatSession(QStringLiteral("Bench")));
        for (int i = 0; i < 40; ++i) {
            FinanceAIParser::DecodedProposals p;
            for (int k = 0; k < 3; ++k) {
                // For i = 7 and k = 2 this gives "Comida 7-2", amount 109, a transfer from "cuenta
                // 9" to "Cuenta 10" dated 2026-06-12. The account numbers wrap at 30, so with i =
                // 29 and k = 0 the destination is "Cuenta 0".
                AIProposedTransaction t;
                t.title = QStringLiteral("Comida %1-%2").arg(i).arg(k);
                t.amount = 100 + i + k;
                t.type = k == 2 ? QStringLiteral("Transferencia") : QStringLiteral("Gasto");
                // Written in lower case here, while the destination and the proposed account start
                // with a capital, so the names come in both spellings.
                t.accountName = QStringLiteral("cuenta %1").arg((i + k) % 30);
                t.destinationAccountName = QStringLiteral("Cuenta %1").arg((i + k + 1) % 30);
                t.categoryName = QStringLiteral("categoría %1").arg(i % 40);
                t.date = QStringLiteral("2026-06-%1").arg(10 + k);
                t.isFixed = k == 1;
                p.transactions.append(t);
            }
            AIProposedAccount a;
            // Replies 30 to 39 propose the names "Cuenta 0" to "Cuenta 9" again.
            a.name = QStringLiteral("Cuenta %1").arg(i % 30);
            a.type = QStringLiteral("Tarjeta de Crédito");
            p.accounts.append(a);
            AIProposedCategory c;
            c.name = QStringLiteral("Categoría %1").arg(i);
            p.categories.append(c);
            p.goals.append(AIProposedGoal(QStringLiteral("Meta %1").arg(i), 5000, std::nullopt, QStringLiteral("2026-12-31"),
                std::nullopt, std::nullopt, std::nullopt));
            AIProposedBudget b;
            b.categoryName = QStringLiteral("Categoría %1").arg(i);
            b.monthlyLimit = 2500;
            p.budgets.append(b);
            auto* m = context.insert(new AIChatMessage(QStringLiteral("Te propongo:\n\n") + FinanceAIParser::encodeProposalBlock(p), false));
            m->session = session;
            replies.append(m);
        }
        // One save covers the session and all the messages; the events queued by then are run
        // next, outside the timed loop.
        context.save();
        QCoreApplication::processEvents();
    }
    // Declared first and so destroyed last: QTemporaryDir deletes its directory on destruction, by
    // which time the container with the store file in it is gone.
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<bench::HeavyStore> store;
    // Plain pointers to messages inserted in the context; the list does not delete them.
    QList<AIChatMessage*> replies;
    // The screen the rows are built for, with the rates its cards convert at.
    AppSettings settings;
    // Built from settings, which must stay declared above it, as members are initialised in order
    // of declaration.
    const ExchangeRateService rates { settings };
    QObject owner;
};

// Opening the conversation: every reply's row, each block's view-model and its cards' matches
// against the heavy user's accounts, categories, budgets and objectives (target: under 16 ms).
void BM_OpenConversationWithProposalBlocks(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles the
    // iteration count; the store is filled only once.
    static ProposalBlocksBench b;
    for (auto _ : state) {
        // A new builder for each pass, so no row kept by an earlier builder can shorten the work;
        // making and destroying it is part of the time.
        ChatRowBuilder rows(&b.container->mainContext(), &b.owner);
        for (AIChatMessage* m : b.replies)
            benchmark::DoNotOptimize(rows.rowFor(*m, { QStringLiteral("#34C759"), b.settings.baseCurrencyCode() }));
    }
    state.counters["blocks"] = double(b.replies.size());
}
BENCHMARK(BM_OpenConversationWithProposalBlocks)->Unit(benchmark::kMillisecond);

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
