// The store at scale on a generated data set (see scripts/bench-ledger):
//   restore  read the backup file and write it into a fresh store, as the app restores one
//            (FinanceBackupManager::replaceAllFromFile: the records checked, the store replaced)
//   launch   open the store, fetch every account and movement, compute every balance
//   select   a plain SELECT of the same rows through SQLite (the floor of a launch)
//   floor    SQLite alone writing a restored store's rows again from memory into a fresh file,
//            with the same tables, indexes, pragmas and transactions (the floor of a restore)
// and, on synthetic movements, the cost of saving one change (the first after a load, and the
// ones after it) and the cost per saved row.
//
// COFRELO_BENCH_DATA names the data set's folder (backup.json, expected_balances.json).
// COFRELO_BENCH_MILLION=1 adds a million movements to the save benchmarks (slow, ~2 GB).
// `bench_scale --path restore|launch|load|select --data DIR --store FILE` runs one path once and
// prints its time, for side-by-side runs under /usr/bin/time; `--path floor --from STORE --store
// FILE` also prints the processor time of SQLite's part alone (floor_cpu_s), and the restore that
// of the restore alone (restore_cpu_s), without the process's start and end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "BenchBrief.h"
#include "BenchTexts.h"
#include "Engine/FinanceManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/SqliteFile.h"
#include "Platform/Text.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/SyncPayload.h"
#include "Sync/SyncPayloadStore.h"

namespace {

std::unique_ptr<ModelContainer> openStore(const QString& path)
{
    ModelConfiguration config;
    config.filePath = path;
    return ModelContainer::open(FinanceContainerProvider::schema(), config);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// MARK: The three paths

// Returns the number of movements written, or -1.
qsizetype restore(const QString& dataDir, const QString& storePath)
{
    QFile::remove(storePath);
    QFile::remove(storePath + QStringLiteral("-wal"));
    QFile::remove(storePath + QStringLiteral("-shm"));
    auto container = openStore(storePath);
    if (!container)
        return -1;
    // The app's road: records are checked and built as the file is read, then saved once.
    SyncPayloadStore::RestoreCounts counts;
    QString error;
    if (!FinanceBackupManager::replaceAllFromFile(dataDir + QStringLiteral("/backup.json"), container->mainContext(), &error, &counts)) {
        std::fprintf(stderr, "restore failed: %s\n", qPrintable(error));
        return -1;
    }
    return counts.transactions;
}

struct Launch {
    AccountList accounts;
    QList<double> balances;
    qsizetype movements = 0;
};

Launch launch(ModelContainer& container, Date upTo)
{
    ModelContext& context = container.mainContext();
    Launch out;
    out.accounts = context.fetch<FinanceAccount>();
    const TransactionList movements = context.fetch<FinanceTransaction>();
    out.movements = movements.size();
    out.balances = FinanceBalances::balances(out.accounts, movements, upTo);
    return out;
}

qsizetype plainSelect(const QString& storePath)
{
    SQLite::Database db(storePath.toStdString(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.getHandle(), "SELECT * FROM FinanceTransaction", -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    const int columns = sqlite3_column_count(statement);
    qsizetype rows = 0;
    double sum = 0;
    // Each value read as it is stored (asking a number for its bytes would format it as text).
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                sum += double(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                sum += sqlite3_column_double(statement, i);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB:
                sum += sqlite3_column_bytes(statement, i);
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(sum);
    return rows;
}

struct Expected {
    Date upTo;
    QHash<QString, qint64> cents;
};

Expected readExpected(const QString& dataDir)
{
    const auto doc = nlohmann::json::parse(readFile(dataDir + QStringLiteral("/expected_balances.json")).toStdString(), nullptr, false);
    Expected out;
    if (doc.is_discarded())
        return out;
    out.upTo = Date(doc.at("lastMovementDate").at("referenceSeconds").get<double>() + 1);
    for (const auto& a : doc.at("accounts"))
        out.cents.insert(QString::fromStdString(a.at("id").get<std::string>()), a.at("balanceCents").get<qint64>());
    return out;
}

// Every balance equal to the expected one, to the cent.
QString checkBalances(const Launch& result, const Expected& expected)
{
    if (result.accounts.size() != expected.cents.size())
        return QStringLiteral("%1 accounts, expected %2").arg(result.accounts.size()).arg(expected.cents.size());
    for (qsizetype i = 0; i < result.accounts.size(); ++i) {
        const QString id = Text::uuidString(result.accounts[i]->id);
        const qint64 got = std::llround(result.balances[i] * 100);
        if (!expected.cents.contains(id) || expected.cents.value(id) != got)
            return QStringLiteral("%1: %2 cents, expected %3").arg(result.accounts[i]->name).arg(got).arg(expected.cents.value(id));
    }
    return {};
}

QString dataDir()
{
    return qEnvironmentVariable("COFRELO_BENCH_DATA");
}

// A store restored once from the data set, shared by the benchmarks of one run.
const QString& restoredStore()
{
    static QTemporaryDir dir;
    static QString path = [] {
        const QString file = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
        return restore(dataDir(), file) >= 0 ? file : QString();
    }();
    return path;
}

// Time per item of one iteration, in seconds: printed with its unit prefix ("u" for microseconds).
benchmark::Counter timePerItem(qsizetype count)
{
    return benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

bool needData(benchmark::State& state)
{
    if (dataDir().isEmpty()) {
        state.SkipWithError("set COFRELO_BENCH_DATA to a generated data set (scripts/bench-ledger)");
        return false;
    }
    return true;
}

// MARK: The floor of a restore

// One table's rows as SQLite hands them out, kept in memory to be written again.
struct TableRows {
    std::string name;
    std::string create;
    std::vector<std::string> columns;
    // The column that is the row key, or -1; its values are 1, 2, ... in order when `appended`.
    int keyColumn = -1;
    bool appended = true;
    size_t rows = 0;
    // Row after row, `columns.size()` values each; texts point into `texts`.
    struct Value {
        int type;
        int length;
        union {
            sqlite3_int64 integer;
            double real;
            size_t offset;
        };
    };
    std::vector<Value> values;
    std::string texts;
};

struct StoreImage {
    int userVersion = 0;
    std::vector<TableRows> tables;
    std::vector<std::string> indexes;
};

std::string quotedName(const std::string& name)
{
    std::string out = "\"";
    for (const char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

// Every table, its rows and the indexes of a store file, in the order the file lists them.
std::optional<StoreImage> readStoreImage(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
    StoreImage image;
    image.userVersion = db.execAndGet("PRAGMA user_version").getInt();
    SQLite::Statement master(db, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
    while (master.executeStep()) {
        const std::string type = master.getColumn(0).getString();
        if (type == "table") {
            TableRows table;
            table.name = master.getColumn(1).getString();
            table.create = master.getColumn(2).getString();
            image.tables.push_back(std::move(table));
        } else if (type == "index") {
            image.indexes.push_back(master.getColumn(2).getString());
        }
    }
    for (TableRows& table : image.tables) {
        SQLite::Statement info(db, "PRAGMA table_info(" + quotedName(table.name) + ")");
        while (info.executeStep()) {
            if (info.getColumn(5).getInt() == 1 && info.getColumn(2).getString() == "INTEGER")
                table.keyColumn = int(table.columns.size());
            table.columns.push_back(info.getColumn(1).getString());
        }
        std::string list;
        for (const std::string& column : table.columns)
            list += (list.empty() ? "" : ", ") + quotedName(column);
        sqlite3_stmt* select = nullptr;
        const std::string sql = "SELECT " + list + " FROM " + quotedName(table.name) + " ORDER BY rowid";
        if (sqlite3_prepare_v2(db.getHandle(), sql.c_str(), -1, &select, nullptr) != SQLITE_OK)
            return std::nullopt;
        const int columns = int(table.columns.size());
        table.values.reserve(size_t(db.execAndGet("SELECT COUNT(*) FROM " + quotedName(table.name)).getInt64()) * size_t(columns));
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++table.rows;
            for (int i = 0; i < columns; ++i) {
                TableRows::Value v { sqlite3_column_type(select, i), 0, { 0 } };
                if (v.type == SQLITE_INTEGER) {
                    v.integer = sqlite3_column_int64(select, i);
                    if (i == table.keyColumn && v.integer != sqlite3_int64(table.rows))
                        table.appended = false;
                } else if (v.type == SQLITE_FLOAT) {
                    v.real = sqlite3_column_double(select, i);
                } else if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, i));
                    v.length = sqlite3_column_bytes(select, i);
                    v.offset = table.texts.size();
                    table.texts.append(bytes ? bytes : "", size_t(v.length));
                }
                table.values.push_back(v);
            }
        }
        sqlite3_finalize(select);
    }
    return image;
}

void stepToEnd(sqlite3_stmt* statement)
{
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    if (sqlite3_reset(statement) != SQLITE_OK)
        throw SQLite::Exception(sqlite3_db_handle(statement), sqlite3_errcode(sqlite3_db_handle(statement)));
}

// Binds `count` rows from row `first` on to parameters from 1 on; a row key of appended rows is NULL.
void bindRows(sqlite3_stmt* statement, const TableRows& table, size_t first, size_t count)
{
    const size_t columns = table.columns.size();
    int index = 1;
    for (size_t r = first; r < first + count; ++r) {
        for (size_t c = 0; c < columns; ++c, ++index) {
            const TableRows::Value& v = table.values[r * columns + c];
            if (int(c) == table.keyColumn && table.appended)
                sqlite3_bind_null(statement, index);
            else if (v.type == SQLITE_INTEGER)
                sqlite3_bind_int64(statement, index, v.integer);
            else if (v.type == SQLITE_FLOAT)
                sqlite3_bind_double(statement, index, v.real);
            else if (v.type == SQLITE_TEXT)
                sqlite3_bind_text(statement, index, table.texts.data() + v.offset, v.length, SQLITE_STATIC);
            else if (v.type == SQLITE_BLOB)
                sqlite3_bind_blob(statement, index, table.texts.data() + v.offset, v.length, SQLITE_STATIC);
            else
                sqlite3_bind_null(statement, index);
        }
    }
}

// The statement that inserts `rows` rows of the table, as the store's bulk insert shapes it.
sqlite3_stmt* insertStatement(sqlite3* db, const TableRows& table, size_t rows)
{
    std::string list;
    std::string marks;
    for (const std::string& column : table.columns) {
        list += (list.empty() ? "" : ", ") + quotedName(column);
        marks += marks.empty() ? "?" : ", ?";
    }
    std::string sql = "INSERT OR ROLLBACK INTO " + quotedName(table.name) + " (" + list + ") VALUES ";
    for (size_t i = 0; i < rows; ++i)
        sql += (i ? ", (" : "(") + marks + ")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        throw SQLite::Exception(db, sqlite3_errcode(db));
    return statement;
}

// Writes the image into a fresh file as a restore does: the tables made in one transaction,
// then every row, 32 to a statement, and the indexes built after them in a second one, with
// the connection's pragmas; the log is folded back at the close. Returns the rows written.
// Out of line, so that a profiler can count its instructions alone.
__attribute__((noinline)) size_t writeStoreImage(const StoreImage& image, const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    size_t written = 0;
    {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX, 5000);
        db.exec("PRAGMA journal_mode=WAL");
        db.exec("PRAGMA synchronous=NORMAL");
        db.exec("PRAGMA mmap_size=0");
        // The page cache the store's save asks for: room to sort the ids of a large table,
        // and a typical row's room for each row of a small one.
        qint64 cacheBytes = 0;
        for (const TableRows& table : image.tables)
            cacheBytes += qint64(table.rows) * (table.rows >= 512 ? 64 : 400);
        db.exec("PRAGMA cache_size=-" + std::to_string(std::clamp<qint64>(cacheBytes / 1024 * 5 / 4, 2 * 1024, 512 * 1024)));
        db.exec("BEGIN IMMEDIATE");
        for (const TableRows& table : image.tables)
            db.exec(table.create);
        db.exec("PRAGMA user_version = " + std::to_string(image.userVersion));
        db.exec("COMMIT");
        db.exec("BEGIN IMMEDIATE");
        constexpr size_t batchRows = 32;
        for (const TableRows& table : image.tables) {
            size_t i = 0;
            if (table.rows >= batchRows) {
                sqlite3_stmt* batch = insertStatement(db.getHandle(), table, batchRows);
                for (; table.rows - i >= batchRows; i += batchRows) {
                    bindRows(batch, table, i, batchRows);
                    stepToEnd(batch);
                }
                sqlite3_finalize(batch);
            }
            if (i < table.rows) {
                sqlite3_stmt* single = insertStatement(db.getHandle(), table, 1);
                for (; i < table.rows; ++i) {
                    bindRows(single, table, i, 1);
                    stepToEnd(single);
                }
                sqlite3_finalize(single);
            }
            written += table.rows;
        }
        for (const std::string& index : image.indexes)
            db.exec(index);
        db.exec("COMMIT");
    }
    return written;
}

double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The process's user and system seconds and minor page faults so far.
struct Usage {
    double user = 0;
    double system = 0;
    long faults = 0;
    static Usage now()
    {
        rusage u {};
        getrusage(RUSAGE_SELF, &u);
        return { double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) / 1e6, double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6,
            u.ru_minflt };
    }
    // "user_s=... sys_s=... faults=..." of the span since `before`.
    void printSince(const Usage& before) const
    {
        std::printf(" user_s=%.6f sys_s=%.6f faults=%ld", user - before.user, system - before.system, faults - before.faults);
    }
};

// MARK: Benchmarks on the data set

void BM_Restore(benchmark::State& state)
{
    if (!needData(state))
        return;
    QTemporaryDir dir;
    qsizetype movements = 0;
    for (auto _ : state) {
        movements = restore(dataDir(), dir.filePath(QStringLiteral("Cofrelo.sqlite")));
        if (movements < 0)
            state.SkipWithError("restore failed");
    }
    state.counters["per_movement"] = timePerItem(movements);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

void BM_Launch(benchmark::State& state)
{
    if (!needData(state) || restoredStore().isEmpty())
        return;
    const Expected expected = readExpected(dataDir());
    qsizetype movements = 0;
    for (auto _ : state) {
        auto container = openStore(restoredStore());
        const Launch result = launch(*container, expected.upTo);
        movements = result.movements;
        state.PauseTiming();
        if (const QString problem = checkBalances(result, expected); !problem.isEmpty())
            state.SkipWithError(problem.toStdString().c_str());
        container.reset();
        state.ResumeTiming();
    }
    state.counters["per_movement"] = timePerItem(movements);
}
BENCHMARK(BM_Launch)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

void BM_PlainSelect(benchmark::State& state)
{
    if (!needData(state) || restoredStore().isEmpty())
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(plainSelect(restoredStore()));
}
BENCHMARK(BM_PlainSelect)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// MARK: Saving, on synthetic movements

void insertMovements(ModelContext& context, qsizetype count)
{
    auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    auto* category = context.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    for (qsizetype i = 0; i < count; ++i) {
        auto* tx = new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 10.0 + double(i % 1000), Date(700000000.0 + double(i) * 600.0),
            TransactionType::expense, category, account);
        tx->currencyCode = QStringLiteral("MXN");
    }
}

// A store in `dir` holding `count` saved movements; its path.
QString savedMovements(const QTemporaryDir& dir, qsizetype count)
{
    const QString path = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
    auto container = openStore(path);
    insertMovements(container->mainContext(), count);
    container->mainContext().save();
    return path;
}

// 10k and 100k movements; a million too with COFRELO_BENCH_MILLION=1.
void saveSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000);
    if (qEnvironmentVariableIntValue("COFRELO_BENCH_MILLION") > 0)
        b->Arg(1000000);
}

// Save of `count` new movements into a fresh store; the time per row should not grow with count.
void BM_SaveNewMovements(benchmark::State& state)
{
    const qsizetype count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto container = openStore(dir.filePath(QStringLiteral("Cofrelo.sqlite")));
        insertMovements(container->mainContext(), count);
        state.ResumeTiming();
        if (!container->mainContext().save())
            state.SkipWithError("save failed");
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
    state.counters["per_row"] = timePerItem(count);
}
BENCHMARK(BM_SaveNewMovements)->Apply(saveSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// One changed movement saved in a context holding `count` loaded movements (goal: under 2 ms).
void BM_SaveOneChange(benchmark::State& state)
{
    const qsizetype count = state.range(0);
    QTemporaryDir dir;
    const QString path = savedMovements(dir, count);
    auto container = openStore(path);
    ModelContext& context = container->mainContext();
    const auto movements = context.fetch<FinanceTransaction>();
    // The first save after the load is BM_FirstSaveAfterLoad's.
    movements.front()->totalAmount += 1;
    context.save();
    qsizetype i = 0;
    for (auto _ : state) {
        FinanceTransaction* tx = movements[i++ % movements.size()];
        tx->totalAmount += 1;
        if (!context.save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveOneChange)->Apply(saveSizes)->Unit(benchmark::kMillisecond);

// The first save after a launch: one changed movement among `count` just loaded (goal: under
// 5 ms at 100k). Its cost follows what was written, not what was loaded.
void BM_FirstSaveAfterLoad(benchmark::State& state)
{
    const qsizetype count = state.range(0);
    QTemporaryDir dir;
    const QString path = savedMovements(dir, count);
    for (auto _ : state) {
        state.PauseTiming();
        auto container = openStore(path);
        ModelContext& context = container->mainContext();
        const auto movements = context.fetch<FinanceTransaction>();
        movements[movements.size() / 2]->totalAmount += 1;
        state.ResumeTiming();
        if (!context.save())
            state.SkipWithError("save failed");
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSaveAfterLoad)->Apply(saveSizes)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// MARK: One path, once

int runPath(const QString& path, const QString& data, const QString& store, const QString& from)
{
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(); };
    if (path == QStringLiteral("restore")) {
        // Its processor time is also given over the restore alone, as the floor's is over its
        // writing: the process's start and end are no part of either.
        const Usage usageBefore = Usage::now();
        const double cpuBefore = processCpuSeconds();
        const qsizetype movements = restore(data, store);
        std::printf("restore_ms=%.1f restore_cpu_s=%.6f movements=%lld", elapsed(), processCpuSeconds() - cpuBefore,
            static_cast<long long>(movements));
        Usage::now().printSince(usageBefore);
        std::printf("\n");
        return movements < 0 ? 1 : 0;
    }
    if (path == QStringLiteral("launch")) {
        const Expected expected = readExpected(data);
        auto container = openStore(store);
        if (!container)
            return 1;
        const Launch result = launch(*container, expected.upTo);
        const double ms = elapsed();
        const QString problem = checkBalances(result, expected);
        std::printf("launch_ms=%.1f movements=%lld balances=%s\n", ms, static_cast<long long>(result.movements),
            problem.isEmpty() ? "ok" : qPrintable(problem));
        return problem.isEmpty() ? 0 : 1;
    }
    if (path == QStringLiteral("load")) {
        // Open and fetch only: the store's own memory per loaded movement.
        auto container = openStore(store);
        if (!container)
            return 1;
        const qsizetype movements = container->mainContext().fetch<FinanceTransaction>().size();
        std::printf("load_ms=%.1f movements=%lld\n", elapsed(), static_cast<long long>(movements));
        return 0;
    }
    if (path == QStringLiteral("floor")) {
        // Only the writing is SQLite's part: reading the rows into memory is timed apart.
        const std::optional<StoreImage> image = readStoreImage(from);
        if (!image)
            return 1;
        // The memory the reading freed goes back to the system: SQLite's writing then takes
        // fresh pages as the restore's does, not pages an earlier connection left warm.
        malloc_trim(0);
        const Usage usageBefore = Usage::now();
        const double cpuBefore = processCpuSeconds();
        const auto writing = std::chrono::steady_clock::now();
        const size_t rows = writeStoreImage(*image, store);
        std::printf("floor_ms=%.1f floor_cpu_s=%.6f rows=%zu", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - writing).count(),
            processCpuSeconds() - cpuBefore, rows);
        Usage::now().printSince(usageBefore);
        std::printf("\n");
        return 0;
    }
    if (path == QStringLiteral("select")) {
        const qsizetype rows = plainSelect(store);
        std::printf("select_ms=%.1f rows=%lld\n", elapsed(), static_cast<long long>(rows));
        return 0;
    }
    std::fprintf(stderr, "unknown path %s\n", qPrintable(path));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // One path, once: timed from process start like an app's first read of its store, so it
    // sets up nothing the store does not use (no application object, event loop or plugins).
    const auto option = [&](const char* name) {
        for (int i = 1; i + 1 < argc; ++i)
            if (std::strcmp(argv[i], name) == 0)
                return QString::fromLocal8Bit(argv[i + 1]);
        return QString();
    };
    // The library set up as every program of ours sets it up, the floor's connections too.
    configureSqliteLibrary();
    if (const QString path = option("--path"); !path.isEmpty())
        return runPath(path, option("--data"), option("--store"), option("--from"));
    QCoreApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
