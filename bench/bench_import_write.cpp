#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "HeavyStore.h"
#include "Managers/EditorHooks.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Services/Import/Validation/ImportPipeline.h"

namespace {

constexpr int rowCount = 100000;

std::unique_ptr<ModelContainer> openStore(const QString& path)
{
    ModelConfiguration config;
    config.filePath = path;
    return ModelContainer::open(FinanceContainerProvider::schema(), config);
}

// A heavy user's store file and a bank export of 100,000 movements, made once.
struct Fixture {
    Fixture()
    {
        storePath = dir.filePath(QStringLiteral("Heavy.sqlite"));
        {
            auto container = openStore(storePath);
            bench::HeavyStore heavy(&container->mainContext());
            if (!container->mainContext().save())
                qFatal("could not save the heavy store");
        }
        QByteArray text = "Fecha,Concepto,Monto,Moneda,Cuenta\n";
        text.reserve(rowCount * 48);
        for (int i = 0; i < rowCount; ++i) {
            text += QStringLiteral("%1-%2-%3,Compra en tienda %4,%5%6.%7,MXN,Cuenta %8\n")
                        .arg(2021 + i % 5)
                        .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                        .arg(i)
                        .arg(QLatin1String(i % 3 == 0 ? "" : "-"))
                        .arg(10 + i % 900)
                        .arg(i % 100, 2, 10, QLatin1Char('0'))
                        .arg(i % 30)
                        .toUtf8();
        }
        csvPath = write(QStringLiteral("movimientos.csv"), text);

        // The same size as a bank statement: account lines before the header, a Cargo/Abono
        // pair, a reference number column, day-first dates and decimal commas.
        QByteArray statement = "Cuenta;0123456789\nPeriodo;01/01/2021 - 31/12/2025\n\nFecha;Concepto;Referencia;Cargo;Abono;Saldo\n";
        statement.reserve(rowCount * 64);
        for (int i = 0; i < rowCount; ++i) {
            const QString amount = QStringLiteral("%1,%2").arg(10 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'));
            statement += QStringLiteral("%1/%2/%3;Compra en tienda %4;%5;%6;%7;1.000,00\n")
                             .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                             .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(2021 + i % 5)
                             .arg(i)
                             .arg(4500000000LL + i)
                             .arg(i % 3 == 0 ? QString() : amount)
                             .arg(i % 3 == 0 ? amount : QString())
                             .toUtf8();
        }
        pairCsvPath = write(QStringLiteral("estado.csv"), statement);
    }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("could not write the file");
        return path;
    }

    QTemporaryDir dir;
    QString storePath;
    QString csvPath;
    QString pairCsvPath;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

} // namespace

// The movements-only road end to end: read and validate the file while the stored hashes are
// fetched, mark duplicates against them, then write every selected movement into the heavy
// store in one commit.
static void importIntoHeavyStore(benchmark::State& state, const QString& csvPath)
{
    Fixture& f = fixture();
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = f.dir.filePath(QStringLiteral("Run%1.sqlite").arg(iteration++));
        QFile::copy(f.storePath, path);
        auto container = openStore(path);
        auto actor = std::make_unique<FinanceImportActor>(*container);
        state.ResumeTiming();

        // The stored hashes are fetched on the writer's thread while the file is read.
        ImportPipeline::ProcessResult processed = ImportPipeline().processAwaitingHashes(csvPath, actor->fetchExistingHashes());
        // The review is done with: the selected movements stay where they are in the
        // pipeline's list, the others are closed up.
        std::vector<bool> keep;
        keep.reserve(size_t(processed.states.size()));
        for (const ImportTransactionReviewState& s : std::as_const(processed.states))
            keep.push_back(s.isSelected);
        processed.states.clear();
        QList<ImportedTransaction> selected = std::move(processed.result.transactions);
        qsizetype kept = 0;
        for (qsizetype i = 0; i < selected.size(); ++i) {
            if (!keep[size_t(i)])
                continue;
            if (kept != i)
                selected[kept] = std::move(selected[i]);
            ++kept;
        }
        selected.resize(kept);
        const ImportWriteResult written = actor->importTransactions(selected, ImportBatch {}).result();
        if (written.written != rowCount)
            state.SkipWithError("not every row was written");

        state.PauseTiming();
        actor.reset();
        container.reset();
        QCoreApplication::processEvents();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

static void BM_ImportFile100kIntoHeavyStore(benchmark::State& state)
{
    importIntoHeavyStore(state, fixture().csvPath);
}
BENCHMARK(BM_ImportFile100kIntoHeavyStore)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ImportBankStatement100kIntoHeavyStore(benchmark::State& state)
{
    importIntoHeavyStore(state, fixture().pairCsvPath);
}
BENCHMARK(BM_ImportBankStatement100kIntoHeavyStore)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    EditorHooks::setDataChangedHook([] {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
