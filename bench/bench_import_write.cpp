#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <vector>

#include "BenchBrief.h"
#include "BenchCrew.h"
#include "BenchTexts.h"
#include "HeavyStore.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Deduplication/DuplicateDetector.h"
#include "Services/Import/Inference/FormatAnalyzer.h"
#include "Services/Import/Parsing/FileDecoder.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Services/Import/Persistence/ImportRecordWriter.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Services/Import/Validation/ImportValidator.h"
#include "Views/Import/ImportMappingModel.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Import/ImportRunController.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// A brief run reads files a tenth as long: every row's road, sooner.
const int rowCount = bench::brief() ? 10000 : 100000;
// The large file's rows, for the plain road alone.
const int largeRowCount = bench::brief() ? 100000 : 1000000;
// Rows the writer stores in parts, with a last stretch for the save itself.
const int partedRowCount = int(ImportRecordWriter::partedRunMovements) + (bench::brief() ? 1000 : 37856);

std::unique_ptr<ModelContainer> openStore(const QString& path)
{
    ModelConfiguration config;
    config.filePath = path;
    return ModelContainer::open(FinanceContainerProvider::schema(), config);
}

// A plain export: ISO dates and signed amounts with a point; with `currencyAndAccount`, a
// currency and an account column.
QByteArray plainExport(int rows, bool currencyAndAccount)
{
    QByteArray text = currencyAndAccount ? "Fecha,Concepto,Monto,Moneda,Cuenta\n" : "Fecha,Concepto,Monto\n";
    text.reserve(qsizetype(rows) * 48);
    for (int i = 0; i < rows; ++i) {
        text += QStringLiteral("%1-%2-%3,Compra en tienda %4,%5%6.%7")
                    .arg(2021 + i % 5)
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .arg(QLatin1String(i % 3 == 0 ? "" : "-"))
                    .arg(10 + i % 900)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .toUtf8();
        if (currencyAndAccount)
            text += ",MXN,Cuenta " + QByteArray::number(i % 30);
        text += '\n';
    }
    return text;
}

// A heavy user's store file and bank exports of 100,000 movements, made once.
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
        plainFile = write(QStringLiteral("movimientos.csv"), plainExport(rowCount, true));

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
        bankStatement = write(QStringLiteral("estado.csv"), statement);

        // A card statement whose dates only the full date reader takes: a block of lines about
        // the card before the header, named months with unpadded days, and the grouped amounts
        // under a quoted title.
        QByteArray named = "Estado de cuenta,Tarjeta Oro\nTitular,Cliente de prueba\nPeriodo,Jan 2021 - Dec 2025\n\n"
                           "Fecha,Descripcion,Importe\n";
        named.reserve(rowCount * 48);
        static const char* const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
        for (int i = 0; i < rowCount; ++i) {
            named += QStringLiteral("%1 %2 %3,\"Pago en comercio %4, sucursal %5\",\"%6%7,%8.%9\"\n")
                         .arg(1 + i % 28)
                         .arg(QLatin1String(months[i % 12]))
                         .arg(2021 + i % 5)
                         .arg(i)
                         .arg(i % 97)
                         .arg(QLatin1String(i % 4 == 0 ? "" : "-"))
                         .arg(1 + i % 9)
                         .arg(i % 1000, 3, 10, QLatin1Char('0'))
                         .arg(i % 100, 2, 10, QLatin1Char('0'))
                         .toUtf8();
        }
        namedMonthStatement = write(QStringLiteral("tarjeta.csv"), named);
    }

    // A plain export of enough rows for the writer to store them in parts, made when asked for.
    const QString& partedFile()
    {
        if (parted.isEmpty())
            parted = write(QStringLiteral("partes.csv"), plainExport(partedRowCount, false));
        return parted;
    }

    // A plain export of a million rows, made only when a benchmark asks for it: without the
    // currency and account, so that it stays under the largest file the import takes.
    const QString& largeFile()
    {
        if (large.isEmpty())
            large = write(QStringLiteral("grande.csv"), plainExport(largeRowCount, false));
        return large;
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
    QString plainFile;
    QString bankStatement;
    QString namedMonthStatement;
    QString large;
    QString parted;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// A copy of the heavy store with its import writer, made outside the timed part.
struct StoreRun {
    explicit StoreRun(int iteration)
    {
        Fixture& f = fixture();
        // A name of its own for each run: a store is never copied over one this process held.
        static int runs = 0;
        path = f.dir.filePath(QStringLiteral("Run%1-%2.sqlite").arg(iteration).arg(runs++));
        QFile::copy(f.storePath, path);
        container = openStore(path);
        actor = std::make_unique<FinanceImportActor>(*container, rates, bench::importCrew());
    }
    ~StoreRun()
    {
        actor.reset();
        container.reset();
        QCoreApplication::processEvents();
        for (const QString& suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
            QFile::remove(path + suffix);
    }
    QString path;
    std::unique_ptr<ModelContainer> container;
    AppSettings settings;
    const ExchangeRateService rates { settings };
    std::unique_ptr<FinanceImportActor> actor;
};

// The movements the review list kept selected, in the pipeline's order.
QList<ImportedTransaction> selectedMovements(ImportPipeline::ProcessResult& processed)
{
    // The selected movements stay where they are in the pipeline's list, the others are
    // closed up.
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
    return selected;
}

// Runs `timed` once an iteration on a fresh copy of the heavy store, made and removed
// outside the timing.
template<class Timed>
void onStoreCopies(benchmark::State& state, Timed&& timed)
{
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<StoreRun>(iteration++);
        state.ResumeTiming();
        timed(*run);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

} // namespace

// The movements-only road end to end: read and validate the file while the stored hashes are
// fetched, mark duplicates against them, then write every selected movement into the heavy
// store in one commit.
static void importRows(benchmark::State& state, const QString& path, int rows)
{
    onStoreCopies(state, [&](StoreRun& run) {
        // The stored hashes are fetched on the writer's thread while the file is read.
        ImportPipeline::ProcessResult processed = ImportPipeline(bench::importCrew()).processAwaitingHashes(path, run.actor->fetchExistingHashes());
        const ImportWriteResult written = run.actor->importTransactions(selectedMovements(processed), ImportBatch {}).result();
        if (written.written != rows)
            state.SkipWithError("not every row was written");
    });
    state.SetItemsProcessed(state.iterations() * rows);
}

static void importIntoHeavyStore(benchmark::State& state, QString Fixture::*file)
{
    importRows(state, fixture().*file, rowCount);
}

// The movements-only road with ten times the rows.
static void importMillionIntoHeavyStore(benchmark::State& state)
{
    importRows(state, fixture().largeFile(), largeRowCount);
}

// The phases one at a time, each timed alone: decoding and analysing the file, validating
// its rows and marking duplicates, fetching the stored hashes, and writing the movements.
static void analyseFile(benchmark::State& state, QString Fixture::*file)
{
    const QString path = fixture().*file;
    for (auto _ : state) {
        const DecodedFile decoded = FileDecoder().decode(path);
        const FormatAnalyzer::DelimitedAnalysis analysis = FormatAnalyzer(bench::importCrew()).analyze(decoded.text);
        if (analysis.dataRows.size() != rowCount)
            state.SkipWithError("the file's rows were not all found");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

static void validateFile(benchmark::State& state, QString Fixture::*file)
{
    const QString path = fixture().*file;
    const FormatAnalyzer::DelimitedAnalysis analysis = FormatAnalyzer(bench::importCrew()).analyze(FileDecoder().decode(path).text);
    QSet<QString> stored;
    {
        StoreRun run(0);
        stored = run.actor->fetchExistingHashes().result();
    }
    for (auto _ : state) {
        ImportValidator::Result validated = ImportValidator(bench::importCrew()).validate(analysis.dataRows, analysis.columns, analysis.config, 1);
        const QList<ImportTransactionReviewState> states = DuplicateDetector(bench::importCrew()).detectDuplicates(validated.transactions, stored);
        if (states.size() != rowCount)
            state.SkipWithError("not every row was read");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

// The whole reading half of the import: the file to the movements the writer is given.
static void readRows(benchmark::State& state, const QString& path, int rows)
{
    QSet<QString> stored;
    {
        StoreRun run(0);
        stored = run.actor->fetchExistingHashes().result();
    }
    for (auto _ : state) {
        ImportPipeline::ProcessResult processed = ImportPipeline(bench::importCrew()).process(path, stored);
        if (selectedMovements(processed).size() != rows)
            state.SkipWithError("not every row was read");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

static void readFile(benchmark::State& state, QString Fixture::*file)
{
    readRows(state, fixture().*file, rowCount);
}

static void readMillion(benchmark::State& state)
{
    readRows(state, fixture().largeFile(), largeRowCount);
}

static void fetchStoredHashes(benchmark::State& state)
{
    onStoreCopies(state, [](StoreRun& run) { benchmark::DoNotOptimize(run.actor->fetchExistingHashes().result()); });
}

// The writing half alone: the file's movements, read outside the timing, into the heavy store.
static void writeRows(benchmark::State& state, const QString& path, int rows)
{
    QList<ImportedTransaction> selected;
    {
        ImportPipeline::ProcessResult processed = ImportPipeline(bench::importCrew()).process(path, {});
        selected = selectedMovements(processed);
    }
    onStoreCopies(state, [&](StoreRun& run) {
        const ImportWriteResult written = run.actor->importTransactions(selected, ImportBatch {}).result();
        if (written.written != rows)
            state.SkipWithError("not every row was written");
    });
    state.SetItemsProcessed(state.iterations() * rows);
}

static void writeIntoHeavyStore(benchmark::State& state, QString Fixture::*file)
{
    writeRows(state, fixture().*file, rowCount);
}

static void writeMillion(benchmark::State& state)
{
    writeRows(state, fixture().largeFile(), largeRowCount);
}

// The main thread's processor time once an import written in parts has committed, until the
// app's main context, which holds the store as it does from launch, lists every row: what a
// person waits for after a large import. The import itself runs untimed on its thread; the
// main thread serves the notices of its save only afterwards. "processSeconds" is the whole
// process's processor time from the import's start to the rows listed, every thread's.
static void screensAfterPartedImport(benchmark::State& state)
{
    const auto seconds = [](clockid_t clock) {
        timespec t {};
        clock_gettime(clock, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    };
    double processSeconds = 0;
    QList<ImportedTransaction> selected;
    {
        ImportPipeline::ProcessResult processed = ImportPipeline(bench::importCrew()).process(fixture().partedFile(), {});
        selected = selectedMovements(processed);
    }
    int iteration = 0;
    for (auto _ : state) {
        StoreRun run(iteration++);
        ModelContext& main = run.container->mainContext();
        const qsizetype expected = main.fetchCount<FinanceTransaction>() + partedRowCount;
        const double processStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
        const ImportWriteResult written = run.actor->importTransactions(selected, ImportBatch {}).result();
        if (written.written != partedRowCount)
            state.SkipWithError("not every row was written");
        const double start = seconds(CLOCK_THREAD_CPUTIME_ID);
        while (main.fetchCount<FinanceTransaction>() < expected)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(seconds(CLOCK_THREAD_CPUTIME_ID) - start);
        processSeconds += seconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    }
    state.SetItemsProcessed(state.iterations() * partedRowCount);
    state.counters["processSeconds"] = benchmark::Counter(processSeconds, benchmark::Counter::kAvgIterations);
}

// The screens' roads, driven through their own view-models with the event loop running: the
// writer answers them from its thread. The app's main context holds the store, as it does from
// launch, so that it takes in what the import saved as the app does. With `fromTap` only the
// part after "Importar" is timed (the tap to the success message); without it, from the file.
template<class Done>
void runEventsUntil(Done&& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The person looks at the review before tapping "Importar": what the screen does meanwhile is
// not timed.
void lookAtReview(benchmark::State& state)
{
    state.PauseTiming();
    QEventLoop looking;
    QTimer::singleShot(300, &looking, &QEventLoop::quit);
    looking.exec();
    state.ResumeTiming();
}

// Onboarding's "Importar CSV / Otra App": the file read as it reads it, its review, and the
// review's "Importar (N)" into the first stored account.
static void onboardingImport(benchmark::State& state, QString Fixture::*file, bool fromTap)
{
    const QString path = fixture().*file;
    onStoreCopies(state, [&](StoreRun& run) {
        if (fromTap)
            state.PauseTiming();
        {
            ImportPipeline::ProcessResult processed = ImportPipeline(bench::importCrew()).processAwaitingHashes(path, run.actor->fetchExistingHashes());
            processed.lookalikes = run.actor->fetchStoredLookalikes().result();
            ImportReviewViewModel review(processed, path, *run.container, run.settings, bench::importCrew());
            ServicesLookup::hand(review, run.rates);
            // As onboarding does: the actor that read the fingerprints writes the review.
            review.writeWith(std::move(run.actor));
            review.accountPicker()->setIndex(0);
            int written = -1;
            QObject::connect(&review, &ImportReviewViewModel::importSucceeded, [&written](int count) { written = count; });
            if (fromTap)
                state.ResumeTiming();
            lookAtReview(state);
            review.startImport();
            runEventsUntil([&] { return written >= 0 || review.showingErrorAlert(); });
            // The success shows: the review and the file's rows go after it, untimed.
            state.PauseTiming();
            if (written != rowCount)
                state.SkipWithError("not every row was written");
        }
        state.ResumeTiming();
    });
    state.SetItemsProcessed(state.iterations() * rowCount);
}

// Ajustes › Datos y Respaldo: the file analysed as the launcher does, its mapping as read, the
// run's review, and the review's "Importar (N)" into the first stored account, to the success
// alert.
static void settingsImport(benchmark::State& state, QString Fixture::*file, bool fromTap)
{
    const QString path = fixture().*file;
    onStoreCopies(state, [&](StoreRun& run) {
        if (fromTap)
            state.PauseTiming();
        {
            ImportMappingModel mapping(path, ImportPipeline(bench::importCrew()).analyzeFile(path));
            const UniversalAnalysisResult& analysis = mapping.analysis();
            mapping.accountPicker()->load(
                run.container->mainContext(), analysis.config.hasHeaderRow ? analysis.headers : QStringList {}, run.settings);
            mapping.accountPicker()->setIndex(0);
            ImportRunController controller(mapping, *run.container);
            ServicesLookup::hand(controller, run.rates);
            ServicesLookup::hand(controller, bench::importCrew());
            controller.startReview();
            runEventsUntil([&] { return controller.review() || controller.showingErrorAlert() || controller.showingSuccessAlert(); });
            if (fromTap)
                state.ResumeTiming();
            lookAtReview(state);
            controller.start();
            runEventsUntil([&] { return controller.showingSuccessAlert() || controller.showingErrorAlert(); });
            // The success alert shows: the screen and the file's records go after it, untimed.
            state.PauseTiming();
            if (controller.importedCount() != rowCount)
                state.SkipWithError("not every row was written");
        }
        state.ResumeTiming();
    });
    state.SetItemsProcessed(state.iterations() * rowCount);
}

// Each file on each benchmark. The CPU column is the whole process's: the pool's validation
// slices and the writer's thread count in it.
#define COFRELO_IMPORT_BENCHMARK(function, file) \
    BENCHMARK_CAPTURE(function, file, &Fixture::file)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseRealTime()->MeasureProcessCPUTime()

COFRELO_IMPORT_BENCHMARK(importIntoHeavyStore, plainFile);
COFRELO_IMPORT_BENCHMARK(importIntoHeavyStore, bankStatement);
COFRELO_IMPORT_BENCHMARK(importIntoHeavyStore, namedMonthStatement);
COFRELO_IMPORT_BENCHMARK(analyseFile, plainFile);
COFRELO_IMPORT_BENCHMARK(analyseFile, bankStatement);
COFRELO_IMPORT_BENCHMARK(analyseFile, namedMonthStatement);
COFRELO_IMPORT_BENCHMARK(validateFile, plainFile);
COFRELO_IMPORT_BENCHMARK(validateFile, bankStatement);
COFRELO_IMPORT_BENCHMARK(validateFile, namedMonthStatement);
COFRELO_IMPORT_BENCHMARK(readFile, plainFile);
COFRELO_IMPORT_BENCHMARK(readFile, bankStatement);
COFRELO_IMPORT_BENCHMARK(readFile, namedMonthStatement);
COFRELO_IMPORT_BENCHMARK(writeIntoHeavyStore, plainFile);
COFRELO_IMPORT_BENCHMARK(writeIntoHeavyStore, bankStatement);
#define COFRELO_SCREEN_BENCHMARK(function, file, name, fromTap) \
    BENCHMARK_CAPTURE(function, name, &Fixture::file, fromTap)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseRealTime()->MeasureProcessCPUTime()

COFRELO_SCREEN_BENCHMARK(onboardingImport, plainFile, plainFile, false);
COFRELO_SCREEN_BENCHMARK(onboardingImport, bankStatement, bankStatement, false);
COFRELO_SCREEN_BENCHMARK(onboardingImport, plainFile, plainFileFromTap, true);
COFRELO_SCREEN_BENCHMARK(onboardingImport, bankStatement, bankStatementFromTap, true);
COFRELO_SCREEN_BENCHMARK(settingsImport, plainFile, plainFile, false);
COFRELO_SCREEN_BENCHMARK(settingsImport, bankStatement, bankStatement, false);
COFRELO_SCREEN_BENCHMARK(settingsImport, plainFile, plainFileFromTap, true);
COFRELO_SCREEN_BENCHMARK(settingsImport, bankStatement, bankStatementFromTap, true);
BENCHMARK(readMillion)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(writeMillion)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(importMillionIntoHeavyStore)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime();
// Manual time: the main thread's processor time alone.
BENCHMARK(screensAfterPartedImport)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseManualTime();
BENCHMARK(fetchStoredHashes)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3))->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
