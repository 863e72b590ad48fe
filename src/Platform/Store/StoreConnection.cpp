#include "Platform/Store/StoreConnection.h"
#include "Platform/Store/SqliteFile.h"
#include "Platform/Store/SqlStatement.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>

#include <QStringEncoder>

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"
#include "Platform/Text.h"

namespace {

// One row counting the file's commits: every writer of the store adds one inside each write
// transaction of records, so a reader can tell whether the commits since it last looked were
// the ones it was told of. A file without it (written before it existed) is given it.
constexpr const char* commitsTable = "_StoreCommits";

QString quoted(const QString& identifier)
{
    QString out = identifier;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A constant for a DEFAULT clause; values come from the schema, never from outside input.
QString literal(const StoreValue& value)
{
    if (const auto* i = std::get_if<qint64>(&value))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d))
            return QStringLiteral("NULL");
        return Text::shortestDouble(*d);
    }
    if (const auto* s = std::get_if<QString>(&value)) {
        QString escaped = *s;
        escaped.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + escaped + QLatin1Char('\'');
    }
    return QStringLiteral("NULL");
}

struct ColumnSpec {
    QString name;
    QString type;
    StoreValue defaultValue;
};

std::vector<ColumnSpec> columnSpecs(const EntityDescriptor& entity)
{
    std::vector<ColumnSpec> specs;
    for (const auto& f : entity.fields)
        specs.push_back({ f.name, f.sqlType, f.defaultValue });
    for (const auto& l : entity.links) {
        specs.push_back({ l->name, QStringLiteral("TEXT"), {} });
        specs.push_back({ QStringLiteral("_%1_pk").arg(l->name), QStringLiteral("INTEGER"), {} });
    }
    return specs;
}

// Index name of an entity's `id` column.
QString idIndexName(const EntityDescriptor& entity)
{
    return quoted(entity.name + QStringLiteral("_id"));
}

// A full scan reads each page once: a small cache does, and its fresh memory costs more than
// reading a page again. Large saves let the cache grow (reserveCache).
constexpr qint64 minimumCacheKiB = 2 * 1024;
constexpr qint64 maximumCacheKiB = 512 * 1024;
// The cache of a read of whole tables: fresh pages for every page read cost more than reusing a few.
constexpr qint64 wholeReadCacheKiB = 256;
// Reads copy pages through a small cache rather than mapping the file: the same speed for a
// full scan with a lower peak of memory. Large saves let the cache grow (reserveCache).
constexpr qint64 mapBytes = 0;
// The size of a region of SQLite's shared memory, and of each copy of the header it opens with.
constexpr int sharedMemoryRegion = 32768;
constexpr std::size_t sharedHeaderBytes = 48;
// SQLite's own automatic checkpoint threshold, in pages of the write-ahead log.
constexpr int checkpointPages = 1000;
// A write transaction open longer than this looks at its side files again before it commits.
constexpr std::chrono::milliseconds recheckedTransaction { 1 };
// Set by failCommitsAfterLandingForTesting().
std::atomic<bool> commitsFailAfterLanding { false };
// Set by beforeHeldLogIsMovedForTesting() and afterEachCommitForTesting().
std::function<void()> beforeHeldLogIsMoved;
std::function<void()> afterEachCommit;
// From this many pages (16 MB of 4 KB pages) the checkpoint leaves the committing thread.
constexpr int backgroundCheckpointPages = 4096;
// The log is moved into the file once no connection of the process has committed for a
// moment, and at the latest this long after the first commit it lacks; one held back by a
// reader's older snapshot is tried again a while.
constexpr std::chrono::milliseconds idleCheckpointDelay { 200 };
constexpr std::chrono::milliseconds idleCheckpointLatest { 800 };
constexpr std::chrono::milliseconds idleCheckpointRetry { 250 };
constexpr int idleCheckpointAttempts = 40;
// Rows one insert statement writes in a bulk insert: the statement's own cost (its start,
// its end, finding the place of the first row) is paid once for them all.
constexpr int insertBatchRows = 32;
// From this many rows a bulk insert converts the texts that repeat down a column once.
constexpr size_t keptTextRows = 256;
// From this many rows a bulk insert into kept indexes makes the rows' values on a second
// thread, this many statements' worth at a time, while this thread writes those made before.
// Rows appended to a table indexed afterwards cost SQLite little: handing them over would
// cost more processor time than it saves.
constexpr size_t aheadRows = 4096;
constexpr size_t aheadChunkStatements = 32;
// A bulk insert after an index was dropped reads the schema's pages again after this many
// rows, which fill far fewer pages than the smallest cache holds.
constexpr size_t schemaReadRows = 1024;

// Every connection of the process, so that one that finds the side files replaced can close
// the others: while any of them stays open the process keeps mapping the former shared memory.
std::mutex connectionsMutex;
std::vector<StoreConnection*> openConnections;

// A commit of this process that the store file may lack yet: in the log of that salt, up to
// that frame.
struct UnfoldedCommit {
    QByteArray mainPath;
    std::array<unsigned char, 8> salt;
    quint32 frame = 0;
    quint64 number = 0;
    StoreLoss::Save save;
};
struct FoundLoss {
    QByteArray mainPath;
    quint64 number = 0;
    StoreLoss loss;
};
std::mutex lossMutex;
std::vector<UnfoldedCommit> unfoldedCommits;
quint64 lastUnfolded = 0;
std::vector<FoundLoss> foundLosses;
quint64 lastLoss = 0;

std::logic_error rowLacksValues()
{
    return std::logic_error("a row does not have as many values as its table has columns");
}

} // namespace

// MARK: Reading rows

StoreRowReader::StoreRowReader(sqlite3_stmt* statement, int columnCount)
    : m_statement(statement)
    , m_columnCount(columnCount)
    , m_values(std::make_unique<sqlite3_value*[]>(size_t(columnCount)))
    , m_intern(std::make_unique<TextIntern[]>(size_t(columnCount)))
{
}

StoreRowReader::StoreRowReader(const store::SqlStatement& statement, int columnCount)
    : StoreRowReader(statement.m_statement.get(), columnCount)
{
}

StoreRowReader::~StoreRowReader() = default;

void StoreRowReader::beginRow()
{
    if (m_columnCount == 0)
        return;
    // Each sqlite3_column_value() call costs about as much as reading the value. SQLite keeps
    // a row's values in the statement's result registers and each step fills the same ones
    // again: when the first and last values of this row sit where those of the last row did,
    // and those lay in one evenly spaced run, so does every value in between.
    const int last = m_columnCount - 1;
    if (m_registers && sqlite3_column_value(m_statement, 1) == m_values[0]
        && sqlite3_column_value(m_statement, last + 1) == m_values[size_t(last)])
        return;
    for (int i = 0; i < m_columnCount; ++i)
        m_values[size_t(i)] = sqlite3_column_value(m_statement, i + 1);
    const auto at = [this](int i) { return reinterpret_cast<std::uintptr_t>(m_values[size_t(i)]); };
    const std::uintptr_t stride = last > 0 ? at(1) - at(0) : 0;
    m_registers = last == 0 || (at(1) > at(0) && stride > 0);
    for (int i = 1; m_registers && i <= last; ++i)
        m_registers = at(i) == at(0) + std::uintptr_t(i) * stride;
}

qint64 StoreRowReader::key() const
{
    return sqlite3_column_int64(m_statement, 0);
}

QString StoreRowReader::text(int column) const
{
    const QByteArrayView utf8 = bytes(column);
    // Titles repeat too (the same shops, the same salary); a column stops sharing once it
    // has shown too many distinct texts to be worth the look-up.
    TextIntern& intern = m_intern[size_t(column)];
    if (intern.isFull())
        return QString::fromUtf8(utf8);
    return intern.text(utf8.data(), utf8.size());
}

QString StoreRowReader::text(int column, size_t& hash) const
{
    const QByteArrayView utf8 = bytes(column);
    TextIntern& intern = m_intern[size_t(column)];
    if (intern.isFull()) {
        QString string = QString::fromUtf8(utf8);
        hash = TextIntern::contentHash(string);
        return string;
    }
    return intern.text(utf8.data(), utf8.size(), hash);
}

StoreValue StoreRowReader::value(int column) const
{
    switch (kind(column)) {
    case Kind::integer:
        return integer(column);
    case Kind::real:
        return real(column);
    case Kind::text:
        return text(column);
    case Kind::null:
        break;
    }
    return std::monostate {};
}

// MARK: Connection

// A prepared statement kept for the life of the connection.
class StoreConnection::Prepared {
public:
    Prepared(sqlite3* db, const QString& sql) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
        if (rc != SQLITE_OK)
            throw SQLite::Exception(db, rc);
        m_boundCount = size_t(sqlite3_bind_parameter_count(m_statement)) + 1;
        m_bound = std::make_unique<Bound[]>(m_boundCount);
    }
    ~Prepared() { sqlite3_finalize(m_statement); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    sqlite3_stmt* handle() const { return m_statement; }
    void reset() { sqlite3_reset(m_statement); }
    void bind(int index, qint64 value) { bindInteger(index, value); }

    // Bindings outlive a reset: a parameter that already holds the value need not be bound
    // again. Texts are remembered only where they stay put (see TextCache), by their bytes'
    // place and the generation of the storage that holds them.
    enum class Held : quint8 { unknown, null, integer, real, text };
    // A parameter mostly holds the value already: binding it anew is out of line.
    Q_ALWAYS_INLINE void bindNull(int index)
    {
        if (size_t(index) < m_boundCount && m_bound[size_t(index)].held == Held::null)
            return;
        bindNewNull(index);
    }
    Q_ALWAYS_INLINE void bindInteger(int index, qint64 value)
    {
        if (holds(index, Held::integer, quint64(value)))
            return;
        bindNewInteger(index, value);
    }
    Q_ALWAYS_INLINE void bindReal(int index, double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        if (holds(index, Held::real, bits))
            return;
        check(sqlite3_bind_double(m_statement, index, value));
        note(index, Held::real, bits, 0);
    }
    // UTF-8 bytes that stay unchanged until the statement has run.
    Q_ALWAYS_INLINE void bindText(int index, const char* bytes, int length)
    {
        check(sqlite3_bind_text(m_statement, index, bytes, length, SQLITE_STATIC));
        note(index, Held::unknown, 0, 0);
    }
    // UTF-8 bytes that stay unchanged while `generation` is current.
    Q_ALWAYS_INLINE void bindKeptText(int index, const char* bytes, int length, quint32 generation)
    {
        const auto place = quint64(reinterpret_cast<std::uintptr_t>(bytes));
        if (holds(index, Held::text, place) && m_bound[size_t(index)].length == length
            && m_bound[size_t(index)].generation == generation)
            return;
        check(sqlite3_bind_text(m_statement, index, bytes, length, SQLITE_STATIC));
        note(index, Held::text, place, length, generation);
    }
    // True while a row is there; throws on failure.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        sqlite3_reset(m_statement);
        throw SQLite::Exception(m_db, rc);
    }
    void run()
    {
        while (step()) {
        }
        reset();
    }
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            throw SQLite::Exception(m_db, rc);
    }

private:
    Q_NEVER_INLINE void bindNewNull(int index)
    {
        check(sqlite3_bind_null(m_statement, index));
        note(index, Held::null, 0, 0);
    }
    Q_NEVER_INLINE void bindNewInteger(int index, qint64 value)
    {
        check(sqlite3_bind_int64(m_statement, index, value));
        note(index, Held::integer, quint64(value), 0);
    }
    struct Bound {
        quint64 bits = 0;
        int length = 0;
        quint32 generation = 0;
        Held held = Held::unknown;
    };
    // Out of range never holds anything: binding it fails as SQLite says.
    Q_ALWAYS_INLINE bool holds(int index, Held held, quint64 bits) const
    {
        if (size_t(index) >= m_boundCount)
            return false;
        const Bound& b = m_bound[size_t(index)];
        return b.held == held && b.bits == bits;
    }
    Q_ALWAYS_INLINE void note(int index, Held held, quint64 bits, int length, quint32 generation = 0)
    {
        Bound& b = m_bound[size_t(index)];
        b.held = held;
        b.bits = bits;
        b.length = length;
        b.generation = generation;
    }

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    std::unique_ptr<Bound[]> m_bound;
    size_t m_boundCount = 0;
};

// Texts bound to a statement, as UTF-8, in blocks that stay put until it has run.
class StoreConnection::TextArena {
public:
    void clear()
    {
        m_block = 0;
        m_used = 0;
    }
    // Room for `bytes` more; take() what was used of it.
    char* room(qsizetype bytes)
    {
        if (m_blocks.empty())
            m_blocks.emplace_back();
        if (m_blocks[m_block].size() - m_used < bytes) {
            if (m_used > 0) {
                ++m_block;
                m_used = 0;
            }
            if (m_block == m_blocks.size())
                m_blocks.emplace_back();
            QByteArray& block = m_blocks[m_block];
            if (block.size() < bytes)
                block.resize(std::max(bytes, blockBytes));
        }
        return m_blocks[m_block].data() + m_used;
    }
    void take(qsizetype bytes) { m_used += bytes; }

private:
    static constexpr qsizetype blockBytes = 64 * 1024;
    std::vector<QByteArray> m_blocks;
    size_t m_block = 0;
    qsizetype m_used = 0;
};

// The UTF-8 of texts that repeat down a column (types, currencies, the ids of a few accounts),
// made once in a bulk insert and kept in place until the next one begins, so that a parameter
// still bound to the same bytes is not bound again. A text is known by its data, which
// store::RowSink::heldText() promises stays as it is while the rows are written.
class StoreConnection::TextCache {
public:
    struct Kept {
        const char* bytes = nullptr;
        int length = 0;
    };
    // Forgets every text: bytes kept before are never bound again.
    void begin(int columns)
    {
        ++m_generation;
        m_bytes.clear();
        m_kept = 0;
        m_columns.assign(size_t(columns), Column {});
    }
    quint32 generation() const { return m_generation; }
    // The kept UTF-8 of `v` (not empty) in `column`, or null where that column's texts do
    // not repeat enough to be worth keeping.
    const Kept* find(int column, const QString& v, QStringEncoder& utf8)
    {
        if (size_t(column) >= m_columns.size())
            return nullptr;
        Column& c = m_columns[size_t(column)];
        if (c.off)
            return nullptr;
        ++c.lookups;
        const auto data = reinterpret_cast<std::uintptr_t>(v.constData());
        Slot& slot = c.entries[size_t((quint64(data) * 0x9E3779B97F4A7C15ull) >> (64 - slotBits))];
        if (slot.data == v.constData() && slot.size == v.size())
            return &slot.kept;
        if (++c.misses > minLookups / 2 && c.misses * 2 > c.lookups) {
            c.off = true;
            return nullptr;
        }
        const qsizetype most = v.size() * 3;
        if (most > maxTextBytes || m_kept + most > maxKeptBytes)
            return nullptr;
        char* const start = m_bytes.room(most);
        char* const end = utf8.appendToBuffer(start, v);
        m_bytes.take(end - start);
        m_kept += end - start;
        slot = { v.constData(), v.size(), { start, int(end - start) } };
        return &slot.kept;
    }

private:
    static constexpr int slotBits = 6;
    // A column that missed more than half of its look-ups, after this many, stops keeping.
    static constexpr int minLookups = 256;
    // Long texts rarely repeat; all kept texts stay within a few of the arena's blocks.
    static constexpr qsizetype maxTextBytes = 4 * 1024;
    static constexpr qsizetype maxKeptBytes = 256 * 1024;
    struct Slot {
        const QChar* data = nullptr;
        qsizetype size = 0;
        Kept kept;
    };
    struct Column {
        std::array<Slot, size_t(1) << slotBits> entries {};
        int lookups = 0;
        int misses = 0;
        bool off = false;
    };
    std::vector<Column> m_columns;
    TextArena m_bytes;
    qsizetype m_kept = 0;
    quint32 m_generation = 0;
};

// Binds one row's values to consecutive parameters from `first` on; with a cache, texts
// that repeat down a column are converted once. The target is a statement (Prepared) or the
// values of rows made ahead (MadeRows), which a statement takes afterwards.
template<class Target>
class StoreConnection::BinderTo final : public store::RowSink {
public:
    BinderTo(Target& target, int first, TextArena& texts, TextCache* cache = nullptr, BoundValues* bound = nullptr)
        : m_target(target)
        , m_first(first)
        , m_index(first)
        , m_texts(texts)
        , m_cache(cache)
        , m_places(bound ? bound->places() : nullptr)
        , m_placeCount(bound ? bound->columns() : 0)
    {
    }
    int next() const { return m_index; }

    void null() override
    {
        // Mostly a column that was NULL in the row before too.
        if (StoreValue* at = kept(); at && at->index() != 0)
            keepNull(*at);
        m_target.bindNull(m_index++);
    }
    void integer(qint64 v) override
    {
        if (StoreValue* at = kept())
            keepInteger(*at, v);
        m_target.bindInteger(m_index++, v);
    }
    void real(double v) override
    {
        if (StoreValue* at = kept())
            *at = v;
        m_target.bindReal(m_index++, v);
    }
    void text(const QString& v) override
    {
        if (StoreValue* at = kept())
            *at = v;
        bindUtf8(v);
    }
    void heldText(const QString& v) override
    {
        if (StoreValue* at = kept())
            *at = v;
        if (m_cache && !v.isEmpty()) {
            if (const TextCache::Kept* kept = m_cache->find(m_index - m_first, v, m_utf8)) {
                m_target.bindKeptText(m_index++, kept->bytes, kept->length, m_cache->generation());
                return;
            }
        }
        bindUtf8(v);
    }
    void uuid(const QUuid& v) override
    {
        if (StoreValue* at = kept())
            *at = store::Codec<QUuid>::encode(v);
        const int index = m_index++;
        char* const start = m_texts.room(36);
        Text::writeUuid(v, start);
        m_texts.take(36);
        m_target.bindText(index, start, 36);
    }

private:
    // Out of line, so that a column no keeper reads binds without saving registers.
    static Q_NEVER_INLINE void keepNull(StoreValue& at) { at.emplace<std::monostate>(); }
    static Q_NEVER_INLINE void keepInteger(StoreValue& at, qint64 v) { at = v; }
    // Where the value of the column being bound is kept, or null.
    StoreValue* kept() const
    {
        const auto column = size_t(m_index - m_first);
        return column < m_placeCount ? m_places[column] : nullptr;
    }
    // Texts go in as UTF-8, the file's encoding, so SQLite translates nothing.
    void bindUtf8(const QString& v)
    {
        const int index = m_index++;
        char* const start = m_texts.room(v.size() * 3);
        char* const end = m_utf8.appendToBuffer(start, v);
        m_texts.take(end - start);
        m_target.bindText(index, start, int(end - start));
    }

    Target& m_target;
    int m_first;
    int m_index;
    TextArena& m_texts;
    TextCache* m_cache;
    StoreValue* const* m_places;
    size_t m_placeCount;
    QStringEncoder m_utf8 { QStringEncoder::Utf8, QStringConverter::Flag::Stateless };
};

// Rows' values as a binder gives them, held until a statement is bound to them: texts are
// bytes that stay in place (in the chunk's arena or the bulk insert's cache) until then.
class StoreConnection::MadeRows {
public:
    void clear()
    {
        m_values.clear();
        texts.clear();
    }
    size_t size() const { return m_values.size(); }

    // As Prepared's, the parameter index aside: values follow one another.
    void bindNull(int) { m_values.push_back({ Kind::null, 0, 0, { 0 } }); }
    void bindInteger(int, qint64 v) { m_values.push_back({ Kind::integer, 0, 0, { v } }); }
    void bindReal(int, double v)
    {
        Value value { Kind::real, 0, 0, { 0 } };
        value.real = v;
        m_values.push_back(value);
    }
    void bindText(int, const char* bytes, int length) { pushText(Kind::text, bytes, length, 0); }
    void bindKeptText(int, const char* bytes, int length, quint32 generation) { pushText(Kind::keptText, bytes, length, generation); }

    // Binds `count` values from the `from`th on to the statement's parameters from `first` on.
    void bindTo(Prepared& statement, int first, size_t from, size_t count) const
    {
        for (size_t i = 0; i < count; ++i)
            bindOne(statement, first + int(i), m_values[from + i]);
    }
    // Notes which of the rows' `columns` values are not the same in every row held (a text
    // bound by its place alone, not kept, counts as changing), and keeps those values of each
    // row side by side: the thread that binds them reads them in order.
    void noteChangingColumns(size_t columns)
    {
        m_changing.clear();
        for (size_t c = 0; c < columns; ++c) {
            const Value& first = m_values[c];
            bool same = first.kind != Kind::text;
            for (size_t at = c + columns; same && at < m_values.size(); at += columns)
                same = sameValue(first, m_values[at]);
            if (!same)
                m_changing.push_back(c);
        }
        m_changed.clear();
        m_changed.reserve(m_changing.size() * (columns == 0 ? 0 : m_values.size() / columns));
        for (size_t from = 0; from + columns <= m_values.size() && columns > 0; from += columns)
            for (const size_t c : m_changing)
                m_changed.push_back(m_values[from + c]);
    }
    // The same as bindTo() for the `row`th row held, into parameters that hold the values of a
    // row held before it in the same places: only the changing columns.
    void bindChangingTo(Prepared& statement, int first, size_t row) const
    {
        const Value* values = m_changed.data() + row * m_changing.size();
        for (size_t i = 0; i < m_changing.size(); ++i) {
            if (values[i].kind == Kind::text)
                for (int at = 0; at < values[i].length; at += 64)
                    __builtin_prefetch(values[i].bytes + at);
            bindOne(statement, first + int(m_changing[i]), values[i]);
        }
    }

    TextArena texts;
    // The rows held: the first's index among the bulk insert's, and how many.
    size_t firstRow = 0;
    size_t rowCount = 0;

private:
    enum class Kind : quint8 { null, integer, real, text, keptText };
    struct Value {
        Kind kind;
        int length;
        quint32 generation;
        union {
            qint64 integer;
            double real;
            const char* bytes;
        };
    };
    void pushText(Kind kind, const char* bytes, int length, quint32 generation)
    {
        Value value { kind, length, generation, { 0 } };
        value.bytes = bytes;
        m_values.push_back(value);
    }
    static bool sameValue(const Value& a, const Value& b)
    {
        if (a.kind != b.kind)
            return false;
        switch (a.kind) {
        case Kind::null: return true;
        case Kind::integer: return a.integer == b.integer;
        case Kind::real: return std::bit_cast<quint64>(a.real) == std::bit_cast<quint64>(b.real);
        case Kind::text: return false;
        case Kind::keptText: return a.bytes == b.bytes && a.length == b.length && a.generation == b.generation;
        }
        return false;
    }
    static void bindOne(Prepared& statement, int index, const Value& v)
    {
        switch (v.kind) {
        case Kind::null: statement.bindNull(index); break;
        case Kind::integer: statement.bindInteger(index, v.integer); break;
        case Kind::real: statement.bindReal(index, v.real); break;
        case Kind::text: statement.bindText(index, v.bytes, v.length); break;
        case Kind::keptText: statement.bindKeptText(index, v.bytes, v.length, v.generation); break;
        }
    }
    std::vector<Value> m_values;
    std::vector<size_t> m_changing;
    // The changing columns' values, row after row.
    std::vector<Value> m_changed;
};

// Makes a bulk insert's rows a chunk at a time on a thread of its own, a few chunks ahead of
// the thread that writes them: reading the records and converting their texts take about a
// third of a bulk insert, and run beside SQLite's work rather than before it.
class StoreConnection::RowsAhead {
public:
    RowsAhead(size_t count, size_t chunkRows, int columns, TextCache* cache, const RowSource& row, BoundValues* bound)
        : m_count(count)
        , m_chunkRows(chunkRows)
        , m_chunkTotal((count + chunkRows - 1) / chunkRows)
        , m_columns(columns)
        , m_cache(cache)
        , m_bound(bound)
        , m_row(row)
    {
    }
    ~RowsAhead() { stop(); }
    RowsAhead(const RowsAhead&) = delete;
    RowsAhead& operator=(const RowsAhead&) = delete;

    bool start()
    {
        try {
            m_thread = std::thread([this] { make(); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }
    // The next chunk in order, null after the last; throws what making a row threw.
    MadeRows* next()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_failure || m_made > m_taken || m_taken == m_chunkTotal; });
        if (m_failure)
            std::rethrow_exception(m_failure);
        return m_made > m_taken ? &m_chunks[m_taken % chunkCount] : nullptr;
    }
    // The chunk next() gave is written: its room may be filled again.
    void release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_taken;
        }
        m_changed.notify_all();
    }

private:
    static constexpr size_t chunkCount = 4;

    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    void make()
    {
        size_t index = 0;
        for (size_t first = 0; first < m_count; first += m_chunkRows, ++index) {
            MadeRows* chunk = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stopping || index - m_taken < chunkCount; });
                if (m_stopping)
                    return;
                chunk = &m_chunks[index % chunkCount];
            }
            try {
                chunk->clear();
                chunk->firstRow = first;
                chunk->rowCount = std::min(m_chunkRows, m_count - first);
                for (size_t r = 0; r < chunk->rowCount; ++r) {
                    const size_t before = chunk->size();
                    BinderTo<MadeRows> out(*chunk, 0, chunk->texts, m_cache, m_bound);
                    m_row(first + r, out);
                    if (chunk->size() - before != size_t(m_columns))
                        throw rowLacksValues();
                }
                chunk->noteChangingColumns(size_t(m_columns));
            } catch (...) {
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    m_failure = std::current_exception();
                }
                m_changed.notify_all();
                return;
            }
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                ++m_made;
            }
            m_changed.notify_all();
        }
    }

    const size_t m_count;
    const size_t m_chunkRows;
    const size_t m_chunkTotal;
    const int m_columns;
    TextCache* const m_cache;
    BoundValues* const m_bound;
    const RowSource& m_row;
    std::array<MadeRows, chunkCount> m_chunks;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_made = 0;
    size_t m_taken = 0;
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

struct StoreConnection::EntitySql {
    sqlite3* db = nullptr;
    int columnCount = 0;
    // The quoted table name, and the quoted column names after "_pk", joined, as the
    // statements list them.
    QString table;
    QString columnList;

    // Each statement is prepared at its first use: most connections run only a few of them.
    Prepared& selectAll()
    {
        return made(m_selectAll, [this] { return QStringLiteral("SELECT \"_pk\", %1 FROM %2 ORDER BY \"_pk\"").arg(columnList, table); });
    }
    Prepared& selectOne()
    {
        return made(m_selectOne, [this] { return QStringLiteral("SELECT \"_pk\", %1 FROM %2 WHERE \"_pk\" = ?").arg(columnList, table); });
    }
    Prepared& selectRange()
    {
        return made(m_selectRange, [this] {
            return QStringLiteral("SELECT \"_pk\", %1 FROM %2 WHERE \"_pk\" BETWEEN ? AND ? ORDER BY \"_pk\"").arg(columnList, table);
        });
    }
    Prepared& maxKey()
    {
        return made(m_maxKey, [this] { return QStringLiteral("SELECT COALESCE(MAX(\"_pk\"), 0) FROM %1").arg(table); });
    }
    Prepared& insert()
    {
        return made(m_insert, [this] {
            return QStringLiteral("INSERT INTO %1 (\"_pk\", %2) VALUES (?%3)").arg(table, columnList, QStringLiteral(", ?").repeated(columnCount));
        });
    }
    Prepared& update()
    {
        return made(m_update, [this] {
            QStringList assignments;
            for (const QString& column : columns)
                assignments.append(column + QStringLiteral(" = ?"));
            return QStringLiteral("UPDATE %1 SET %2 WHERE \"_pk\" = ?").arg(table, assignments.join(QLatin1String(", ")));
        });
    }
    Prepared& remove()
    {
        return made(m_remove, [this] { return QStringLiteral("DELETE FROM %1 WHERE \"_pk\" = ?").arg(table); });
    }

    // The quoted column names after "_pk".
    QStringList columns;
    // Inserts insertBatchRows rows; made on first use.
    std::unique_ptr<Prepared> insertBatch;
    int batchRows = 0;

private:
    template<typename Sql>
    Prepared& made(std::unique_ptr<Prepared>& statement, const Sql& sql)
    {
        if (!statement)
            statement = std::make_unique<Prepared>(db, sql());
        return *statement;
    }
    std::unique_ptr<Prepared> m_selectAll;
    std::unique_ptr<Prepared> m_selectOne;
    std::unique_ptr<Prepared> m_selectRange;
    std::unique_ptr<Prepared> m_maxKey;
    std::unique_ptr<Prepared> m_insert;
    std::unique_ptr<Prepared> m_update;
    std::unique_ptr<Prepared> m_remove;
};

StoreConnection::StoreConnection(const QString& filePath, bool readOnly)
    : m_filePath(filePath)
    , m_readOnly(readOnly)
    , m_mainPath(QFile::encodeName(filePath))
    , m_walPath(m_mainPath + "-wal")
    , m_shmPath(m_mainPath + "-shm")
    , m_texts(std::make_unique<TextArena>())
    , m_kept(std::make_unique<TextCache>())
{
    openFile();
    const std::lock_guard lock(connectionsMutex);
    openConnections.push_back(this);
}

void StoreConnection::openFile()
{
    // A connection is used by one thread at a time (its context's), so SQLite need not lock.
    const int flags = (m_readOnly ? SQLite::OPEN_READONLY : (SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)) | SQLite::OPEN_NOMUTEX;
    {
        auto db = openSqliteFile(m_filePath, flags);
        const std::lock_guard handle(m_handle);
        m_db = std::move(db);
    }
    if (!m_readOnly) {
        m_db->exec("PRAGMA journal_mode=WAL");
        m_db->exec("PRAGMA synchronous=NORMAL");
        // Takes the place of SQLite's automatic checkpoint.
        sqlite3_wal_hook(m_db->getHandle(), &StoreConnection::afterCommit, this);
    }
    m_db->exec(QStringLiteral("PRAGMA mmap_size=%1").arg(mapBytes).toStdString());
    if (m_cacheKiB > 0)
        m_db->exec(QStringLiteral("PRAGMA cache_size=-%1").arg(m_cacheKiB).toStdString());
    else
        reserveCache(0);
    // The first read opens the log and maps the shared memory of a file in WAL mode.
    m_db->exec("SELECT 1 FROM sqlite_master LIMIT 1");
    noteSideFiles();
}

StoreConnection::FileId StoreConnection::fileId(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return {};
    return { quint64(info.st_dev), quint64(info.st_ino) };
}

namespace {

// Within one process SQLite maps a store's shared memory once for all its connections and
// keeps that mapping while any of them is open: a connection opened while another holds a
// -shm that was deleted since joins that one, whatever file now bears the name.
struct HeldSharedMemory {
    const void* connection;
    std::array<quint64, 2> file;
    std::array<quint64, 2> sharedMemory;
};
std::mutex heldSharedMemoryMutex;
std::vector<HeldSharedMemory> heldSharedMemory;

} // namespace

class StoreConnection::Use {
public:
    explicit Use(StoreConnection& connection) : m_connection(connection)
    {
        m_connection.m_use.lock();
        ++m_connection.m_useDepth;
        if (m_connection.m_db)
            return;
        // Closed by another connection of the process whose side files were replaced.
        try {
            m_connection.openFile();
            m_connection.m_reopened = true;
        } catch (...) {
            release();
            throw;
        }
    }
    ~Use() { release(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    void release()
    {
        --m_connection.m_useDepth;
        m_connection.m_use.unlock();
    }
    StoreConnection& m_connection;
};

// Moves the log into the store file once the process's writers are idle (see the class
// comment), on a thread of its own over a connection of its own, opened for each checkpoint:
// between two it holds no file.
class StoreConnection::IdleCheckpoints {
public:
    // A program that ends right after its saves (the intent host) leaves none of them in the log.
    ~IdleCheckpoints()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        for (const Due& due : m_due) {
            try {
                checkpoint(due);
            } catch (const std::exception&) {
            }
        }
    }

    // A connection that holds these side files committed to the store at `mainPath`.
    void committed(const QByteArray& mainPath, FileId log, FileId sharedMemory)
    {
        const auto now = SteadyClock::now();
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
            auto it = std::find_if(m_due.begin(), m_due.end(), [&](const Due& due) { return due.mainPath == mainPath; });
            if (it == m_due.end())
                it = m_due.insert(m_due.end(), Due { mainPath, log, sharedMemory, now, now });
            it->log = log;
            it->sharedMemory = sharedMemory;
            it->at = std::min(now + idleCheckpointDelay, it->first + idleCheckpointLatest);
            it->attempts = 0;
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
    }

    bool waitUntilIdle(int milliseconds)
    {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_due.empty() && !m_running; });
    }

private:
    using SteadyClock = std::chrono::steady_clock;
    struct Due {
        QByteArray mainPath;
        FileId log;
        FileId sharedMemory;
        SteadyClock::time_point first;
        SteadyClock::time_point at;
        int attempts = 0;
    };

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (m_due.empty()) {
                m_wake.wait(lock);
                continue;
            }
            const auto next = std::min_element(m_due.begin(), m_due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
            // A copy: the wait reads its time again once woken, when a commit may have moved the list.
            const SteadyClock::time_point at = next->at;
            if (at > SteadyClock::now()) {
                m_wake.wait_until(lock, at);
                continue;
            }
            const Due due = *next;
            m_due.erase(next);
            m_running = true;
            lock.unlock();
            bool done = true;
            // Nothing may end the thread: without memory the log is left to a later commit's.
            try {
                done = checkpoint(due);
            } catch (const std::exception&) {
            }
            lock.lock();
            m_running = false;
            // A commit meanwhile planned another one; else one held back is tried again.
            const bool planned = std::any_of(m_due.cbegin(), m_due.cend(), [&](const Due& d) { return d.mainPath == due.mainPath; });
            if (!done && !planned && due.attempts + 1 < idleCheckpointAttempts) {
                Due again = due;
                again.at = SteadyClock::now() + idleCheckpointRetry;
                ++again.attempts;
                try {
                    m_due.push_back(again);
                } catch (const std::bad_alloc&) {
                }
            }
            if (m_due.empty())
                m_idle.notify_all();
        }
        m_idle.notify_all();
    }

    // True once the file holds every frame of the log, or when the log is not this one's to move.
    static bool checkpoint(const Due& due)
    {
        const auto same = [&due] {
            return fileId(due.mainPath + "-wal") == due.log && fileId(due.mainPath + "-shm") == due.sharedMemory;
        };
        // Side files replaced since the commit: the connection that holds them mends them, and
        // a log nobody else sees is never moved from here.
        if (!same())
            return true;
        sqlite3* db = nullptr;
        // Never creates a file: a store removed meanwhile is left gone.
        if (sqlite3_open_v2(due.mainPath.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return true;
        }
        // Its closing moves nothing: only the checkpoint below, over files looked at first.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        bool done = false;
        // The first read opens the log and maps the shared memory.
        if (sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK && same()) {
            int frames = -1;
            int moved = -1;
            done = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &moved) == SQLITE_OK && frames == moved;
        }
        sqlite3_close_v2(db);
        return done;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Due> m_due;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};

StoreConnection::IdleCheckpoints& StoreConnection::idleCheckpoints()
{
    // The process's one, made at the first commit and stopped at its exit.
    static IdleCheckpoints checkpoints;
    return checkpoints;
}

void StoreConnection::noteSideFiles()
{
    if (!m_mainId.known())
        m_mainId = fileId(m_mainPath);
    if (!m_walId.known())
        m_walId = fileId(m_walPath);
    if (m_shmId.known() || !m_mainId.known())
        return;
    const std::array<quint64, 2> file { m_mainId.device, m_mainId.inode };
    const std::lock_guard lock(heldSharedMemoryMutex);
    const auto other = std::find_if(heldSharedMemory.cbegin(), heldSharedMemory.cend(),
        [&](const HeldSharedMemory& held) { return held.file == file && held.connection != this; });
    m_shmId = other != heldSharedMemory.cend() ? FileId { other->sharedMemory[0], other->sharedMemory[1] } : fileId(m_shmPath);
    if (m_shmId.known())
        heldSharedMemory.push_back({ this, file, { m_shmId.device, m_shmId.inode } });
}

void StoreConnection::closeFile()
{
    if (m_checkpoint.joinable())
        m_checkpoint.join();
    m_sql.clear();
    m_keepers.clear();
    m_unkeptTables.clear();
    m_readSchema.reset();
    m_countUp.reset();
    m_readCount.reset();
    {
        const std::lock_guard lock(heldSharedMemoryMutex);
        std::erase_if(heldSharedMemory, [this](const HeldSharedMemory& held) { return held.connection == this; });
    }
    {
        const std::lock_guard handle(m_handle);
        m_db.reset();
    }
    m_mainId = m_walId = m_shmId = {};
}

bool StoreConnection::sideFilesReplaced()
{
    const Use use(*this);
    noteSideFiles();
    return (m_walId.known() && fileId(m_walPath) != m_walId) || (m_shmId.known() && fileId(m_shmPath) != m_shmId);
}

bool StoreConnection::readLogState(LogState& state) const
{
    // Read through this connection's own mapping only: closing any other descriptor of the
    // -shm would drop every lock this process holds on it, and the next opener, finding none,
    // would begin the shared memory afresh from the log now named so.
    sqlite3* db = m_db->getHandle();
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods
        || file->pMethods->iVersion < 2)
        return false;
    volatile void* region = nullptr;
    if (file->pMethods->xShmMap(file, 0, sharedMemoryRegion, 0, &region) != SQLITE_OK || !region)
        return false;
    // The shared memory's header, kept twice: a writer is between the copies while they differ.
    // The frames moved into the file follow the copies.
    const auto* shared = static_cast<const volatile unsigned char*>(region);
    std::array<unsigned char, sharedHeaderBytes> header {};
    std::array<unsigned char, 4> backfilled {};
    for (int attempt = 0;; ++attempt) {
        std::array<unsigned char, sharedHeaderBytes> again {};
        for (std::size_t i = 0; i < header.size(); ++i)
            header[i] = shared[i];
        for (std::size_t i = 0; i < backfilled.size(); ++i)
            backfilled[i] = shared[2 * sharedHeaderBytes + i];
        std::atomic_thread_fence(std::memory_order_seq_cst);
        for (std::size_t i = 0; i < again.size(); ++i)
            again[i] = shared[sharedHeaderBytes + i];
        if (header == again)
            break;
        if (attempt == 1000)
            return false;
        std::this_thread::yield();
    }
    // The frames in the log at 16, the log's salt at 32.
    std::memcpy(&state.frames, header.data() + 16, sizeof state.frames);
    std::memcpy(state.salt.data(), header.data() + 32, state.salt.size());
    std::memcpy(&state.backfilled, backfilled.data(), sizeof state.backfilled);
    return true;
}

bool StoreConnection::heldLogHasCommits() const
{
    LogState state;
    if (!readLogState(state) || state.frames == 0)
        return false;
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(m_db->getHandle(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log || !log->pMethods)
        return false;
    // The log's own header holds its salt at 16; a log begun afresh since has another.
    std::array<unsigned char, 24> logHeader {};
    if (log->pMethods->xRead(log, logHeader.data(), int(logHeader.size()), 0) != SQLITE_OK)
        return false;
    return std::memcmp(logHeader.data() + 16, state.salt.data(), state.salt.size()) == 0;
}

void StoreConnection::noteUnfoldedCommit(int walPages)
{
    LogState state;
    if (m_committing.isEmpty() || !readLogState(state))
        return;
    const std::lock_guard lock(lossMutex);
    // Those the file holds by now: of a log begun afresh since (which needs the former moved
    // whole first), or moved into the file.
    std::erase_if(unfoldedCommits, [&](const UnfoldedCommit& commit) {
        return commit.mainPath == m_mainPath && (commit.salt != state.salt || commit.frame <= state.backfilled);
    });
    unfoldedCommits.push_back({ m_mainPath, state.salt, quint32(std::max(walPages, 0)), ++lastUnfolded,
        { Date::now(), m_committing, m_committingRows } });
    m_lastUnfolded = lastUnfolded;
}

bool StoreConnection::closeOtherConnections()
{
    bool allClosed = true;
    const std::lock_guard lock(connectionsMutex);
    for (StoreConnection* other : openConnections) {
        if (other == this || other->m_mainPath != m_mainPath)
            continue;
        // One in use, on its thread or further up this one's, closes when its side files are
        // next looked at.
        std::unique_lock use(other->m_use, std::try_to_lock);
        if (!use.owns_lock() || other->m_useDepth > 0) {
            allClosed = false;
            continue;
        }
        if (!other->m_db)
            continue;
        if (sqlite3_get_autocommit(other->m_db->getHandle()) == 0) {
            allClosed = false;
            continue;
        }
        // Its closing may not fold into the file a log read through shared memory nobody
        // else sees, nor delete the log that now bears the name.
        sqlite3_db_config(other->m_db->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        other->closeFile();
    }
    return allClosed;
}

bool StoreConnection::takeReopened()
{
    const Use use(*this);
    return std::exchange(m_reopened, false);
}

std::vector<StoreLoss> StoreConnection::lossesSince(const QString& filePath, quint64& seen)
{
    const QByteArray mainPath = QFile::encodeName(filePath);
    std::vector<StoreLoss> out;
    const std::lock_guard lock(lossMutex);
    for (const FoundLoss& found : foundLosses)
        if (found.number > seen && found.mainPath == mainPath)
            out.push_back(found.loss);
    seen = lastLoss;
    return out;
}

bool StoreConnection::waitForIdleCheckpoints(int milliseconds)
{
    return idleCheckpoints().waitUntilIdle(milliseconds);
}

bool StoreConnection::mendSideFiles()
{
    const Use use(*this);
    if (inTransaction() || !sideFilesReplaced())
        return false;
    const bool logGone = fileId(m_walPath) != m_walId;
    const bool sharedMemoryGone = fileId(m_shmPath) != m_shmId;
    // Commits that only the deleted log holds go into the file, and the log shown in the
    // shared memory is emptied for the one that bears its name now. With both files gone, the
    // log and the shared memory held here are the store's latest state only while nobody has
    // begun another log.
    struct stat newLog {};
    const bool noNewLog = ::stat(m_walPath.constData(), &newLog) != 0 || newLog.st_size == 0;
    const bool moveLog = !m_readOnly && logGone && (sharedMemoryGone ? noNewLog : heldLogHasCommits());
    const QString name = QFileInfo(m_filePath).fileName();
    if (logGone && sharedMemoryGone && !noNewLog && !m_readOnly)
        noteLostCommits(name);
    if (moveLog) {
        if (beforeHeldLogIsMoved)
            beforeHeldLogIsMoved();
        const int rc = sqlite3_wal_checkpoint_v2(m_db->getHandle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw SQLite::Exception(QStringLiteral("the store's -wal file was deleted, and the commits it held could not be moved into the store yet: %1")
                                        .arg(QString::fromUtf8(sqlite3_errmsg(m_db->getHandle())))
                                        .toStdString(),
                SQLITE_IOERR);
    }
    // Every connection of the process maps one shared memory, kept while any of them is open:
    // all of them close, and the others open again at their next use.
    closeOtherConnections();
    // Closing may not fold into the file a log read through shared memory nobody else sees,
    // nor delete the log that now bears the name.
    sqlite3_db_config(m_db->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    closeFile();
    openFile();
    // What its context read before may not be what the file holds.
    m_reopened = true;
    const QString gone = logGone && sharedMemoryGone ? QStringLiteral("-wal and -shm files")
        : sharedMemoryGone                           ? QStringLiteral("-shm file")
                                                     : QStringLiteral("-wal file");
    if (sideFilesReplaced())
        throw SQLite::Exception(
            QStringLiteral("the %1 of %2 went while another connection of this program still holds the former ones").arg(gone, name).toStdString(),
            SQLITE_IOERR);
    {
        // The commits noted were of the log held until now.
        const std::lock_guard lock(lossMutex);
        std::erase_if(unfoldedCommits, [this](const UnfoldedCommit& commit) { return commit.mainPath == m_mainPath; });
    }
    logLine(QStringLiteral("⚠️ Store: the %1 of %2 went under this program; the store was opened again").arg(gone, name));
    return true;
}

void StoreConnection::noteLostCommits(const QString& name)
{
    // The frames of the held log that were not moved into the file are lost; the commits of
    // this process among them are told.
    LogState state;
    if (!readLogState(state) || state.frames <= state.backfilled) {
        const std::lock_guard lock(lossMutex);
        std::erase_if(unfoldedCommits, [this](const UnfoldedCommit& commit) { return commit.mainPath == m_mainPath; });
        return;
    }
    FoundLoss found { m_mainPath, 0, { name, Date::now(), {} } };
    {
        const std::lock_guard lock(lossMutex);
        for (const UnfoldedCommit& commit : unfoldedCommits) {
            if (commit.mainPath != m_mainPath || commit.salt != state.salt || commit.frame <= state.backfilled)
                continue;
            // The commit that found it fails instead (commit()).
            if (commit.number == m_lastUnfolded && m_committedJustNow)
                m_lastCommitLost = true;
            else
                found.loss.saves.push_back(commit.save);
        }
        std::erase_if(unfoldedCommits, [this](const UnfoldedCommit& commit) { return commit.mainPath == m_mainPath; });
        if (!found.loss.saves.empty() || !m_lastCommitLost) {
            found.number = ++lastLoss;
            foundLosses.push_back(found);
        }
    }
    logLine(QStringLiteral("❌ Store: the -wal and -shm files of %1 were deleted, and another program began a new log before this one "
                           "noticed: the commits only the deleted log held are left out, so as not to mix them into the other's "
                           "(%2 saves of this program)")
            .arg(name)
            .arg(found.loss.saves.size() + (m_lastCommitLost ? 1 : 0)));
}

void StoreConnection::reserveCache(qint64 bytes)
{
    const Use use(*this);
    const qint64 wanted = std::clamp(bytes / 1024 * 5 / 4, minimumCacheKiB, maximumCacheKiB);
    if (wanted <= m_cacheKiB)
        return;
    m_cacheKiB = wanted;
    m_db->exec(QStringLiteral("PRAGMA cache_size=-%1").arg(wanted).toStdString());
}

void StoreConnection::keepCacheSmall(bool small)
{
    const Use use(*this);
    const qint64 kib = small ? std::min(wholeReadCacheKiB, m_cacheKiB) : m_cacheKiB;
    m_db->exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kib).toStdString());
}

StoreConnection::~StoreConnection()
{
    {
        // Waits for a connection that is closing this one.
        const std::lock_guard lock(connectionsMutex);
        std::erase(openConnections, this);
    }
    if (m_db)
        closeFile();
}

void StoreConnection::beforeHeldLogIsMovedForTesting(std::function<void()> step)
{
    beforeHeldLogIsMoved = std::move(step);
}

void StoreConnection::afterEachCommitForTesting(std::function<void()> step)
{
    afterEachCommit = std::move(step);
}

void StoreConnection::failCommitsAfterLandingForTesting(bool fail)
{
    commitsFailAfterLanding = fail;
}

int StoreConnection::afterCommit(void* self, sqlite3* db, const char* schema, int walPages)
{
    auto* connection = static_cast<StoreConnection*>(self);
    // Nothing may be thrown back into SQLite: a commit that cannot be noted is not told should
    // it be lost, and one without a checkpoint planned is moved after a later commit.
    try {
        connection->noteUnfoldedCommit(walPages);
        idleCheckpoints().committed(connection->m_mainPath, connection->m_walId, connection->m_shmId);
    } catch (const std::exception&) {
    }
    if (commitsFailAfterLanding)
        return SQLITE_IOERR;
    if (walPages < checkpointPages)
        return SQLITE_OK;
    if (walPages < backgroundCheckpointPages) {
        // As SQLite's own hook: a failed or partial checkpoint is retried after a later commit.
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    // Without memory or a thread for it, the checkpoint is left to a later commit.
    try {
        connection->checkpointInBackground(QByteArray(sqlite3_db_filename(db, schema)));
    } catch (const std::exception&) {
    }
    return SQLITE_OK;
}

void StoreConnection::checkpointInBackground(const QByteArray& filePath)
{
    // One at a time; what a running checkpoint misses, a later commit's picks up.
    if (m_checkpointRunning || filePath.isEmpty())
        return;
    if (m_checkpoint.joinable())
        m_checkpoint.join();
    m_checkpointRunning = true;
    try {
        m_checkpoint = std::thread([this, filePath] {
            sqlite3* db = nullptr;
            // Never creates a file: a store removed meanwhile is left gone.
            if (sqlite3_open_v2(filePath.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK)
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            sqlite3_close_v2(db);
            m_checkpointRunning = false;
        });
    } catch (...) {
        m_checkpointRunning = false;
        throw;
    }
}

QStringList StoreConnection::columnNames(const EntityDescriptor& entity)
{
    QStringList names;
    for (const auto& spec : columnSpecs(entity))
        names.append(spec.name);
    return names;
}

QSet<QString> StoreConnection::storedColumns(const QString& table)
{
    QSet<QString> existing;
    SQLite::Statement info(*m_db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)).toStdString());
    while (info.executeStep())
        existing.insert(QString::fromUtf8(info.getColumn(1).getText()));
    return existing;
}

bool StoreConnection::lacksTablesOrColumns(const Schema& schema, int formatVersion)
{
    if (m_db->execAndGet("PRAGMA user_version").getInt() < formatVersion)
        return true;
    for (const EntityDescriptor* entity : schema.entities()) {
        const QSet<QString> existing = storedColumns(entity->name);
        if (existing.isEmpty())
            return true;
        for (const auto& spec : columnSpecs(*entity))
            if (!existing.contains(spec.name))
                return true;
    }
    return false;
}

void StoreConnection::migrate(const Schema& schema, int formatVersion, MissingIndexes indexes)
{
    const Use use(*this);
    const bool later = indexes == MissingIndexes::leftForLater;
    // A file that lacks nothing takes no write lock.
    if (!lacksTablesOrColumns(schema, formatVersion) && (later || !lacksIndexes(schema))) {
        inspect(schema);
        return;
    }
    m_db->exec("BEGIN IMMEDIATE");
    try {
        // The tables there before this transaction (SQLite's names ignore ASCII case); one made
        // here has every column and no row.
        QSet<QString> before;
        for (const QString& name : storedTables())
            before.insert(name.toLower());
        // A new file: its tables' indexes come with its first save (indexesPending()).
        const bool fresh = before.isEmpty();
        for (const EntityDescriptor* entity : schema.entities()) {
            const auto specs = columnSpecs(*entity);
            const QString table = quoted(entity->name);
            const bool existed = before.contains(entity->name.toLower());
            if (!existed) {
                QStringList definitions { QStringLiteral("\"_pk\" INTEGER PRIMARY KEY") };
                for (const auto& spec : specs)
                    definitions.append(QStringLiteral("%1 %2 DEFAULT %3").arg(quoted(spec.name), spec.type, literal(spec.defaultValue)));
                m_db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, definitions.join(QLatin1String(", "))).toStdString());
            } else {
                const QSet<QString> existing = storedColumns(entity->name);
                for (const auto& spec : specs) {
                    if (existing.contains(spec.name))
                        continue;
                    m_db->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 DEFAULT %4")
                            .arg(table, quoted(spec.name), spec.type, literal(spec.defaultValue))
                            .toStdString());
                }
            }
            // A new file's derived tables are made here, kept by its saves from the start.
            // Elsewhere, indexes over no rows cost nothing to make now.
            if (fresh)
                createDerivedTables(*entity);
            else if (!later || !existed || !m_db->execAndGet(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(table).toStdString()).getInt())
                createIndexes(*entity);
        }
        makeCommitCounter();
        const int current = m_db->execAndGet("PRAGMA user_version").getInt();
        if (current < formatVersion)
            m_db->exec(QStringLiteral("PRAGMA user_version = %1").arg(formatVersion).toStdString());
        m_db->exec("COMMIT");
        m_indexesPending = fresh;
    } catch (...) {
        m_db->exec("ROLLBACK");
        throw;
    }
    inspect(schema);
}

bool StoreConnection::indexesPending()
{
    const Use use(*this);
    if (!m_indexesPending || m_pendingIndexesMade)
        return false;
    // Pending while the file holds no index of the tables themselves.
    QStringList tables;
    for (const QString& table : std::as_const(m_tables))
        tables.append(literal(table));
    if (!tables.isEmpty()
        && m_db->execAndGet(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' AND tbl_name IN (%1))")
                                .arg(tables.join(QLatin1String(", ")))
                                .toStdString())
            .getInt())
        m_indexesPending = false;
    return m_indexesPending;
}

void StoreConnection::makePendingIndexes(const Schema& schema)
{
    const Use use(*this);
    // Builds over the rows change the schema's pages again and again: they are kept cached.
    m_schemaChanged = true;
    for (const EntityDescriptor* entity : schema.entities()) {
        if (!hasTable(*entity))
            continue;
        createIdIndex(*entity);
        createDeclaredIndexes(*entity);
    }
    m_pendingIndexesMade = true;
}

int StoreConnection::indexPartCount(const EntityDescriptor& entity)
{
    return 1 + int(entity.indexes.size()) + int(entity.derivedTables.size());
}

// The schema objects of the file, as one read of sqlite_master finds them.
class StoreConnection::StoredSchema {
public:
    explicit StoredSchema(SQLite::Database& db)
    {
        SQLite::Statement all(db, "SELECT type, name, tbl_name, sql FROM sqlite_master");
        while (all.executeStep()) {
            const SQLite::Column sql = all.getColumn(3);
            const QString text = sql.isNull() ? QStringLiteral("") : QString::fromUtf8(sql.getText());
            m_sql.insert(key(QString::fromUtf8(all.getColumn(0).getText()), QString::fromUtf8(all.getColumn(1).getText())), text);
            if (!sql.isNull())
                m_made.insert(key(QString::fromUtf8(all.getColumn(2).getText()), text));
        }
    }
    // The statement that made the object, as SQLite keeps it; null when there is none.
    QString sql(const QString& type, const QString& name) const { return m_sql.value(key(type, name)); }
    // Whether `statement` made an object of `table`.
    bool made(const QString& table, const QString& statement) const { return m_made.contains(key(table, statement)); }

private:
    static QString key(const QString& a, const QString& b) { return a + QChar(0) + b; }
    QHash<QString, QString> m_sql;
    QSet<QString> m_made;
};

void StoreConnection::makeCommitCounter()
{
    const QString table = quoted(QLatin1String(commitsTable));
    m_db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"count\" INTEGER NOT NULL)").arg(table).toStdString());
    m_db->exec(QStringLiteral("INSERT INTO %1 SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM %1)").arg(table).toStdString());
}

bool StoreConnection::lacksCommitCounter()
{
    return storedColumns(QLatin1String(commitsTable)).isEmpty();
}

bool StoreConnection::makeMissingIndexes(const Schema& schema, const std::atomic<bool>* stop)
{
    const Use use(*this);
    bool made = false;
    if (lacksCommitCounter() && !(stop && *stop)) {
        m_db->exec("BEGIN IMMEDIATE");
        try {
            makeCommitCounter();
            m_db->exec("COMMIT");
        } catch (...) {
            rollback();
            throw;
        }
        made = true;
    }
    for (const EntityDescriptor* entity : schema.entities()) {
        if (StoredSchema(*m_db).sql(QStringLiteral("table"), entity->name).isNull())
            continue;
        for (int part = 0; part < indexPartCount(*entity); ++part) {
            if ((stop && *stop) || !lacksIndexPart(*entity, part, StoredSchema(*m_db)))
                continue;
            m_db->exec("BEGIN IMMEDIATE");
            try {
                // Another connection may have made it meanwhile.
                if (lacksIndexPart(*entity, part, StoredSchema(*m_db))) {
                    makeIndexPart(*entity, part);
                    made = true;
                }
                m_db->exec("COMMIT");
            } catch (...) {
                rollback();
                throw;
            }
        }
    }
    return made;
}

bool StoreConnection::lacksIndexes(const Schema& schema)
{
    const Use use(*this);
    if (lacksCommitCounter())
        return true;
    const StoredSchema stored(*m_db);
    for (const EntityDescriptor* entity : schema.entities()) {
        if (stored.sql(QStringLiteral("table"), entity->name).isNull())
            continue;
        for (int part = 0; part < indexPartCount(*entity); ++part)
            if (lacksIndexPart(*entity, part, stored))
                return true;
    }
    return false;
}

bool StoreConnection::waitForOtherWriters(int attempts)
{
    const Use use(*this);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        try {
            m_db->exec("BEGIN IMMEDIATE");
            m_db->exec("ROLLBACK");
            return true;
        } catch (const SQLite::Exception& e) {
            if (e.getErrorCode() != SQLITE_BUSY && e.getErrorCode() != SQLITE_LOCKED)
                throw;
        }
    }
    return false;
}

QString StoreConnection::writeLockHolder(const QString& filePath)
{
    // A WAL writer holds the first byte of the lock area of the shared-memory file; a
    // checkpoint or a recovery that shuts others out locks the store file itself.
    constexpr qint64 walWriteLockByte = 120;
    const QString holder = AppPaths::lockHolder(filePath + QStringLiteral("-shm"), walWriteLockByte);
    return holder.isEmpty() ? AppPaths::lockHolder(filePath) : holder;
}

void StoreConnection::interrupt()
{
    const std::lock_guard handle(m_handle);
    if (m_db)
        sqlite3_interrupt(m_db->getHandle());
}

void StoreConnection::createIndexes(const EntityDescriptor& entity)
{
    createIdIndex(entity);
    // The derived tables first: filled a stretch of row keys at a time, they walk the table by
    // its keys only while no declared index offers another way.
    createDerivedTables(entity);
    createDeclaredIndexes(entity);
}

QSet<QString> StoreConnection::storedTables()
{
    SQLite::Statement tables(*m_db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    QSet<QString> names;
    while (tables.executeStep())
        names.insert(QString::fromUtf8(tables.getColumn(0).getText()));
    return names;
}

void StoreConnection::inspect(const Schema& schema)
{
    const Use use(*this);
    const QSet<QString> names = storedTables();
    QSet<QString> present;
    for (const EntityDescriptor* entity : schema.entities())
        if (names.contains(entity->name))
            present.insert(entity->name);
    if (present == m_tables)
        return;
    m_tables = present;
    m_sql.clear();
}

StoreConnection::EntitySql& StoreConnection::sqlFor(const EntityDescriptor& entity)
{
    auto it = m_sql.find(&entity);
    if (it != m_sql.end())
        return **it;
    auto sql = std::make_shared<EntitySql>();
    sql->db = m_db->getHandle();
    for (const QString& c : columnNames(entity))
        sql->columns.append(quoted(c));
    sql->columnCount = int(sql->columns.size());
    sql->table = quoted(entity.name);
    sql->columnList = sql->columns.join(QLatin1String(", "));
    m_sql.insert(&entity, sql);
    return *sql;
}

void StoreConnection::readAll(const EntityDescriptor& entity, const RowVisitor& visit)
{
    const Use use(*this);
    if (!hasTable(entity))
        return;
    auto& sql = sqlFor(entity);
    Prepared& s = sql.selectAll();
    s.reset();
    visitRows(s, sql.columnCount, visit);
}

void StoreConnection::readRows(const EntityDescriptor& entity, const QSet<qint64>& keys, const RowVisitor& visit)
{
    const Use use(*this);
    if (!hasTable(entity) || keys.isEmpty())
        return;
    auto& sql = sqlFor(entity);
    Prepared& s = sql.selectOne();
    StoreRowReader reader(s.handle(), sql.columnCount);
    try {
        for (const qint64 key : keys) {
            s.reset();
            s.bind(1, key);
            if (s.step()) {
                reader.beginRow();
                visit(reader);
            }
        }
    } catch (...) {
        s.reset();
        throw;
    }
    s.reset();
}

void StoreConnection::readRange(const EntityDescriptor& entity, qint64 first, qint64 last, const RowVisitor& visit)
{
    const Use use(*this);
    if (!hasTable(entity) || last < first)
        return;
    auto& sql = sqlFor(entity);
    Prepared& s = sql.selectRange();
    s.reset();
    s.bind(1, first);
    s.bind(2, last);
    visitRows(s, sql.columnCount, visit);
}

void StoreConnection::readColumns(const EntityDescriptor& entity, const QStringList& columns, const RowVisitor& visit)
{
    const Use use(*this);
    if (!hasTable(entity))
        return;
    const QStringList known = columnNames(entity);
    QStringList list;
    for (const QString& column : columns) {
        if (!known.contains(column))
            throw std::invalid_argument("no column " + column.toStdString() + " in " + entity.name.toStdString());
        list.append(quoted(column));
    }
    Prepared s(m_db->getHandle(),
        QStringLiteral("SELECT \"_pk\", %1 FROM %2 ORDER BY \"_pk\"").arg(list.join(QLatin1String(", ")), quoted(entity.name)));
    visitRows(s, int(columns.size()), visit);
}

void StoreConnection::visitRows(Prepared& statement, int columnCount, const RowVisitor& visit)
{
    StoreRowReader reader(statement.handle(), columnCount);
    try {
        while (statement.step()) {
            reader.beginRow();
            visit(reader);
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
}

qint64 StoreConnection::maxKey(const EntityDescriptor& entity)
{
    const Use use(*this);
    if (!hasTable(entity))
        return 0;
    Prepared& s = sqlFor(entity).maxKey();
    s.reset();
    qint64 key = 0;
    if (s.step())
        key = sqlite3_column_int64(s.handle(), 0);
    s.reset();
    return key;
}

qint64 StoreConnection::rowsBetween(const EntityDescriptor& entity, qint64 first, qint64 last)
{
    const Use use(*this);
    if (!hasTable(entity) || last < first)
        return 0;
    Prepared s(m_db->getHandle(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"_pk\" BETWEEN ? AND ?").arg(quoted(entity.name)));
    s.bind(1, first);
    s.bind(2, last);
    const qint64 rows = s.step() ? sqlite3_column_int64(s.handle(), 0) : 0;
    s.reset();
    return rows;
}

bool StoreConnection::beginRead()
{
    const Use use(*this);
    if (sqlite3_get_autocommit(m_db->getHandle()) == 0)
        return false;
    m_db->exec("BEGIN");
    // A deferred transaction takes its snapshot at the first read: take it now.
    m_db->exec("SELECT 1 FROM sqlite_master LIMIT 1");
    return true;
}

void StoreConnection::endRead()
{
    const Use use(*this);
    if (sqlite3_get_autocommit(m_db->getHandle()) == 0)
        m_db->exec("COMMIT");
}

void StoreConnection::begin()
{
    const Use use(*this);
    // Looked at once the write lock is held, a side file deleted while it was awaited too:
    // nothing is written yet. A stale shared memory may also fail the begin itself.
    bool began = false;
    try {
        m_db->exec("BEGIN IMMEDIATE");
        began = true;
    } catch (const SQLite::Exception&) {
        if (!sideFilesReplaced())
            throw;
    }
    if (!began || sideFilesReplaced()) {
        if (began)
            m_db->exec("ROLLBACK");
        mendSideFiles();
        m_db->exec("BEGIN IMMEDIATE");
    }
    m_begunAt = std::chrono::steady_clock::now();
    transactionEnded();
    m_unkeptTables.clear();
    for (const auto& keeper : std::as_const(m_keepers))
        keeper->begin();
}

qint64 StoreConnection::commit(const QStringList& entities, qint64 rows)
{
    const Use use(*this);
    m_lastCounted = 0;
    // A save of a few rows commits as soon after begin() looked as a look here would come
    // before the commit's write: only a longer transaction is looked at again.
    if (std::chrono::steady_clock::now() - m_begunAt > recheckedTransaction && sideFilesReplaced()) {
        rollback();
        try {
            mendSideFiles();
        } catch (const std::exception&) {
            // The next begin() tries again.
        }
        throw SQLite::Exception(QStringLiteral("a side file of %1 was deleted while the save was written; nothing was saved")
                                    .arg(QFileInfo(m_filePath).fileName())
                                    .toStdString(),
            SQLITE_IOERR);
    }
    const qint64 count = countCommit();
    m_lastCounted = count;
    m_lastCommitLost = false;
    m_committing = entities;
    m_committingRows = rows;
    struct Forget {
        StoreConnection& connection;
        ~Forget()
        {
            connection.m_committing.clear();
            connection.m_committingRows = 0;
        }
    } forget { *this };
    m_db->exec("COMMIT");
    m_indexesPending = m_indexesPending && !m_pendingIndexesMade;
    transactionEnded();
    if (afterEachCommit)
        afterEachCommit();
    // Side files deleted as it committed: the commit is in a log that another program may
    // never see. Moved into the file now, or, where another program began a new log, the save
    // fails rather than be reported done.
    if (sideFilesReplaced()) {
        m_committedJustNow = true;
        try {
            mendSideFiles();
        } catch (const std::exception&) {
            // The next begin() tries again.
        }
        m_committedJustNow = false;
        if (m_lastCommitLost)
            throw SQLite::Exception(QStringLiteral("the -wal and -shm files of %1 were deleted as this save was committed, and another "
                                                   "program began a new log: the store does not hold it")
                                        .arg(QFileInfo(m_filePath).fileName())
                                        .toStdString(),
                SQLITE_IOERR);
    }
    return count;
}

qint64 StoreConnection::countCommit()
{
    if (!m_countsCommits) {
        if (storedColumns(QLatin1String(commitsTable)).isEmpty())
            return 0;
        m_countsCommits = true;
    }
    if (!m_countUp)
        m_countUp = std::make_unique<Prepared>(
            m_db->getHandle(), QStringLiteral("UPDATE %1 SET \"count\" = \"count\" + 1").arg(quoted(QLatin1String(commitsTable))));
    m_countUp->run();
    return commitCount();
}

qint64 StoreConnection::commitCount()
{
    const Use use(*this);
    try {
        if (!m_readCount)
            m_readCount = std::make_unique<Prepared>(m_db->getHandle(), QStringLiteral("SELECT \"count\" FROM %1").arg(quoted(QLatin1String(commitsTable))));
        const qint64 count = m_readCount->step() ? sqlite3_column_int64(m_readCount->handle(), 0) : -1;
        m_readCount->reset();
        return count;
    } catch (const SQLite::Exception&) {
        // A file written before the counter (read-only here, so not given one).
        return -1;
    }
}

bool StoreConnection::inTransaction() const
{
    const std::lock_guard handle(m_handle);
    return m_db && sqlite3_get_autocommit(m_db->getHandle()) == 0;
}

void StoreConnection::rollback()
{
    const Use use(*this);
    if (sqlite3_get_autocommit(m_db->getHandle()) == 0)
        m_db->exec("ROLLBACK");
    transactionEnded();
}

void StoreConnection::keepSchemaPagesCached()
{
    if (!m_readSchema)
        m_readSchema = std::make_unique<Prepared>(m_db->getHandle(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    m_readSchema->run();
}

void StoreConnection::holdPagesThroughIndexBuild()
{
    // A build reads the whole table and writes the index: with a cache smaller than those,
    // it writes out the schema's pages before its end changes them again.
    if (!m_schemaChanged || m_pagesHeld)
        return;
    m_db->exec(QStringLiteral("PRAGMA cache_spill=-%1").arg(2 * m_cacheKiB).toStdString());
    m_pagesHeld = true;
}

void StoreConnection::transactionEnded()
{
    m_schemaChanged = false;
    m_pendingIndexesMade = false;
    if (!m_pagesHeld)
        return;
    // SQLite's own: changed pages go out once the cache is full.
    m_db->exec("PRAGMA cache_spill=1");
    m_pagesHeld = false;
}

void StoreConnection::bindRow(Prepared& statement, int first, const std::vector<StoreValue>& values)
{
    m_texts->clear();
    BinderTo<Prepared> out(statement, first, *m_texts);
    for (const StoreValue& value : values)
        out.value(value);
}

void StoreConnection::insert(const EntityDescriptor& entity, qint64 key, const std::vector<StoreValue>& values)
{
    const Use use(*this);
    Prepared& s = sqlFor(entity).insert();
    s.reset();
    s.bind(1, key);
    bindRow(s, 2, values);
    s.run();
}

StoreConnection::Prepared& StoreConnection::insertBatch(EntitySql& sql, const EntityDescriptor& entity, int rows)
{
    if (sql.insertBatch && sql.batchRows == rows)
        return *sql.insertBatch;
    const QString row = QStringLiteral("(?") + QStringLiteral(", ?").repeated(sql.columnCount) + QLatin1Char(')');
    QStringList rowList;
    for (int i = 0; i < rows; ++i)
        rowList.append(row);
    // A statement of several rows that may fail halfway keeps a journal of every page it
    // changes, to take back its own rows; a row placed in kept indexes changes pages all over
    // them. Ending the whole transaction on a conflict instead needs no such journal, and a
    // failed save is rolled back whole anyway.
    sql.insertBatch = std::make_unique<Prepared>(m_db->getHandle(),
        QStringLiteral("INSERT OR ROLLBACK INTO %1 (\"_pk\", %2) VALUES %3")
            .arg(quoted(entity.name), sql.columnList, rowList.join(QLatin1String(", "))));
    sql.batchRows = rows;
    return *sql.insertBatch;
}

void StoreConnection::insertRows(const EntityDescriptor& entity, qint64 firstKey, size_t count, const RowSource& row, bool indexed, BoundValues* bound)
{
    const Use use(*this);
    if (count == 0)
        return;
    EntitySql& sql = sqlFor(entity);
    // Rows that follow the table's last key are bound a NULL key: SQLite gives them the keys
    // of appended rows, which are theirs, and need not search the table for each.
    const bool append = firstKey == maxKey(entity) + 1;
    if (!indexed || count < aheadRows || !insertRowsAhead(sql, entity, firstKey, count, row, append, bound)) {
        TextCache* cache = nullptr;
        if (count >= keptTextRows) {
            cache = m_kept.get();
            cache->begin(sql.columnCount);
        }
        writeRows(
            sql, entity, firstKey, append, 0, count, [this] { m_texts->clear(); },
            [&](Prepared& statement, int first, size_t i) {
                BinderTo<Prepared> out(statement, first, *m_texts, cache, bound);
                row(i, out);
                if (out.next() != first + sql.columnCount)
                    throw rowLacksValues();
            });
    }
    if (append && sqlite3_last_insert_rowid(m_db->getHandle()) != firstKey + qint64(count) - 1)
        throw std::runtime_error("appended rows did not get the keys they were given");
}

template<class Begin, class Values>
void StoreConnection::writeRows(
    EntitySql& sql, const EntityDescriptor& entity, qint64 firstKey, bool append, size_t from, size_t count, const Begin& begin, const Values& values)
{
    const int perRow = sql.columnCount + 1;
    // Row i's key at `first` (NULL for rows that follow the last key), its values after it.
    const auto bindOne = [&](Prepared& statement, int first, size_t i) {
        if (append)
            statement.bindNull(first);
        else
            statement.bind(first, firstKey + qint64(i));
        values(statement, first + 1, i);
    };
    const int rows = batchRowsFor(perRow);
    const size_t end = from + count;
    size_t i = from;
    if (rows > 1 && count >= size_t(rows)) {
        Prepared& batch = insertBatch(sql, entity, rows);
        for (; end - i >= size_t(rows); i += size_t(rows)) {
            if (m_schemaChanged && (i - from) % schemaReadRows < size_t(rows))
                keepSchemaPagesCached();
            batch.reset();
            begin();
            for (int r = 0; r < rows; ++r)
                bindOne(batch, r * perRow + 1, i + size_t(r));
            batch.run();
        }
    }
    Prepared& single = sql.insert();
    for (; i < end; ++i) {
        single.reset();
        begin();
        bindOne(single, 1, i);
        single.run();
    }
}

int StoreConnection::batchRowsFor(int perRow) const
{
    // Within the statement's limit on parameters.
    return std::min(insertBatchRows, sqlite3_limit(m_db->getHandle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1) / perRow);
}

bool StoreConnection::insertRowsAhead(
    EntitySql& sql, const EntityDescriptor& entity, qint64 firstKey, size_t count, const RowSource& row, bool append, BoundValues* bound)
{
    const int columns = sql.columnCount;
    const int perRow = columns + 1;
    TextCache* cache = m_kept.get();
    cache->begin(columns);
    RowsAhead ahead(count, size_t(std::max(batchRowsFor(perRow), 1)) * aheadChunkStatements, columns, cache, row, bound);
    if (!ahead.start())
        return false;
    // A chunk starts with a statement of several rows: after it, that statement's parameters
    // hold the chunk's values of every column that is the same in all its rows.
    const size_t batchRows = size_t(std::max(batchRowsFor(perRow), 1));
    const Prepared* single = &sql.insert();
    while (const MadeRows* chunk = ahead.next()) {
        writeRows(
            sql, entity, firstKey, append, chunk->firstRow, chunk->rowCount, [] {},
            [chunk, columns, batchRows, single](Prepared& statement, int first, size_t i) {
                const size_t row = i - chunk->firstRow;
                if (&statement != single && row >= batchRows)
                    chunk->bindChangingTo(statement, first, row);
                else
                    chunk->bindTo(statement, first, row * size_t(columns), size_t(columns));
            });
        ahead.release();
    }
    return true;
}

void StoreConnection::update(const EntityDescriptor& entity, qint64 key, const std::vector<StoreValue>& values)
{
    const Use use(*this);
    Prepared& s = sqlFor(entity).update();
    s.reset();
    bindRow(s, 1, values);
    s.bind(int(values.size()) + 1, key);
    s.run();
}

void StoreConnection::remove(const EntityDescriptor& entity, qint64 key)
{
    const Use use(*this);
    Prepared& s = sqlFor(entity).remove();
    s.reset();
    s.bind(1, key);
    s.run();
}

void StoreConnection::dropIdIndex(const EntityDescriptor& entity)
{
    const Use use(*this);
    m_db->exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(idIndexName(entity)).toStdString());
    m_schemaChanged = m_schemaChanged || inTransaction();
}

void StoreConnection::createIdIndex(const EntityDescriptor& entity)
{
    const Use use(*this);
    holdPagesThroughIndexBuild();
    m_db->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"id\")").arg(idIndexName(entity), quoted(entity.name)).toStdString());
}

void StoreConnection::dropDeclaredIndexes(const EntityDescriptor& entity)
{
    const Use use(*this);
    for (const IndexDescriptor& index : entity.indexes)
        m_db->exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(index.name)).toStdString());
    m_schemaChanged = m_schemaChanged || inTransaction();
}

namespace {

// As SQLite keeps it, so that an index of another definition is told apart.
QString declaredIndexSql(const EntityDescriptor& entity, const IndexDescriptor& index)
{
    QStringList columns;
    for (const QString& column : index.columns)
        columns.append(quoted(column));
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)%4")
        .arg(quoted(index.name), quoted(entity.name), columns.join(QLatin1String(", ")),
            index.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.where);
}

} // namespace

void StoreConnection::createDeclaredIndexes(const EntityDescriptor& entity)
{
    const Use use(*this);
    holdPagesThroughIndexBuild();
    if (entity.indexes.empty())
        return;
    // Making one index leaves the others' entries as they were: the file's schema is read once.
    const StoredSchema stored(*m_db);
    for (const IndexDescriptor& index : entity.indexes) {
        const QString made = stored.sql(QStringLiteral("index"), index.name);
        if (made != declaredIndexSql(entity, index))
            makeDeclaredIndex(entity, index, !made.isNull());
    }
}

void StoreConnection::makeDeclaredIndex(const EntityDescriptor& entity, const IndexDescriptor& index)
{
    makeDeclaredIndex(entity, index, !StoredSchema(*m_db).sql(QStringLiteral("index"), index.name).isNull());
}

void StoreConnection::makeDeclaredIndex(const EntityDescriptor& entity, const IndexDescriptor& index, bool replacing)
{
    if (replacing)
        m_db->exec(QStringLiteral("DROP INDEX %1").arg(quoted(index.name)).toStdString());
    m_db->exec(declaredIndexSql(entity, index).toStdString());
}

bool StoreConnection::derivedTableWhole(const DerivedTableDescriptor& derived, const StoredSchema& stored)
{
    if (stored.sql(QStringLiteral("table"), derived.name).isNull())
        return false;
    for (const QString& trigger : derived.formerTriggers)
        if (!stored.sql(QStringLiteral("trigger"), trigger).isNull())
            return false;
    for (const QString& statement : derived.create)
        if (!stored.made(derived.name, statement))
            return false;
    return true;
}

void StoreConnection::createDerivedTables(const EntityDescriptor& entity)
{
    const Use use(*this);
    // A table of another definition (or its index), or one an older file kept with triggers,
    // is made again.
    for (const DerivedTableDescriptor& derived : entity.derivedTables)
        if (!derivedTableWhole(derived, StoredSchema(*m_db)))
            makeDerivedTable(entity, derived);
}

void StoreConnection::makeDerivedTable(const EntityDescriptor& entity, const DerivedTableDescriptor& derived)
{
    for (const QString& trigger : derived.formerTriggers)
        m_db->exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoted(trigger)).toStdString());
    m_db->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(derived.name)).toStdString());
    for (const QString& statement : derived.create)
        m_db->exec(statement.toStdString());
    m_unkeptTables.remove(&derived);
    const qint64 last = m_db->execAndGet(QStringLiteral("SELECT COALESCE(MAX(\"_pk\"), 0) FROM %1").arg(quoted(entity.name)).toStdString()).getInt64();
    // A stretch of rows at a time: what the keeper holds until it applies them stays small.
    constexpr qint64 rowsAtOnce = 16384;
    DerivedTableKeeper& fill = keeper(derived);
    for (qint64 first = 1; first <= last; first += rowsAtOnce) {
        fill.begin();
        fill.addRange(first, std::min(last, first + rowsAtOnce - 1));
        fill.apply();
    }
}

bool StoreConnection::lacksIndexPart(const EntityDescriptor& entity, int part, const StoredSchema& stored)
{
    if (part == 0)
        return stored.sql(QStringLiteral("index"), entity.name + QStringLiteral("_id")).isNull();
    const size_t derived = size_t(part - 1);
    if (derived < entity.derivedTables.size())
        return !derivedTableWhole(entity.derivedTables[derived], stored);
    const IndexDescriptor& index = entity.indexes[derived - entity.derivedTables.size()];
    return stored.sql(QStringLiteral("index"), index.name) != declaredIndexSql(entity, index);
}

void StoreConnection::makeIndexPart(const EntityDescriptor& entity, int part)
{
    const size_t derived = size_t(part - 1);
    if (part == 0)
        createIdIndex(entity);
    else if (derived < entity.derivedTables.size())
        makeDerivedTable(entity, entity.derivedTables[derived]);
    else
        makeDeclaredIndex(entity, entity.indexes[derived - entity.derivedTables.size()]);
}

namespace {

// Keeps nothing: the keeper of a table the file lacks.
class NoTableKeeper final : public DerivedTableKeeper {
public:
    void begin() override {}
    void take(const std::vector<qint64>&) override {}
    void add(const std::vector<qint64>&) override {}
    void addRange(qint64, qint64) override {}
    void addBound(qint64, const StoreValue*) override {}
    void apply() override {}
};

} // namespace

DerivedTableKeeper* StoreConnection::keptTable(const DerivedTableDescriptor& derived)
{
    auto it = m_keepers.find(&derived);
    if (it != m_keepers.end())
        return it->get();
    // Until it is made (by this connection or another) it is looked for again in each
    // transaction; once whole it stays so.
    if (m_unkeptTables.contains(&derived))
        return nullptr;
    if (!derivedTableWhole(derived, StoredSchema(*m_db))) {
        m_unkeptTables.insert(&derived);
        return nullptr;
    }
    store::SqlDatabase database(m_db->getHandle());
    it = m_keepers.insert(&derived, std::shared_ptr<DerivedTableKeeper>(derived.keeper(database)));
    return it->get();
}

DerivedTableKeeper& StoreConnection::keeper(const DerivedTableDescriptor& derived)
{
    const Use use(*this);
    static NoTableKeeper none;
    DerivedTableKeeper* kept = keptTable(derived);
    return kept ? *kept : none;
}

void StoreConnection::takeDerived(const EntityDescriptor& entity, const std::vector<qint64>& keys)
{
    const Use use(*this);
    if (keys.empty())
        return;
    for (const DerivedTableDescriptor& derived : entity.derivedTables)
        keeper(derived).take(keys);
}

void StoreConnection::addDerived(const EntityDescriptor& entity, qint64 first, qint64 last, const std::vector<qint64>& keys)
{
    const Use use(*this);
    for (const DerivedTableDescriptor& derived : entity.derivedTables) {
        DerivedTableKeeper& keep = keeper(derived);
        if (first <= last && derived.boundColumns.isEmpty())
            keep.addRange(first, last);
        if (!keys.empty())
            keep.add(keys);
    }
}

void StoreConnection::applyDerived(const EntityDescriptor& entity)
{
    const Use use(*this);
    for (const DerivedTableDescriptor& derived : entity.derivedTables)
        keeper(derived).apply();
}

void StoreConnection::clearDerived(const EntityDescriptor& entity)
{
    const Use use(*this);
    for (const DerivedTableDescriptor& derived : entity.derivedTables) {
        DerivedTableKeeper* kept = keptTable(derived);
        if (!kept)
            continue;
        kept->begin();
        m_db->exec(QStringLiteral("DELETE FROM %1").arg(quoted(derived.name)).toStdString());
    }
}

qint64 StoreConnection::rowCount(const EntityDescriptor& entity)
{
    const Use use(*this);
    if (!hasTable(entity))
        return 0;
    return m_db->execAndGet(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(entity.name)).toStdString()).getInt64();
}

bool StoreConnection::holdsNoRows(const QList<const EntityDescriptor*>& entities)
{
    const Use use(*this);
    QStringList any;
    for (const EntityDescriptor* entity : entities)
        if (hasTable(*entity))
            any.append(QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(quoted(entity->name)));
    if (any.isEmpty())
        return true;
    Prepared s(m_db->getHandle(), QStringLiteral("SELECT ") + any.join(QLatin1String(" OR ")));
    return s.step() && sqlite3_column_int64(s.handle(), 0) == 0;
}

bool StoreConnection::holdsOnly(const EntityDescriptor& entity, const std::vector<qint64>& keys)
{
    const Use use(*this);
    if (!hasTable(entity))
        return true;
    Prepared s(m_db->getHandle(), QStringLiteral("SELECT \"_pk\" FROM %1 ORDER BY \"_pk\"").arg(quoted(entity.name)));
    auto next = keys.cbegin();
    while (s.step()) {
        const qint64 key = sqlite3_column_int64(s.handle(), 0);
        next = std::lower_bound(next, keys.cend(), key);
        if (next == keys.cend() || *next != key) {
            s.reset();
            return false;
        }
    }
    return true;
}

qint64 StoreConnection::dataVersion()
{
    const Use use(*this);
    return m_db->execAndGet("PRAGMA data_version").getInt64();
}

void StoreConnection::execute(const QString& sql)
{
    const Use use(*this);
    m_db->exec(sql.toStdString());
}
