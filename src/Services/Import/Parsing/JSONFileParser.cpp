/*
 * Turns JSON text into tables of text cells, one per kind of entity. parseRich checks the nesting,
 * parses, gathers the lists of objects, infers the kind of each list, replaces account and
 * category ids by names, flattens the objects into rows and picks a primary table. The names are
 * collected from all lists before the first item is changed, so the order of lists in the document
 * does not matter. When parsing fails, the same bytes are read again with an event-driven reader
 * to find the row and field for the message.
 */
#include "Services/Import/Parsing/JSONFileParser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <cmath>
#include <map>
#include <set>

#include "Platform/Text.h"
#include "Services/Import/Inference/ColumnDetector.h"

namespace {

using Json = OrderedJson;
using Lookup = std::map<std::string, std::string>;

// A table while it is built: headers sorted by code point (UTF-8 byte order).
struct RawTable {
    // Cell j of a row belongs to headers[j]. flattenArray gives each row one cell per header, and
    // mergeInto lays rows out anew to keep this true when the headers grow.
    std::vector<std::string> headers;
    std::vector<std::vector<QString>> rows;
};

// The length is passed on, so a text with U+0000 inside is not cut there.
QString qs(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Takes a null pointer as "not text", so the result of member() can be passed in unchecked.
bool isText(const Json* value)
{
    return value && value->is_string();
}

// Null when the member is absent. The pointer leads into `object` and must not be used after a
// member has been added to it, because that may move the members.
const Json* member(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// Depth of the deepest array or object, counted outside strings, stopping past `limit`.
int nestingDepth(const std::string& text, int limit)
{
    // Works on raw bytes before anything is parsed: {"a":[1]} gives 2. A backslash in a string
    // shields just the next character, so an escaped quote does not end the string. Stray closing
    // brackets can take depth below zero; such text is left for the parser to refuse.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<std::string> extractId(const Json& item)
{
    // An "id" that is neither text nor a whole number (null, 1.5) does not end the search; the
    // other names are then tried, as text only.
    if (const Json* id = member(item, "id")) {
        if (id->is_string())
            return id->get<std::string>();
        if (id->is_number_integer())
            return id->dump();
        // 7.0 gives "7", the same key as the integer 7. Below 9.0e15 a double holds whole numbers
        // exactly and the cast to long long cannot overflow.
        if (id->is_number_float()) {
            const double value = id->get<double>();
            if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
                return std::to_string(static_cast<long long>(value));
        }
    }
    for (const char* name : { "account_id", "category_id", "uuid" })
        if (const Json* id = member(item, name); isText(id))
            return id->get<std::string>();
    return std::nullopt;
}

std::optional<std::string> extractName(const Json& item)
{
    // The names are tried in this order, and one that holds an empty text or another type is
    // passed over.
    for (const char* name : { "name", "account_name", "category_name", "title" })
        if (const Json* value = member(item, name); isText(value) && !value->get_ref<const std::string&>().empty())
            return value->get<std::string>();
    return std::nullopt;
}

// The value of `primary`, or of `fallback` when `primary` is absent.
const Json* reference(const Json& item, const char* primary, const char* fallback)
{
    // A member that is present with the value null counts as present, so the fallback is not read
    // then.
    if (const Json* value = member(item, primary))
        return value;
    return member(item, fallback);
}

void resolve(Json& item, const Json* ref, const Lookup& lookup, const char* target)
{
    // A reference that is not text, or that the lookup does not hold, leaves the item as it is. An
    // "account" that already holds a name therefore stays, while "a1" becomes "Banco" when the
    // accounts list has that id.
    if (!isText(ref))
        return;
    const auto found = lookup.find(ref->get<std::string>());
    // This may add a member to `item` and so invalidate `ref`, which can point into it; `ref` is
    // not read after this.
    if (found != lookup.end())
        item[target] = found->second;
}

void enrichItems(std::vector<Json>& items, ImportEntityType type, const Lookup& accounts, const Lookup& categories)
{
    for (Json& item : items) {
        if (type == ImportEntityType::transaction) {
            resolve(item, reference(item, "account_id", "account"), accounts, "account");
            resolve(item, reference(item, "destination_account_id", "destination_account"), accounts,
                "destination_account");
            resolve(item, reference(item, "category_id", "category"), categories, "category");
            // The first of these names that is present decides, even if its value is blank or not
            // text. Only when it gives no title does a payee, or else the notes, fill "title".
            const Json* title = nullptr;
            for (const char* name : { "title", "name", "concept", "description" })
                if ((title = member(item, name)))
                    break;
            const bool hasTitle = isText(title) && !Text::trimmed(qs(title->get<std::string>())).isEmpty();
            if (!hasTitle) {
                for (const char* name : { "payee", "notes" }) {
                    const Json* value = member(item, name);
                    if (isText(value) && !value->get_ref<const std::string&>().empty()) {
                        item["title"] = value->get<std::string>();
                        // `value` points into the item that was just changed, so the loop must not
                        // go on using it.
                        break;
                    }
                }
            }
        } else if (type == ImportEntityType::budget) {
            // A budget can list several categories, but only the first is looked up: ["c2","c5"]
            // takes the name of c2. If the list is missing, empty, mixed with other types or
            // starts with an unknown id, "category_id" is tried.
            const Json* ids = member(item, "category_ids");
            bool done = false;
            if (ids && ids->is_array() && !ids->empty()
                && std::all_of(ids->begin(), ids->end(), [](const Json& id) { return id.is_string(); })) {
                const auto found = categories.find(ids->front().get<std::string>());
                if (found != categories.end()) {
                    item["category"] = found->second;
                    done = true;
                }
            }
            if (!done)
                resolve(item, member(item, "category_id"), categories, "category");
        }
    }
}

QString stringValue(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return qs(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return qs(value.dump());
    // Fixed notation keeps exponents out of the cells: 1e-7 becomes "0.0000001", where dump()
    // would write an exponent, and 12.50 becomes "12.5".
    case Json::value_t::number_float: {
        const double number = value.get<double>();
        // Large enough for any finite double: the longest fixed forms, those of the smallest
        // magnitudes, take well under 400 characters.
        char buffer[512];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
        if (result.ec != std::errc())
            return qs(value.dump());
        return QString::fromLatin1(buffer, result.ptr - buffer);
    }
    // Null gives the same empty cell as a member the object lacks.
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::array:
    case Json::value_t::object:
    case Json::value_t::binary:
        break;
    }
    // A list, or an empty object, becomes one cell of compact JSON. With `replace`, invalid UTF-8
    // is written as a replacement character instead of making dump() throw.
    return qs(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The plain members of an object; a member object gives its own members as name.member.
void flattenObject(const Json& object, const std::string& prefix, std::map<std::string, const Json*>& into)
{
    // {"a":{"b":1},"c":[1,2]} gives "a.b" and "c". If a member is literally named "a.b" as well,
    // the one met later takes the entry. The map holds pointers, so the object must outlive it
    // unchanged.
    for (const auto& entry : object.items()) {
        const std::string name = prefix + entry.key();
        if (entry.value().is_object() && !entry.value().empty())
            flattenObject(entry.value(), name + '.', into);
        else
            into[name] = &entry.value();
    }
}

// Two passes: the first collects the names used by any item, the second writes the rows, with an
// empty cell where an item lacks a name. [{"a":1},{"b":2}] gives headers a, b and rows "1","" and
// "","2".
RawTable flattenArray(const std::vector<Json>& items)
{
    RawTable table;
    if (items.empty())
        return table;
    std::vector<std::map<std::string, const Json*>> flat(items.size());
    std::set<std::string> names;
    for (size_t i = 0; i < items.size(); ++i) {
        flattenObject(items[i], {}, flat[i]);
        for (const auto& entry : flat[i])
            names.insert(entry.first);
    }
    table.headers.assign(names.begin(), names.end());
    table.rows.reserve(items.size());
    for (const auto& item : flat) {
        std::vector<QString> row;
        row.reserve(table.headers.size());
        for (const std::string& header : table.headers) {
            const auto found = item.find(header);
            row.push_back(found == item.end() ? QString() : stringValue(*found->second));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The headers become the sorted union of both tables, and the stored rows stay ahead of the added
// ones. Merging headers a, c with b, c gives a, b, c; the stored rows are then read at positions
// 0, -1, 1 and the added ones at -1, 0, 1, where -1 means an empty cell.
void mergeInto(RawTable& stored, RawTable added)
{
    std::set<std::string> names(stored.headers.begin(), stored.headers.end());
    names.insert(added.headers.begin(), added.headers.end());
    const std::vector<std::string> merged(names.begin(), names.end());
    const auto relay = [&](const std::vector<std::string>& former, std::vector<std::vector<QString>>& rows,
                           std::vector<std::vector<QString>>& out) {
        std::vector<int> positions;
        for (const std::string& header : merged) {
            const auto at = std::find(former.begin(), former.end(), header);
            positions.push_back(at == former.end() ? -1 : int(at - former.begin()));
        }
        for (auto& row : rows) {
            // Cells are moved out of the former row; no position occurs twice, because the headers
            // of a table are distinct.
            std::vector<QString> laid;
            laid.reserve(merged.size());
            for (int position : positions)
                laid.push_back(position >= 0 && position < int(row.size()) ? std::move(row[position]) : QString());
            out.push_back(std::move(laid));
        }
    };
    std::vector<std::vector<QString>> rows;
    relay(stored.headers, stored.rows, rows);
    relay(added.headers, added.rows, rows);
    stored.headers = merged;
    stored.rows = std::move(rows);
}

ImportTable toTable(RawTable raw)
{
    ImportTable table;
    for (const std::string& header : raw.headers)
        table.headers.append(qs(header));
    table.rows.reserve(qsizetype(raw.rows.size()));
    for (auto& row : raw.rows)
        table.rows.append(QStringList(std::make_move_iterator(row.begin()), std::make_move_iterator(row.end())));
    return table;
}

// Follows the JSON reader's events to tell where it stopped: the row (from 1) within the
// first list of the document and the field (member names joined by ".", as the cells
// name them) of the value it could not read.
class FailureLocator : public nlohmann::json_sax<Json> {
public:
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& name) override
    {
        // The reader reports a key only inside an object, so there is a level to write to.
        m_levels.back().key = name;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override
    {
        m_position = position;
        m_token = token;
        // 406 is the id the JSON library gives its out-of-range error for a number too large for a
        // double. Returning false ends the reading and leaves m_levels as it stood at the failure,
        // which place() depends on.
        m_overflow = error.id == 406;
        return false;
    }

    // Where the reader stopped: the byte count read, its last token, whether it was a number
    // too large for a double.
    std::size_t position() const { return m_position; }
    const std::string& token() const { return m_token; }
    bool overflow() const { return m_overflow; }

    // The row and field of the value after the last one read.
    std::pair<int, QString> place() const
    {
        // For {"movimientos":[{"monto":1},{"monto":1e999}]} the levels are an object, a list with
        // 2 values and an object at key "monto". The list clears the field collected so far and
        // sets row 2, then "monto" is appended. Without a list the row stays 1.
        int row = 1;
        QStringList field;
        bool inRow = true;
        bool rowFound = false;
        for (size_t i = 0; i < m_levels.size(); ++i) {
            const Level& level = m_levels[i];
            const bool last = i + 1 == m_levels.size();
            if (level.array) {
                if (!rowFound) {
                    rowFound = true;
                    field.clear();
                    // An object or list inside this one was counted when it opened. A plain value
                    // that failed was not, hence the 1 added when this list is the innermost
                    // level: in [1, NaN] one value is counted and the row is 2.
                    row = int(std::min<std::size_t>(last ? level.values + 1 : level.values, INT_MAX));
                } else {
                    // A list inside a row is one cell, named by the member holding it.
                    inRow = false;
                }
            } else if (inRow) {
                field.append(qs(level.key));
            }
        }
        return { row, field.join(QLatin1Char('.')) };
    }

private:
    // `values` counts the values begun directly in this level, and `key` is the latest member
    // name, unused for a list.
    struct Level {
        bool array = false;
        std::size_t values = 0;
        std::string key;
    };

    bool value()
    {
        if (!m_levels.empty())
            ++m_levels.back().values;
        return true;
    }
    bool open(bool array)
    {
        // Counted in the parent before the push; afterwards back() would be the new level itself.
        value();
        m_levels.push_back({ array, 0, {} });
        return true;
    }
    bool close()
    {
        m_levels.pop_back();
        return true;
    }

    // The arrays and objects still open, outermost first.
    std::vector<Level> m_levels;
    std::size_t m_position = 0;
    std::string m_token;
    bool m_overflow = false;
};

// The whole word written around byte `position`, the JSON punctuation and spaces excluded.
std::string writtenWord(const std::string& bytes, std::size_t position)
{
    // strchr also finds the terminating zero of its string, so a zero byte delimits a word too.
    const auto delimits = [](char c) { return std::strchr(" \t\r\n:,[]{}\"", c) != nullptr; };
    // `position` counts the bytes read, so the last one read is just before it. For {"a":nan} and
    // position 7, begin goes to 6, then back to 5 after the colon, and end runs to 8: "nan". If
    // the last byte read is itself a delimiter that follows another, the word is empty.
    std::size_t begin = std::min(position, bytes.size());
    if (begin > 0)
        --begin;
    while (begin > 0 && !delimits(bytes[begin - 1]))
        --begin;
    std::size_t end = begin;
    while (end < bytes.size() && !delimits(bytes[end]) && end - begin < 40)
        ++end;
    return bytes.substr(begin, end - begin);
}

bool namesNotANumber(const std::string& word)
{
    // Letter case and one leading sign are ignored, so "-Infinity" and "NaN" both match.
    QString text = Text::lowercased(qs(word));
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    return text == QLatin1String("nan") || text == QLatin1String("inf") || text == QLatin1String("infinity");
}

// The error for text the reader refused: a value it cannot hold where it stands, else the
// syntax error at the byte where it stopped.
JSONParserError readerFailure(const std::string& bytes)
{
    // Meant for bytes that Json::parse has just refused: this second pass fails at the same place,
    // and its events supply the row and field that the exception does not give.
    FailureLocator locator;
    Json::sax_parse(bytes, &locator);
    const auto [row, field] = locator.place();
    if (locator.overflow())
        return JSONParserError(JSONParserError::Kind::numberOutOfRange, row, field, qs(locator.token()));
    const std::string word = writtenWord(bytes, locator.position());
    if (namesNotANumber(word))
        return JSONParserError(JSONParserError::Kind::notANumber, row, field, qs(word));
    return JSONParserError(JSONParserError::Kind::invalidSyntax,
        QStringLiteral("revisa el carácter %1.").arg(qulonglong(locator.position())));
}

} // namespace

// The message is built in a lambda called on the spot, because the base class needs it before the
// constructor body runs.
JSONParserError::JSONParserError(Kind kind, const QString& detail)
    : ImportError([&] {
        switch (kind) {
        case Kind::invalidData:
            return QStringLiteral("No se pudo leer el contenido del archivo JSON.");
        case Kind::unsupportedStructure:
            return QStringLiteral("La estructura del archivo JSON no es compatible. Se espera un arreglo de "
                                  "objetos o un objeto que contenga colecciones de datos.");
        case Kind::invalidSyntax:
            return QStringLiteral("El archivo JSON no es válido: ") + detail;
        // A full stop is added after the detail here, so the caller leaves it out; the detail of
        // invalidSyntax brings its own.
        case Kind::nestedDocument:
            return QStringLiteral("El archivo JSON es un documento anidado sin una lista de registros en sus primeros "
                                  "niveles: ") + detail + QStringLiteral(". Se espera un arreglo de objetos, por ejemplo "
                                          "{\"movimientos\": [{...}, {...}]}.");
        case Kind::numberOutOfRange:
        case Kind::notANumber:
            return QStringLiteral("El archivo JSON tiene un valor que no se puede leer: ") + detail;
        case Kind::nestingTooDeep:
            break;
        }
        return QStringLiteral("El archivo JSON tiene demasiados niveles anidados (máximo %1).")
            .arg(JSONFileParser::maxNestingDepth);
    }())
    , m_kind(kind)
{
}

// For kind numberOutOfRange, row 2, field "monto" and text "1e999" the message ends in "la fila 2,
// campo «monto»: 1e999."; an empty field drops that part. Any kind other than notANumber gets the
// out-of-range wording.
JSONParserError::JSONParserError(Kind kind, int row, const QString& field, const QString& text)
    : ImportError((kind == Kind::notANumber ? QStringLiteral("El archivo JSON tiene un valor que no es un número en ")
                                            : QStringLiteral("El archivo JSON tiene un número fuera de rango en "))
          + QStringLiteral("la fila %1").arg(row) + (field.isEmpty() ? QString() : QStringLiteral(", campo «%1»").arg(field))
          + QStringLiteral(": ") + text + QLatin1Char('.'))
    , m_kind(kind)
    , m_row(row)
    , m_field(field)
{
}

void JSONFileParser::scanForCollections(const Json& dict, int depth, std::vector<RawCollection>& into)
{
    // The document is depth 0 and objects down to depth 3 are searched, so a list is found under
    // at most three nested member objects.
    if (depth >= 4)
        return;
    for (const auto& entry : dict.items()) {
        const Json& value = entry.value();
        // A list that is empty or holds anything but objects is passed over. The items are copied,
        // and lists inside them are not collected; they end up as cells.
        if (value.is_array() && !value.empty()
            && std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_object(); })) {
            into.push_back({ entry.key(), std::vector<Json>(value.begin(), value.end()) });
        } else if (value.is_object()) {
            scanForCollections(value, depth + 1, into);
        }
    }
}

ImportEntityType JSONFileParser::inferEntityType(const RawCollection& collection)
{
    const QString key = Text::lowercased(qs(collection.key));
    // In the order they are tried: every word of a kind before the next kind.
    static constexpr std::pair<const char*, ImportEntityType> keywords[] {
        { "transac", ImportEntityType::transaction },
        { "movimiento", ImportEntityType::transaction },
        { "movement", ImportEntityType::transaction },
        { "operation", ImportEntityType::transaction },
        { "operacion", ImportEntityType::transaction },
        { "gasto", ImportEntityType::transaction },
        { "income", ImportEntityType::transaction },
        { "record", ImportEntityType::transaction },
        { "account", ImportEntityType::account },
        { "cuenta", ImportEntityType::account },
        { "wallet", ImportEntityType::account },
        { "banco", ImportEntityType::account },
        { "categor", ImportEntityType::category },
        { "tag", ImportEntityType::category },
        { "rubro", ImportEntityType::category },
        { "budget", ImportEntityType::budget },
        { "presupuesto", ImportEntityType::budget },
        { "goal", ImportEntityType::objective },
        { "objective", ImportEntityType::objective },
        { "meta", ImportEntityType::objective },
        { "objetivo", ImportEntityType::objective },
        { "recur", ImportEntityType::variableExpense },
        { "fixed", ImportEntityType::variableExpense },
        { "variable", ImportEntityType::variableExpense },
    };
    // Matches parts of the key, so the order of the table matters: "recurring_transactions"
    // contains both "transac" and "recur" and is taken as transactions.
    for (const auto& [word, type] : keywords)
        if (key.contains(QLatin1String(word)))
            return type;
    // No word fits the key, so the member names of the first item stand for the whole list and the
    // column detector decides.
    QStringList names;
    if (!collection.items.empty())
        for (const auto& entry : collection.items.front().items())
            names.append(qs(entry.key()));
    const ColumnDetector detector;
    return detector.detectEntityType(names, detector.detect(names));
}

ParsedJSONData JSONFileParser::parseRich(const QString& text) const
{
    const QByteArray utf8 = text.toUtf8();
    const std::string bytes(utf8.constData(), size_t(utf8.size()));
    // Checked first because flattenObject calls itself once per nested object; the limit bounds
    // that recursion.
    if (nestingDepth(bytes, maxNestingDepth) > maxNestingDepth)
        throw JSONParserError(JSONParserError::Kind::nestingTooDeep);
    Json document;
    try {
        document = Json::parse(bytes);
    } catch (const Json::parse_error&) {
        // Both exceptions lead to the same second reading: broken syntax raises parse_error, a
        // number too large for a double raises out_of_range.
        throw readerFailure(bytes);
    } catch (const Json::out_of_range&) {
        throw readerFailure(bytes);
    }

    std::vector<RawCollection> collections;
    if (document.is_array()) {
        if (!std::all_of(document.begin(), document.end(), [](const Json& item) { return item.is_object(); }))
            throw JSONParserError(JSONParserError::Kind::unsupportedStructure);
        // A bare list has no key, and this one matches "transac" in inferEntityType, so its items
        // are always taken as transactions. An empty list passes the check above and ends in a
        // result without tables.
        collections.push_back({ "transactions", std::vector<Json>(document.begin(), document.end()) });
    } else if (document.is_object()) {
        scanForCollections(document, 0, collections);
        if (collections.empty()) {
            // One record of plain values; anything structured has its records deeper than read.
            for (const auto& entry : document.items())
                if (entry.value().is_object() || entry.value().is_array())
                    throw JSONParserError(JSONParserError::Kind::nestedDocument,
                        QStringLiteral("«%1» guarda un objeto o una lista").arg(qs(entry.key())));
            // "item" matches none of the key words, so the kind of a single record is settled by
            // its member names.
            collections.push_back({ "item", { document } });
        }
    } else {
        throw JSONParserError(JSONParserError::Kind::unsupportedStructure);
    }
    // The collections hold copies, so the parsed tree can be freed before the tables are built.
    document = Json();

    // types[i] belongs to collections[i]; the later loop relies on the two staying in step.
    std::vector<ImportEntityType> types;
    Lookup accounts;
    Lookup categories;
    for (const RawCollection& collection : collections) {
        const ImportEntityType type = inferEntityType(collection);
        types.push_back(type);
        Lookup* lookup = type == ImportEntityType::account ? &accounts
            : type == ImportEntityType::category           ? &categories
                                                           : nullptr;
        if (!lookup)
            continue;
        for (const Json& item : collection.items) {
            // An entry needs both an id and a name to be usable for lookups. When an id occurs
            // twice, the later name replaces the earlier one.
            const auto id = extractId(item);
            const auto name = extractName(item);
            if (id && name)
                (*lookup)[*id] = *name;
        }
    }

    std::map<ImportEntityType, RawTable> tables;
    for (size_t i = 0; i < collections.size(); ++i) {
        enrichItems(collections[i].items, types[i], accounts, categories);
        RawTable table = flattenArray(collections[i].items);
        // The cells are already texts of their own, so the items can be released before the next
        // list is flattened.
        collections[i].items.clear();
        if (table.rows.empty())
            continue;
        // Two lists may be of the same kind, such as "gastos" and "income"; their rows then share
        // one table.
        const auto stored = tables.find(types[i]);
        if (stored == tables.end())
            tables.emplace(types[i], std::move(table));
        else
            mergeInto(stored->second, std::move(table));
    }

    ParsedJSONData result;
    const auto transactions = tables.find(ImportEntityType::transaction);
    // With a transaction table, primaryEntity keeps the value it starts with. Otherwise the table
    // with the most rows is chosen; on a tie the kind that comes first in the map's order stays,
    // since only a larger count replaces it.
    if (transactions == tables.end()) {
        size_t most = 0;
        for (const auto& [type, table] : tables)
            if (table.rows.size() > most) {
                most = table.rows.size();
                result.primaryEntity = type;
            }
    }
    // Moves the tables out, so this has to follow the row counting above.
    for (auto& [type, table] : tables)
        result.entityTables.emplace(type, toTable(std::move(table)));
    // The primary table is copied and also stays in entityTables. With no tables at all, nothing
    // is found and no headers or rows are set.
    if (const auto primary = result.entityTables.find(result.primaryEntity); primary != result.entityTables.end()) {
        result.primaryHeaders = primary->second.headers;
        result.primaryRows = primary->second.rows;
    }
    return result;
}
