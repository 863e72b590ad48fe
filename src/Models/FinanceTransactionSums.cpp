#include "Models/FinanceTransactionSums.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include <QHash>

#include "Models/FinanceTransaction.h"
#include "Platform/Store/SqlStatement.h"
#include "Platform/Store/StoreValue.h"

namespace {

// plainOneOffSql's conditions, column by column, as a row's bound values are tested.
enum class PlainTest { zero, atMostOne, null, nullOrZero };
struct PlainCondition {
    const char* column;
    PlainTest test;
};
constexpr PlainCondition plainConditions[] { { "isFixed", PlainTest::zero }, { "installments", PlainTest::atMostOne },
    { "isConfirmedOccurrence", PlainTest::zero }, { "parentTransactionID", PlainTest::null }, { "scheduledDate", PlainTest::null },
    { "endDate", PlainTest::null }, { "countImmediately", PlainTest::nullOrZero }, { "needsAccountReview", PlainTest::nullOrZero },
    { "needsCategoryReview", PlainTest::nullOrZero }, { "linkedCashbackTransactionId", PlainTest::null }, { "loanAccountId", PlainTest::null } };

// A bound value as the row holds it: SQLite stores a real that is not a number as NULL.
bool isNull(const StoreValue& v)
{
    const auto* real = std::get_if<double>(&v);
    return std::holds_alternative<std::monostate>(v) || (real && std::isnan(*real));
}

// A bound value as SQL compares it with a number: texts are never equal to or below one.
std::optional<double> numberOf(const StoreValue& v)
{
    if (const auto* integer = std::get_if<qint64>(&v))
        return double(*integer);
    if (const auto* real = std::get_if<double>(&v); real && !std::isnan(*real))
        return *real;
    return std::nullopt;
}

// A real that is not a number is NULL, and compares as none; a text meets no test.
bool meets(const StoreValue& v, PlainTest test)
{
    if (const auto* integer = std::get_if<qint64>(&v)) {
        switch (test) {
        case PlainTest::zero:
        case PlainTest::nullOrZero: return *integer == 0;
        case PlainTest::atMostOne: return *integer <= 1;
        case PlainTest::null: return false;
        }
        return false;
    }
    if (const auto* real = std::get_if<double>(&v)) {
        switch (test) {
        case PlainTest::zero: return *real == 0;
        case PlainTest::atMostOne: return *real <= 1;
        case PlainTest::null: return std::isnan(*real);
        case PlainTest::nullOrZero: return std::isnan(*real) || *real == 0;
        }
        return false;
    }
    return std::holds_alternative<std::monostate>(v) && (test == PlainTest::null || test == PlainTest::nullOrZero);
}

// Writes a class mark and the bytes of `v` at `at`; returns the end.
template<class V>
char* putMarked(char* at, char mark, const V& v)
{
    *at = mark;
    std::memcpy(at + 1, &v, sizeof(V));
    return at + 1 + sizeof(V);
}

// The most bytes putMarked() writes.
constexpr size_t markedBytes = 9;

template<class V>
void appendMarked(std::string& key, char mark, const V& v)
{
    char part[markedBytes];
    key.append(part, size_t(putMarked(part, mark, v) - part));
}

void appendIntegerKey(std::string& key, qint64 integer) { appendMarked(key, 'i', integer); }

// Whole numbers are keyed as integers, as IS compares them.
bool keyedAsInteger(double real) { return real == std::floor(real) && std::abs(real) < 9e18; }

void appendRealKey(std::string& key, double real)
{
    if (keyedAsInteger(real))
        appendIntegerKey(key, qint64(real));
    else
        appendMarked(key, 'f', real);
}

// Appends the value as a key part: numbers equal by value (as IS compares them), texts and
// blobs by their bytes, each class apart.
void appendKeyPart(std::string& key, store::SqlValueRef value)
{
    switch (value.type()) {
    case store::SqlType::integer: appendIntegerKey(key, value.integer()); break;
    case store::SqlType::real: appendRealKey(key, value.real()); break;
    case store::SqlType::null: key.push_back('n'); break;
    default: {
        const bool text = value.type() == store::SqlType::text;
        const QByteArrayView bytes = text ? value.text() : value.blob();
        const auto size = quint32(bytes.size());
        appendMarked(key, text ? 't' : 'b', size);
        if (size > 0)
            key.append(bytes.data(), size);
        break;
    }
    }
}

// A hash of a key made by the functions above: eight of its bytes at a time, as the keys are
// mostly numbers' bytes. One multiply a word, where store::RowHasher's fingerprint of a row
// takes two: every row of a restore is looked up by it.
struct KeyHash {
    size_t operator()(const std::string& key) const noexcept
    {
        constexpr quint64 spreader = 0x9E3779B97F4A7C15ULL;
        quint64 h = quint64(key.size()) * spreader;
        const char* at = key.data();
        size_t left = key.size();
        for (; left >= sizeof(quint64); left -= sizeof(quint64), at += sizeof(quint64)) {
            quint64 word;
            std::memcpy(&word, at, sizeof word);
            h = (h ^ word) * spreader;
            h ^= h >> 29;
        }
        if (left > 0) {
            quint64 word = 0;
            std::memcpy(&word, at, left);
            h = (h ^ word) * spreader;
        }
        return size_t(h ^ (h >> 32));
    }
};

// Numbers for the texts of bound sets, one per text: a group's key holds a text's number, not
// its characters. A column's recent texts are found without hashing all of their characters.
class TextNumbers {
public:
    void clear()
    {
        m_numbers.clear();
        m_recent.clear();
    }

    quint32 number(size_t column, const QString& text)
    {
        if (column >= m_recent.size())
            m_recent.resize(column + 1);
        Recent& recent = m_recent[column][slotOf(text)];
        // The same characters in the same place, or equal ones.
        if (recent.number != 0 && recent.text.size() == text.size() && (recent.text.constData() == text.constData() || recent.text == text))
            return recent.number;
        auto found = m_numbers.constFind(text);
        if (found == m_numbers.cend())
            found = m_numbers.insert(text, quint32(m_numbers.size()) + 1);
        recent = { text, *found };
        return *found;
    }

    // Each number's place among the texts in their order (QString::compare's), by number.
    std::vector<quint32> places() const
    {
        std::vector<const QString*> texts(size_t(m_numbers.size()) + 1, nullptr);
        for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it)
            texts[it.value()] = &it.key();
        std::vector<quint32> numbers;
        for (quint32 n = 1; n < texts.size(); ++n)
            numbers.push_back(n);
        std::sort(numbers.begin(), numbers.end(), [&texts](quint32 a, quint32 b) { return texts[a]->compare(*texts[b]) < 0; });
        std::vector<quint32> out(texts.size(), 0);
        for (size_t i = 0; i < numbers.size(); ++i)
            out[numbers[i]] = quint32(i);
        return out;
    }

private:
    static constexpr size_t recentSlots = 16;
    struct Recent {
        QString text;
        // 0 while empty.
        quint32 number = 0;
    };
    static size_t slotOf(const QString& text)
    {
        const qsizetype size = text.size();
        if (size == 0)
            return 0;
        const QChar* c = text.constData();
        return (size_t(size) * 31 + c[0].unicode() * 7 + c[size / 2].unicode() * 3 + c[size - 1].unicode()) % recentSlots;
    }
    QHash<QString, quint32> m_numbers;
    std::vector<std::array<Recent, recentSlots>> m_recent;
};

// Keeps the sums of plain movements: the rows a write takes and adds are summed by set and
// stretch, and each touched stretch's row is changed once, then each touched set's row of all
// its stretches. A row's first key and latest date are found again (from the movements, or
// from the set's stretches) only when a taken row held them and no added one replaces it.
class PlainSumsKeeper final : public DerivedTableKeeper {
public:
    struct Sql {
        QByteArray byKey;
        QByteArray inRange;
        QByteArray find;
        QByteArray insert;
        // Inserts insertRows rows.
        QByteArray insertMany;
        QByteArray update;
        QByteArray remove;
        QByteArray extremes;
        QByteArray totalExtremes;
        QByteArray any;
        int setCount = 0;
    };

    // Rows one statement inserts into an empty table.
    static constexpr int insertRows = 32;

    PlainSumsKeeper(store::SqlDatabase& db, const Sql& sql)
        : m_setCount(sql.setCount)
        , m_byKey(db, sql.byKey)
        , m_inRange(db, sql.inRange)
        , m_find(db, sql.find)
        , m_insert(db, sql.insert)
        , m_insertMany(db, sql.insertMany)
        , m_update(db, sql.update)
        , m_remove(db, sql.remove)
        , m_extremes(db, sql.extremes)
        , m_totalExtremes(db, sql.totalExtremes)
        , m_any(db, sql.any)
    {
    }

    void begin() override
    {
        m_groups.clear();
        m_boundGroups.clear();
        m_totals.clear();
        m_boundSets.clear();
        m_texts.clear();
        m_utf8.clear();
    }

    void take(const std::vector<qint64>& keys) override { note(keys, -1); }
    void add(const std::vector<qint64>& keys) override { note(keys, 1); }

    void addRange(qint64 first, qint64 last) override
    {
        m_inRange->reset();
        m_inRange->bindInteger(1, first);
        m_inRange->bindInteger(2, last);
        readRows(*m_inRange, 1);
    }

    // Values: the set's, the date, the two amounts, then plainConditions' columns.
    void addBound(qint64 rowKey, const StoreValue* values) override
    {
        const StoreValue* conditions = values + m_setCount + 3;
        for (size_t i = 0; i < std::size(plainConditions); ++i)
            if (!meets(conditions[i], plainConditions[i].test))
                return;
        const std::optional<double> date = numberOf(values[m_setCount]);
        const double bound = FinanceTransaction::plainSumDateBound;
        if (!date || !(*date >= -bound && *date < bound))
            return;
        // As plainSumStretchSql() reckons it.
        const double width = FinanceTransaction::plainSumStretchSeconds;
        const auto whole = qint64(*date / width);
        const qint64 stretch = whole - (*date < double(whole) * width ? 1 : 0);
        // Made in place: the key's room is mostly there from the row before.
        m_key.resize((size_t(m_setCount) + 1) * markedBytes);
        char* at = m_key.data();
        for (int i = 0; i < m_setCount; ++i)
            at = putBoundPart(at, size_t(i), values[i]);
        const size_t setKeySize = size_t(at - m_key.data());
        at = putMarked(at, 'i', stretch);
        m_key.resize(size_t(at - m_key.data()));
        Group& group = m_boundGroups[m_key];
        if (!group.boundSet) {
            // Many stretches of a set: its values are kept once.
            m_setKey.assign(m_key.data(), setKeySize);
            std::vector<StoreValue>& set = m_boundSets[m_setKey];
            if (set.empty())
                set.assign(values, values + m_setCount);
            group.boundSet = &set;
            group.stretch = stretch;
            group.setKeySize = setKeySize;
        }
        const std::optional<double> amount = numberOf(values[m_setCount + 1]);
        const std::optional<double> destination = numberOf(values[m_setCount + 2]);
        group.rows += 1;
        group.amount += amount.value_or(0);
        group.destinationAmount += destination ? *destination : amount.value_or(0);
        group.addedFirst = std::min(group.addedFirst, rowKey);
        group.addedLatest = std::max(group.addedLatest, *date);
    }

    // A bound value as a key part, as appendKeyPart() makes one; a text by its number (a class
    // of its own: such a key is never compared with one read back). Returns the part's end.
    char* putBoundPart(char* at, size_t column, const StoreValue& value)
    {
        if (!isNull(value)) {
            switch (value.index()) {
            case 1: return putMarked(at, 'i', std::get<qint64>(value));
            case 2: {
                const double real = std::get<double>(value);
                return keyedAsInteger(real) ? putMarked(at, 'i', qint64(real)) : putMarked(at, 'f', real);
            }
            case 3: return putMarked(at, 'u', m_texts.number(column, std::get<QString>(value)));
            default: break;
            }
        }
        *at = 'n';
        return at + 1;
    }

    // Groups of rows read back and of rows as bound are applied one after the other: each
    // changes the stretch's row as it then stands.
    void apply() override
    {
        try {
            // Into an empty table, rows only added as bound make one row per group, none
            // of which is there yet (a restore, a first import).
            const bool fresh = m_groups.empty() && !m_boundGroups.empty() && isEmpty();
            for (auto& [key, group] : m_groups) {
                applyGroup(group);
                addToTotal(key, group);
            }
            std::vector<Fresh> fresher;
            for (auto& [key, group] : m_boundGroups) {
                if (fresh)
                    fresher.push_back({ &key, &group });
                else
                    applyGroup(group);
                addToTotal(key, group);
            }
            // The sets' rows after their stretches': a first key or latest date found again
            // reads the stretches as they now stand. Into an empty table each is new.
            for (auto& [key, total] : m_totals) {
                if (fresh)
                    fresher.push_back({ &key, &total });
                else
                    applyGroup(total);
            }
            insertGroups(fresher);
        } catch (...) {
            begin();
            throw;
        }
        begin();
    }

private:
    struct Group {
        // The set's values as read back, or else as bound.
        std::vector<store::SqlValue> set;
        // Else the set's values as bound, in m_boundSets.
        const std::vector<StoreValue>* boundSet = nullptr;
        // None for the set's row of all its stretches.
        std::optional<qint64> stretch;
        // The part of the group's key that names its set.
        size_t setKeySize = 0;
        qint64 rows = 0;
        double amount = 0;
        double destinationAmount = 0;
        qint64 addedFirst = std::numeric_limits<qint64>::max();
        double addedLatest = -std::numeric_limits<double>::infinity();
        qint64 takenFirst = std::numeric_limits<qint64>::max();
        double takenLatest = -std::numeric_limits<double>::infinity();
        // A stretch's row of all its set's stretches (see addToTotal()).
        const Group* total = nullptr;
        // A set's place in the index's order of the sets (see indexOrder()).
        size_t setPlace = 0;
    };

    void note(const std::vector<qint64>& keys, int sign)
    {
        for (const qint64 key : keys) {
            m_byKey->reset();
            m_byKey->bindInteger(1, key);
            readRows(*m_byKey, sign);
        }
    }

    // Columns: the set's, the stretch, the date, the two amounts, the row key.
    void readRows(store::SqlStatement& rows, int sign)
    {
        std::string key;
        while (rows.step()) {
            key.clear();
            for (int i = 0; i < m_setCount; ++i)
                appendKeyPart(key, rows.value(i));
            const size_t setKeySize = key.size();
            appendKeyPart(key, rows.value(m_setCount));
            Group& group = m_groups[key];
            if (group.set.empty()) {
                for (int i = 0; i < m_setCount; ++i)
                    group.set.emplace_back(rows.value(i));
                group.stretch = rows.integer(m_setCount);
                group.setKeySize = setKeySize;
            }
            const double date = rows.real(m_setCount + 1);
            const qint64 rowKey = rows.integer(m_setCount + 4);
            group.rows += sign;
            group.amount += sign * rows.real(m_setCount + 2);
            group.destinationAmount += sign * rows.real(m_setCount + 3);
            if (sign > 0) {
                group.addedFirst = std::min(group.addedFirst, rowKey);
                group.addedLatest = std::max(group.addedLatest, date);
            } else {
                group.takenFirst = std::min(group.takenFirst, rowKey);
                group.takenLatest = std::max(group.takenLatest, date);
            }
        }
        rows.reset();
    }

    // Adds a stretch's changes to its set's row of all stretches.
    void addToTotal(const std::string& key, Group& group)
    {
        m_setKey.assign(key, 0, group.setKeySize);
        Group& total = m_totals[m_setKey];
        group.total = &total;
        if (total.set.empty() && !total.boundSet) {
            for (const store::SqlValue& value : group.set)
                total.set.emplace_back(value.ref());
            total.boundSet = group.boundSet;
        }
        total.rows += group.rows;
        total.amount += group.amount;
        total.destinationAmount += group.destinationAmount;
        total.addedFirst = std::min(total.addedFirst, group.addedFirst);
        total.addedLatest = std::max(total.addedLatest, group.addedLatest);
        total.takenFirst = std::min(total.takenFirst, group.takenFirst);
        total.takenLatest = std::max(total.takenLatest, group.takenLatest);
    }

    // Resets the statement and binds the stretch (or NULL) at 1 and the set's values after it.
    void bindSet(store::SqlStatement& statement, const Group& group)
    {
        statement.reset();
        bindSetAt(statement, group, 1);
    }

    void bindSetAt(store::SqlStatement& statement, const Group& group, int first)
    {
        if (group.stretch)
            statement.bindInteger(first, *group.stretch);
        else
            statement.bindNull(first);
        for (int i = 0; i < m_setCount; ++i) {
            if (group.set.empty())
                bindBound(statement, first + 1 + i, (*group.boundSet)[size_t(i)]);
            else
                statement.bindValue(first + 1 + i, group.set[size_t(i)].ref());
        }
    }

    void bindBound(store::SqlStatement& statement, int index, const StoreValue& value)
    {
        switch (value.index()) {
        case 1: statement.bindInteger(index, std::get<qint64>(value)); break;
        case 2: statement.bindReal(index, std::get<double>(value)); break;
        case 3: {
            // As the row's own text was bound: UTF-8, made once per text. Each statement binds
            // all of a set's values before it runs, so none runs on bytes let go by begin().
            const QString& text = std::get<QString>(value);
            auto utf8 = m_utf8.constFind(text);
            if (utf8 == m_utf8.cend())
                utf8 = m_utf8.insert(text, text.toUtf8());
            statement.bindKeptText(index, *utf8);
            break;
        }
        default: statement.bindNull(index); break;
        }
    }

    bool isEmpty()
    {
        m_any->reset();
        const bool row = m_any->step();
        m_any->reset();
        return !row;
    }

    // A row for a stretch the table does not hold yet.
    void insertGroup(const Group& group)
    {
        m_insert->reset();
        bindRow(*m_insert, group, 1);
        m_insert->run();
    }

    // Binds the row for `group` from parameter `first` on, as the insert statements list them.
    void bindRow(store::SqlStatement& statement, const Group& group, int first)
    {
        bindSetAt(statement, group, first);
        statement.bindInteger(first + m_setCount + 1, group.rows);
        statement.bindReal(first + m_setCount + 2, group.amount);
        statement.bindReal(first + m_setCount + 3, group.destinationAmount);
        statement.bindInteger(first + m_setCount + 4, group.addedFirst);
        statement.bindReal(first + m_setCount + 5, group.addedLatest);
    }

    // A group bound as rows, and its key as putBoundPart() made it.
    struct Fresh {
        const std::string* key;
        Group* group;
    };

    // A set's value as the index on the sets orders it: NULL, then numbers by value, then
    // texts by their place among the texts.
    struct OrderPart {
        int rank;
        double value;
        bool operator<(const OrderPart& o) const { return rank != o.rank ? rank < o.rank : value < o.value; }
        bool operator!=(const OrderPart& o) const { return rank != o.rank || value != o.value; }
    };

    // Rows for stretches and sets the table does not hold yet: in the order of its index on the
    // sets, many to a statement, so that each goes into the index beside the one before it
    // rather than being looked for from the index's top.
    void insertGroups(const std::vector<Fresh>& fresh)
    {
        const std::vector<Group const*> groups = indexOrder(fresh);
        const int perRow = m_setCount + 6;
        size_t i = 0;
        for (; groups.size() - i >= size_t(insertRows); i += size_t(insertRows)) {
            m_insertMany->reset();
            for (int r = 0; r < insertRows; ++r)
                bindRow(*m_insertMany, *groups[i + size_t(r)], 1 + r * perRow);
            m_insertMany->run();
        }
        for (; i < groups.size(); ++i)
            insertGroup(*groups[i]);
    }

    // The groups as the index on the sets orders them: by their sets' values, then their
    // stretch (NULL, the set's row of all stretches, first). The sets are ordered once, each
    // read from its key; a stretch's row then takes its set's place.
    std::vector<const Group*> indexOrder(const std::vector<Fresh>& fresh) const
    {
        const std::vector<quint32> places = m_texts.places();
        const size_t width = size_t(m_setCount);
        std::vector<const Fresh*> sets;
        for (const Fresh& f : fresh)
            if (!f.group->stretch)
                sets.push_back(&f);
        std::vector<OrderPart> parts(sets.size() * width);
        for (size_t g = 0; g < sets.size(); ++g) {
            const char* at = sets[g]->key->data();
            for (size_t i = 0; i < width; ++i)
                parts[g * width + i] = orderPart(at, places);
        }
        std::vector<size_t> setOrder(sets.size());
        for (size_t g = 0; g < setOrder.size(); ++g)
            setOrder[g] = g;
        std::sort(setOrder.begin(), setOrder.end(), [&](size_t a, size_t b) {
            for (size_t i = 0; i < width; ++i)
                if (parts[a * width + i] != parts[b * width + i])
                    return parts[a * width + i] < parts[b * width + i];
            return false;
        });
        for (size_t place = 0; place < setOrder.size(); ++place)
            sets[setOrder[place]]->group->setPlace = place;
        const auto setPlaceOf = [](const Group& g) { return g.stretch ? g.total->setPlace : g.setPlace; };
        std::vector<const Group*> out;
        out.reserve(fresh.size());
        for (const Fresh& f : fresh)
            out.push_back(f.group);
        std::sort(out.begin(), out.end(), [&](const Group* x, const Group* y) {
            const size_t a = setPlaceOf(*x);
            const size_t b = setPlaceOf(*y);
            if (a != b)
                return a < b;
            if (x->stretch.has_value() != y->stretch.has_value())
                return !x->stretch.has_value();
            return x->stretch.value_or(0) < y->stretch.value_or(0);
        });
        return out;
    }

    // Reads the key part at `at` (as putBoundPart() wrote it) and moves past it.
    static OrderPart orderPart(const char*& at, const std::vector<quint32>& places)
    {
        const char mark = *at++;
        switch (mark) {
        case 'i': {
            qint64 integer;
            std::memcpy(&integer, at, sizeof integer);
            at += sizeof integer;
            return { 1, double(integer) };
        }
        case 'f': {
            double real;
            std::memcpy(&real, at, sizeof real);
            at += sizeof real;
            return { 1, real };
        }
        case 'u': {
            quint32 number;
            std::memcpy(&number, at, sizeof number);
            at += sizeof number;
            return { 2, double(places[number]) };
        }
        default: return { 0, 0 };
        }
    }

    void applyGroup(const Group& group)
    {
        store::SqlStatement& find = *m_find;
        bindSet(find, group);
        if (!find.step()) {
            find.reset();
            if (group.rows > 0)
                insertGroup(group);
            return;
        }
        const qint64 rowid = find.integer(0);
        const qint64 rows = find.integer(1) + group.rows;
        qint64 firstKey = find.integer(2);
        double latest = find.real(3);
        find.reset();
        if (rows <= 0) {
            m_remove->reset();
            m_remove->bindInteger(1, rowid);
            m_remove->run();
            return;
        }
        // A taken row held the first key (the least) or the latest date when it equals it.
        const bool firstGone = group.takenFirst == firstKey && group.addedFirst > firstKey;
        const bool latestGone = group.takenLatest == latest && !(group.addedLatest >= latest);
        firstKey = std::min(firstKey, group.addedFirst);
        latest = std::max(latest, group.addedLatest);
        if (firstGone || latestGone) {
            store::SqlStatement& extremes = group.stretch ? *m_extremes : *m_totalExtremes;
            bindSet(extremes, group);
            if (extremes.step()) {
                if (firstGone)
                    firstKey = extremes.integer(0);
                if (latestGone)
                    latest = extremes.real(1);
            }
            extremes.reset();
        }
        m_update->reset();
        m_update->bindInteger(1, rows);
        m_update->bindReal(2, group.amount);
        m_update->bindReal(3, group.destinationAmount);
        m_update->bindInteger(4, firstKey);
        m_update->bindReal(5, latest);
        m_update->bindInteger(6, rowid);
        m_update->run();
    }

    int m_setCount;
    store::LazySqlStatement m_byKey;
    store::LazySqlStatement m_inRange;
    store::LazySqlStatement m_find;
    store::LazySqlStatement m_insert;
    store::LazySqlStatement m_insertMany;
    store::LazySqlStatement m_update;
    store::LazySqlStatement m_remove;
    store::LazySqlStatement m_extremes;
    store::LazySqlStatement m_totalExtremes;
    store::LazySqlStatement m_any;
    std::unordered_map<std::string, Group, KeyHash> m_groups;
    std::unordered_map<std::string, Group, KeyHash> m_boundGroups;
    // By the part of their stretches' keys that names the set.
    std::unordered_map<std::string, Group, KeyHash> m_totals;
    // The values of the sets bound since begin(), by the part of a key that names the set.
    std::unordered_map<std::string, std::vector<StoreValue>, KeyHash> m_boundSets;
    std::string m_key;
    std::string m_setKey;
    TextNumbers m_texts;
    // The UTF-8 of the texts bound since begin().
    QHash<QString, QByteArray> m_utf8;
};

} // namespace

QStringList plainMovementSums::withConditionColumns(QStringList columns)
{
    for (const PlainCondition& condition : plainConditions)
        if (!columns.contains(QLatin1String(condition.column)))
            columns.append(QString::fromLatin1(condition.column));
    return columns;
}

DerivedTableDescriptor plainMovementSums::derivedTable()
{
    using T = FinanceTransaction;
    const QString table = QStringLiteral("\"%1\"").arg(QLatin1String(T::plainSumsTable));
    const QString movements = QStringLiteral("\"FinanceTransaction\"");
    const QStringList& sumColumns = T::plainSumColumns();
    QStringList sets;
    for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date"))))
        sets.append(QStringLiteral("\"%1\"").arg(column));
    const QString width = QString::number(T::plainSumStretchSeconds, 'f', 1);
    const QString bound = QString::number(T::plainSumDateBound, 'f', 1);
    const QString plain = QString::fromLatin1(T::plainOneOffSql);
    const QString setList = sets.join(QLatin1String(", "));
    DerivedTableDescriptor out;
    out.name = QLatin1String(T::plainSumsTable);
    QStringList definitions { QStringLiteral("\"stretch\" INTEGER") };
    definitions.append(sets);
    definitions.append({ QStringLiteral("\"rows\" INTEGER"), QStringLiteral("\"sumAmount\" REAL"), QStringLiteral("\"sumDestinationAmount\" REAL"),
        QStringLiteral("\"firstKey\" INTEGER"), QStringLiteral("\"latest\" REAL") });
    // The index: every set column, then the stretch (a write finds a row by it, and a read
    // takes the sums grouped by set in its order, with no sort). The sets' rows of all their
    // stretches have one of their own, holding all they are read for.
    out.create = { QStringLiteral("CREATE TABLE %1 (%2)").arg(table, definitions.join(QLatin1String(", "))),
        QStringLiteral("CREATE INDEX \"%1_set\" ON %2 (%3, \"stretch\")").arg(QLatin1String(T::plainSumsTable), table, setList),
        QStringLiteral("CREATE INDEX \"%1\" ON %2 (%3, \"rows\", \"sumAmount\", \"sumDestinationAmount\", \"firstKey\", \"latest\")"
                       " WHERE \"stretch\" IS NULL")
            .arg(QLatin1String(T::plainSumTotalsIndex), table, setList) };
    PlainSumsKeeper::Sql sql;
    sql.setCount = int(sets.size());
    // A counted movement's set, stretch, date, amounts and row key.
    const QString counted = QStringLiteral("SELECT %1, %2, \"date\", COALESCE(\"totalAmount\", 0), COALESCE(\"destinationAmount\", \"totalAmount\", 0),"
                                           " \"_pk\" FROM %3 WHERE %4 AND %5 AND \"date\" >= -%6 AND \"date\" < %6")
                                .arg(setList, T::plainSumStretchSql(QStringLiteral("\"date\"")), movements);
    sql.byKey = counted.arg(QStringLiteral("\"_pk\" = ?1"), plain, bound).toUtf8();
    sql.inRange = counted.arg(QStringLiteral("\"_pk\" BETWEEN ?1 AND ?2"), plain, bound).toUtf8();
    QStringList sameSet;
    for (qsizetype i = 0; i < sets.size(); ++i)
        sameSet.append(QStringLiteral("%1 IS ?%2").arg(sets[i]).arg(i + 2));
    const QString ofSet = sameSet.join(QLatin1String(" AND "));
    // A stretch's row, or with ?1 NULL the set's row of all its stretches.
    sql.find = QStringLiteral("SELECT rowid, \"rows\", \"firstKey\", \"latest\" FROM %1 WHERE \"stretch\" IS ?1 AND %2").arg(table, ofSet).toUtf8();
    sql.any = QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table).toUtf8();
    QStringList marks;
    for (qsizetype i = 0; i < sets.size() + 6; ++i)
        marks.append(QStringLiteral("?%1").arg(i + 1));
    const QString insertInto
        = QStringLiteral("INSERT INTO %1 (\"stretch\", %2, \"rows\", \"sumAmount\", \"sumDestinationAmount\", \"firstKey\", \"latest\") VALUES ")
              .arg(table, setList);
    sql.insert = (insertInto + QLatin1Char('(') + marks.join(QLatin1String(", ")) + QLatin1Char(')')).toUtf8();
    const QString row = QLatin1Char('(') + QStringLiteral("?, ").repeated(marks.size() - 1) + QStringLiteral("?)");
    QStringList rows;
    for (int i = 0; i < PlainSumsKeeper::insertRows; ++i)
        rows.append(row);
    sql.insertMany = (insertInto + rows.join(QLatin1String(", "))).toUtf8();
    sql.update = QStringLiteral("UPDATE %1 SET \"rows\" = ?1, \"sumAmount\" = \"sumAmount\" + ?2, \"sumDestinationAmount\" = \"sumDestinationAmount\" + ?3,"
                                " \"firstKey\" = ?4, \"latest\" = ?5 WHERE rowid = ?6")
                     .arg(table)
                     .toUtf8();
    sql.remove = QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(table).toUtf8();
    // Served by the index of plain movements by their accounts and date.
    sql.extremes = QStringLiteral("SELECT MIN(\"_pk\"), MAX(\"date\") FROM %1 WHERE %2 AND %3 AND \"date\" >= ?1 * %4 AND \"date\" < (?1 + 1) * %4")
                       .arg(movements, plain, ofSet, width)
                       .toUtf8();
    sql.totalExtremes = QStringLiteral("SELECT MIN(\"firstKey\"), MAX(\"latest\") FROM %1 WHERE \"stretch\" IS NOT NULL AND %2").arg(table, ofSet).toUtf8();
    out.boundColumns = sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date")));
    out.boundColumns.append({ QStringLiteral("date"), QStringLiteral("totalAmount"), QStringLiteral("destinationAmount") });
    for (const PlainCondition& condition : plainConditions)
        out.boundColumns.append(QString::fromLatin1(condition.column));
    out.keeper = [sql](store::SqlDatabase& db) -> std::unique_ptr<DerivedTableKeeper> { return std::make_unique<PlainSumsKeeper>(db, sql); };
    const QString prefix = QLatin1String(T::plainSumsTable);
    out.formerTriggers = { prefix + QStringLiteral("_insert"), prefix + QStringLiteral("_update"), prefix + QStringLiteral("_delete") };
    return out;
}
