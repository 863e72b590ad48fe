#include "Models/FinanceTransaction.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include <sqlite3.h>

#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"

FinanceTransaction::FinanceTransaction() = default;

FinanceTransaction::FinanceTransaction(store::ForRow)
    : date()
    , id()
{
}

FinanceTransaction::FinanceTransaction(const QString& title_, double totalAmount_, Date date_, TransactionType type_,
    TransactionCategory* category_, FinanceAccount* account_, FinanceAccount* destinationAccount_)
    : FinanceTransaction(Params { .title = title_,
        .totalAmount = totalAmount_,
        .date = date_,
        .type = type_,
        .category = category_,
        .account = account_,
        .destinationAccount = destinationAccount_ })
{
}

FinanceTransaction::FinanceTransaction(const Params& p)
    : typeRaw(p.type.rawValue())
    , date(p.date)
    , totalAmount(p.totalAmount)
    , parentTransactionID(p.parentTransactionID)
    , installments(p.installments)
    , isFixed(p.isFixed)
    , isConfirmedOccurrence(p.isConfirmedOccurrence)
    , countImmediately(p.countImmediately)
    , scheduledDate(p.scheduledDate)
    , id(p.id ? *p.id : store::newRecordId())
    , title(p.title)
    , recurrenceFrequencyRaw(p.recurrenceFrequency.rawValue())
    , hasReminders(p.hasReminders)
    , isAutomated(p.isAutomated)
    , generatesCashback(p.generatesCashback)
    , requiresManualConfirmation(p.requiresManualConfirmation)
    , ticketID(p.ticketID)
    , linkedCashbackTransactionId(p.linkedCashbackTransactionId)
    , ticketStoreName(p.ticketStoreName)
{
    category = p.category;
    account = p.account;
    destinationAccount = p.destinationAccount;
}

const char* const FinanceTransaction::plainOneOffSql = "\"isFixed\" = 0 AND \"installments\" <= 1 AND \"isConfirmedOccurrence\" = 0"
    " AND \"parentTransactionID\" IS NULL AND \"scheduledDate\" IS NULL AND \"endDate\" IS NULL"
    " AND COALESCE(\"countImmediately\", 0) = 0 AND COALESCE(\"needsAccountReview\", 0) = 0"
    " AND COALESCE(\"needsCategoryReview\", 0) = 0"
    " AND \"linkedCashbackTransactionId\" IS NULL AND \"loanAccountId\" IS NULL";

const QStringList& FinanceTransaction::plainSumColumns()
{
    // What tells sets of plain movements apart, then what is added up, then the id.
    static const QStringList columns { QStringLiteral("_account_pk"), QStringLiteral("account"), QStringLiteral("_destinationAccount_pk"),
        QStringLiteral("destinationAccount"), QStringLiteral("typeRaw"), QStringLiteral("currencyCode"), QStringLiteral("originalCurrency"),
        QStringLiteral("isActive"), QStringLiteral("isCompleted"), QStringLiteral("requiresManualConfirmation"), QStringLiteral("hiddenDates"),
        QStringLiteral("recurrenceFrequencyRaw"), QStringLiteral("advancedPaymentsTotal"), QStringLiteral("date"), QStringLiteral("totalAmount"),
        QStringLiteral("destinationAmount"), QStringLiteral("id") };
    return columns;
}

QString FinanceTransaction::plainOneOffSqlOf(const QString& row)
{
    // Each double-quoted name of letters and underscores gets the row's prefix (no regular
    // expression: this runs at every start of a process reading the store).
    const QLatin1StringView sql(FinanceTransaction::plainOneOffSql);
    const auto isNameChar = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    QString out;
    out.reserve(sql.size() * 2);
    qsizetype i = 0;
    while (i < sql.size()) {
        qsizetype end = i + 1;
        if (sql[i] == u'"') {
            while (end < sql.size() && isNameChar(sql[end].toLatin1()))
                ++end;
        }
        if (sql[i] == u'"' && end > i + 1 && end < sql.size() && sql[end] == u'"') {
            out += row + QLatin1Char('.') + sql.mid(i, end + 1 - i);
            i = end + 1;
        } else {
            out += sql[i];
            ++i;
        }
    }
    return out;
}

namespace {

// The columns plainOneOffSql reads: held in both indexes, so that a read through them needs no row.
QStringList withPlainConditionColumns(QStringList columns)
{
    for (const char* column : { "isFixed", "installments", "isConfirmedOccurrence", "parentTransactionID", "scheduledDate", "endDate",
             "countImmediately", "needsAccountReview", "needsCategoryReview", "linkedCashbackTransactionId", "loanAccountId" })
        if (!columns.contains(QLatin1String(column)))
            columns.append(QString::fromLatin1(column));
    return columns;
}


using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepared(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    return Statement(raw, &sqlite3_finalize);
}

// Equal as GROUP BY takes them: numbers by value, texts and blobs by their bytes.
bool sameValue(sqlite3_value* a, sqlite3_value* b)
{
    const int type = sqlite3_value_type(a);
    const int other = sqlite3_value_type(b);
    const auto numeric = [](int t) { return t == SQLITE_INTEGER || t == SQLITE_FLOAT; };
    if (numeric(type) && numeric(other)) {
        if (type == SQLITE_INTEGER && other == SQLITE_INTEGER)
            return sqlite3_value_int64(a) == sqlite3_value_int64(b);
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    }
    if (type != other)
        return false;
    if (type == SQLITE_NULL)
        return true;
    const int size = sqlite3_value_bytes(a);
    if (size != sqlite3_value_bytes(b))
        return false;
    const void* bytesA = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(a)) : sqlite3_value_blob(a);
    const void* bytesB = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(b)) : sqlite3_value_blob(b);
    return size == 0 || std::memcmp(bytesA, bytesB, size_t(size)) == 0;
}

// Fills the sums from `walk` (the set's `setCount` columns, date, amount, destination amount and
// row key of each plain movement, in the order of the sets and dates) through `insert`; only
// movements dated within plainSumDateBound count.
void fillPlainSums(sqlite3* db, const QByteArray& walk, const QByteArray& insert, int setCount)
{
    const Statement rows = prepared(db, walk);
    const Statement add = prepared(db, insert);
    using Value = std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)>;
    std::vector<Value> set;
    qint64 stretch = 0;
    qint64 count = 0;
    double amount = 0;
    double destinationAmount = 0;
    qint64 firstKey = 0;
    double latest = 0;
    const auto flush = [&] {
        if (count == 0)
            return;
        sqlite3_stmt* raw = add.get();
        sqlite3_reset(raw);
        sqlite3_bind_int64(raw, 1, stretch);
        for (int i = 0; i < setCount; ++i)
            sqlite3_bind_value(raw, 2 + i, set[size_t(i)].get());
        sqlite3_bind_int64(raw, setCount + 2, count);
        sqlite3_bind_double(raw, setCount + 3, amount);
        sqlite3_bind_double(raw, setCount + 4, destinationAmount);
        sqlite3_bind_int64(raw, setCount + 5, firstKey);
        sqlite3_bind_double(raw, setCount + 6, latest);
        if (sqlite3_step(raw) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        count = 0;
    };
    sqlite3_stmt* raw = rows.get();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        const int dateType = sqlite3_column_type(raw, setCount);
        const double date = sqlite3_column_double(raw, setCount);
        if ((dateType != SQLITE_INTEGER && dateType != SQLITE_FLOAT) || !(date >= -FinanceTransaction::plainSumDateBound)
            || !(date < FinanceTransaction::plainSumDateBound))
            continue;
        // As plainSumStretchSql().
        qint64 own = qint64(date / FinanceTransaction::plainSumStretchSeconds);
        if (date < double(own) * FinanceTransaction::plainSumStretchSeconds)
            --own;
        bool same = count > 0 && own == stretch;
        for (int i = 0; same && i < setCount; ++i)
            same = sameValue(set[size_t(i)].get(), sqlite3_column_value(raw, i));
        if (!same) {
            flush();
            set.clear();
            for (int i = 0; i < setCount; ++i) {
                set.emplace_back(sqlite3_value_dup(sqlite3_column_value(raw, i)), &sqlite3_value_free);
                if (!set.back())
                    throw std::bad_alloc();
            }
            stretch = own;
            amount = 0;
            destinationAmount = 0;
            firstKey = sqlite3_column_int64(raw, setCount + 3);
            latest = date;
        }
        ++count;
        amount += sqlite3_column_double(raw, setCount + 1);
        destinationAmount += sqlite3_column_double(raw, setCount + 2);
        firstKey = std::min(firstKey, sqlite3_column_int64(raw, setCount + 3));
        latest = std::max(latest, date);
    }
    if (step != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    flush();
}

// The sums of plain movements by set and stretch of dates, and the triggers keeping them.
DerivedTableDescriptor plainSums()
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
    // Of the row `r`: counted, its set's row matches, its set's columns.
    const auto countedOf = [&](const QString& r) { return QStringLiteral("%1.\"date\" >= -%2 AND %1.\"date\" < %2").arg(r, bound); };
    const auto ofSet = [&](const QString& r) {
        QStringList terms { QStringLiteral("\"stretch\" = %1").arg(T::plainSumStretchSql(r + QStringLiteral(".\"date\""))) };
        for (const QString& column : sets)
            terms.append(QStringLiteral("%1 IS %2.%1").arg(column, r));
        return terms.join(QLatin1String(" AND "));
    };
    const auto valuesOf = [&](const QString& r) {
        QStringList values;
        for (const QString& column : sets)
            values.append(r + QLatin1Char('.') + column);
        return values.join(QLatin1String(", "));
    };
    const QString columns = QStringLiteral("\"stretch\", %1, \"rows\", \"sumAmount\", \"sumDestinationAmount\", \"firstKey\", \"latest\"")
                                .arg(sets.join(QLatin1String(", ")));
    const auto when = [&](const QString& r) { return T::plainOneOffSqlOf(r) + QStringLiteral(" AND ") + countedOf(r); };
    // The movements of the set and stretch of `r`, as a condition on the movements (served by
    // the index of plain movements: the set's columns, then the date).
    const auto sameStretch = [&](const QString& r) {
        const QString stretch = T::plainSumStretchSql(r + QStringLiteral(".\"date\""));
        QStringList same { plain };
        for (const QString& column : sets)
            same.append(QStringLiteral("%1 IS %2.%1").arg(column, r));
        same.append(QStringLiteral("\"date\" >= %1 * %2 AND \"date\" < (%1 + 1) * %2").arg(stretch, width));
        return same.join(QLatin1String(" AND "));
    };
    // `r` (when counted) added to its set's row.
    const auto add = [&](const QString& r) {
        return QStringLiteral("UPDATE %1 SET \"rows\" = \"rows\" + 1, \"sumAmount\" = \"sumAmount\" + COALESCE(%2.\"totalAmount\", 0),"
                              " \"sumDestinationAmount\" = \"sumDestinationAmount\" + COALESCE(%2.\"destinationAmount\", %2.\"totalAmount\", 0),"
                              " \"firstKey\" = MIN(\"firstKey\", %2.\"_pk\"), \"latest\" = MAX(\"latest\", %2.\"date\") WHERE %3 AND %4;"
                              " INSERT INTO %1 (%5) SELECT %6, %7, 1, COALESCE(%2.\"totalAmount\", 0), COALESCE(%2.\"destinationAmount\", %2.\"totalAmount\", 0),"
                              " %2.\"_pk\", %2.\"date\" WHERE %4 AND NOT EXISTS (SELECT 1 FROM %1 WHERE %3);")
            .arg(table, r, ofSet(r), when(r), columns, T::plainSumStretchSql(r + QStringLiteral(".\"date\"")), valuesOf(r));
    };
    // `r` (when counted) taken from its set's row, gone once it stands for none; its first key
    // and latest date found again when `r` held them and `stays` (SQL) does not keep it there
    // with a date no earlier.
    const auto take = [&](const QString& r, const QString& stays, const QString& later) {
        return QStringLiteral("UPDATE %1 SET \"rows\" = \"rows\" - 1, \"sumAmount\" = \"sumAmount\" - COALESCE(%2.\"totalAmount\", 0),"
                              " \"sumDestinationAmount\" = \"sumDestinationAmount\" - COALESCE(%2.\"destinationAmount\", %2.\"totalAmount\", 0)"
                              " WHERE %3 AND %4;"
                              " DELETE FROM %1 WHERE %3 AND %4 AND \"rows\" <= 0;"
                              " UPDATE %1 SET \"firstKey\" = (SELECT MIN(\"_pk\") FROM %5 WHERE %6) WHERE %3 AND %4 AND \"firstKey\" = %2.\"_pk\" AND NOT (%7);"
                              " UPDATE %1 SET \"latest\" = (SELECT MAX(\"date\") FROM %5 WHERE %6) WHERE %3 AND %4 AND \"latest\" = %2.\"date\" AND NOT (%7 AND %8);")
            .arg(table, r, ofSet(r), when(r), movements, sameStretch(r), stays, later);
    };
    // Whether NEW stays in OLD's set and stretch.
    QStringList stays { when(QStringLiteral("NEW")),
        QStringLiteral("%1 = %2").arg(T::plainSumStretchSql(QStringLiteral("NEW.\"date\"")), T::plainSumStretchSql(QStringLiteral("OLD.\"date\""))) };
    for (const QString& column : sets)
        stays.append(QStringLiteral("NEW.%1 IS OLD.%1").arg(column));
    DerivedTableDescriptor out;
    out.name = QLatin1String(T::plainSumsTable);
    QStringList definitions { QStringLiteral("\"stretch\" INTEGER") };
    definitions.append(sets);
    definitions.append({ QStringLiteral("\"rows\" INTEGER"), QStringLiteral("\"sumAmount\" REAL"), QStringLiteral("\"sumDestinationAmount\" REAL"),
        QStringLiteral("\"firstKey\" INTEGER"), QStringLiteral("\"latest\" REAL") });
    // The index: every set column, then the stretch (the triggers find a row by it, and a read
    // takes the sums grouped by set in its order, with no sort).
    out.create = { QStringLiteral("CREATE TABLE %1 (%2)").arg(table, definitions.join(QLatin1String(", "))),
        QStringLiteral("CREATE INDEX \"%1_set\" ON %2 (%3, \"stretch\")").arg(QLatin1String(T::plainSumsTable), table, sets.join(QLatin1String(", "))) };
    // One walk of the index of plain movements (the set's columns, then the date): each set's
    // stretches come in turn, summed as they pass (a GROUP BY would sort every movement).
    const QByteArray walk = QStringLiteral("SELECT %1, \"date\", \"totalAmount\", COALESCE(\"destinationAmount\", \"totalAmount\"), \"_pk\""
                                        " FROM %2 WHERE %3 ORDER BY %1, \"date\"")
                             .arg(sets.join(QLatin1String(", ")), movements, plain)
                             .toUtf8();
    QStringList marks;
    for (qsizetype i = 0; i < sets.size() + 6; ++i)
        marks.append(QStringLiteral("?"));
    const QByteArray insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(QLatin1String(", "))).toUtf8();
    out.fill = [walk, insert, setCount = int(sets.size())](sqlite3* db) { fillPlainSums(db, walk, insert, setCount); };
    const QString prefix = QLatin1String(T::plainSumsTable);
    // Each write adds to and takes from the rows of its sets: no walk but for a first key or
    // latest date that leaves a row.
    out.triggers.append({ prefix + QStringLiteral("_insert"),
        QStringLiteral("CREATE TRIGGER \"%1_insert\" AFTER INSERT ON %2 WHEN %3 BEGIN %4 END")
            .arg(prefix, movements, when(QStringLiteral("NEW")), add(QStringLiteral("NEW"))) });
    out.triggers.append({ prefix + QStringLiteral("_update"),
        QStringLiteral("CREATE TRIGGER \"%1_update\" AFTER UPDATE ON %2 WHEN (%3) OR (%4) BEGIN %5 %6 END")
            .arg(prefix, movements, when(QStringLiteral("OLD")), when(QStringLiteral("NEW")), add(QStringLiteral("NEW")),
                take(QStringLiteral("OLD"), stays.join(QLatin1String(" AND ")), QStringLiteral("NEW.\"date\" >= OLD.\"date\""))) });
    out.triggers.append({ prefix + QStringLiteral("_delete"),
        QStringLiteral("CREATE TRIGGER \"%1_delete\" AFTER DELETE ON %2 WHEN %3 BEGIN %4 END")
            .arg(prefix, movements, when(QStringLiteral("OLD")), take(QStringLiteral("OLD"), QStringLiteral("0"), QStringLiteral("0"))) });
    return out;
}

} // namespace

const char* const FinanceTransaction::plainSumsTable = "FinanceTransaction_plainSums";

QString FinanceTransaction::plainSumStretchSql(const QString& date)
{
    // floor(): CAST truncates towards zero.
    const QString width = QString::number(plainSumStretchSeconds, 'f', 1);
    return QStringLiteral("(CAST(%1 / %2 AS INTEGER) - (%1 < CAST(%1 / %2 AS INTEGER) * %2))").arg(date, width);
}

const EntityDescriptor& FinanceTransaction::entityDescriptor()
{
    using T = FinanceTransaction;
    static const auto entity = EntityBuilder<T>("FinanceTransaction")
                                   .field("id", &T::id)
                                   .field("title", &T::title)
                                   .field("totalAmount", &T::totalAmount)
                                   .field("date", &T::date)
                                   .field("scheduledDate", &T::scheduledDate)
                                   .field("typeRaw", &T::typeRaw)
                                   .toOne("category", &T::category)
                                   .toOne("account", &T::account)
                                   .toOne("destinationAccount", &T::destinationAccount)
                                   .field("originalAmount", &T::originalAmount)
                                   .field("originalCurrency", &T::originalCurrency)
                                   .field("exchangeRateUsed", &T::exchangeRateUsed)
                                   .field("fxFee", &T::fxFee)
                                   .field("destinationAmount", &T::destinationAmount)
                                   .field("isFixed", &T::isFixed)
                                   .field("installments", &T::installments)
                                   .field("hasReminders", &T::hasReminders)
                                   .field("endDate", &T::endDate)
                                   .field("isActive", &T::isActive)
                                   .field("isCompleted", &T::isCompleted)
                                   .field("hiddenDates", &T::hiddenDates)
                                   .field("parentTransactionID", &T::parentTransactionID)
                                   .field("advancedPaymentsTotal", &T::advancedPaymentsTotal)
                                   .field("recurrenceFrequencyRaw", &T::recurrenceFrequencyRaw)
                                   .field("ticketID", &T::ticketID)
                                   .field("ticketStoreName", &T::ticketStoreName)
                                   .field("isConfirmedOccurrence", &T::isConfirmedOccurrence)
                                   .field("countImmediately", &T::countImmediately)
                                   .field("isAutomated", &T::isAutomated)
                                   .field("linkedCashbackTransactionId", &T::linkedCashbackTransactionId)
                                   .field("generatesCashback", &T::generatesCashback)
                                   .field("requiresManualConfirmation", &T::requiresManualConfirmation)
                                   .field("importHash", &T::importHash)
                                   .field("importSource", &T::importSource)
                                   .field("importBatchID", &T::importBatchID)
                                   .field("externalTransactionID", &T::externalTransactionID)
                                   .field("currencyCode", &T::currencyCode)
                                   .field("needsAccountReview", &T::needsAccountReview)
                                   .field("needsCategoryReview", &T::needsCategoryReview)
                                   .field("rawCardName", &T::rawCardName)
                                   .field("rawMerchantName", &T::rawMerchantName)
                                   .field("loanAccountId", &T::loanAccountId)
                                   .index("FinanceTransaction_plain", withPlainConditionColumns(plainSumColumns()), QString::fromLatin1(plainOneOffSql))
                                   .index("FinanceTransaction_plainDate", { QStringLiteral("date") }, QString::fromLatin1(plainOneOffSql))
                                   .index("FinanceTransaction_notPlain",
                                       withPlainConditionColumns({ QStringLiteral("parentTransactionID"), QStringLiteral("linkedCashbackTransactionId") }),
                                       QStringLiteral("COALESCE(%1, 0) = 0").arg(QLatin1String(plainOneOffSql)))
                                   .derivedTable(plainSums())
                                   .build();
    return *entity;
}

bool FinanceTransaction::needsManualConfirmation() const
{
    return requiresManualConfirmation.value_or(true);
}

void FinanceTransaction::setNeedsManualConfirmation(bool value)
{
    requiresManualConfirmation = value;
}

RecurrenceFrequency FinanceTransaction::recurrenceFrequency() const
{
    return RecurrenceFrequency::fromRawValue(recurrenceFrequencyRaw.value_or(QString())).value_or(RecurrenceFrequency::monthly);
}

void FinanceTransaction::setRecurrenceFrequency(const RecurrenceFrequency& value)
{
    recurrenceFrequencyRaw = value.rawValue();
}

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A fraction such as "3/12": digits on both sides of a slash, as [0-9]+/[0-9]+ matches.
bool containsFraction(QStringView text)
{
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text[i] == u'/' && isDigit(text[i - 1]) && isDigit(text[i + 1]))
            return true;
    return false;
}

// ASCII capitals read as their small letters.
char16_t foldedAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// Whether `needle` (lower-case ASCII) starts at `at`, ASCII capitals read as their small letters.
bool startsFolded(const char16_t* at, const char16_t* end, QLatin1StringView needle)
{
    if (end - at < needle.size())
        return false;
    for (qsizetype i = 0; i < needle.size(); ++i)
        if (foldedAscii(at[i]) != char16_t(needle[i].unicode()))
            return false;
    return true;
}

bool namesInstallment(const QString& rawTitle)
{
    // Lowercasing turns ASCII capitals into small letters and any other character into
    // something that is not ASCII, except U+0130 (into "i" and a dot) and U+212A (into "k"):
    // up to the first of those, the original text answers directly in one pass, its other
    // characters matching nothing. What it finds there, the lowercased text holds too.
    const auto* const begin = reinterpret_cast<const char16_t*>(rawTitle.constData());
    const auto* const end = begin + rawTitle.size();
    for (const char16_t* at = begin; at != end; ++at) {
        switch (foldedAscii(*at)) {
        case u'c':
            if (startsFolded(at, end, QLatin1StringView("cuota")))
                return true;
            break;
        case u'm':
            if (startsFolded(at, end, QLatin1StringView("msi")))
                return true;
            break;
        case u'/':
            if (at != begin && at + 1 != end && isDigit(at[-1]) && isDigit(at[1]))
                return true;
            break;
        case 0x0130:
        case 0x212A: {
            const QString title = Text::lowercased(rawTitle);
            return title.contains(QLatin1String("cuota")) || title.contains(QLatin1String("msi")) || containsFraction(title);
        }
        default:
            break;
        }
    }
    return false;
}

} // namespace

bool FinanceTransaction::titleNamesInstallment() const
{
    return m_titleStyleCache.read(title, namesInstallment);
}

TransactionType FinanceTransaction::readType() const
{
    m_type = parsedRawValue<TransactionType>(typeRaw).value_or(TransactionType::expense);
    m_typeText = typeRaw;
    m_typeKnown = true;
    return m_type;
}

void FinanceTransaction::setType(TransactionType value)
{
    typeRaw = value.rawValue();
}

double FinanceTransaction::installmentAmount() const
{
    return installments > 1 ? totalAmount / double(installments) : totalAmount;
}

std::optional<Date> FinanceTransaction::installmentDate(qint64 n) const
{
    return installmentDate(n, Calendar::current());
}

std::optional<Date> FinanceTransaction::installmentDate(qint64 n, const Calendar& calendar) const
{
    const RecurrenceInterval step = recurrenceFrequency().interval();
    CalendarComponent component = CalendarComponent::Day;
    qint64 per = 15;
    switch (step.kind) {
    case RecurrenceInterval::Kind::days:
        per = step.value;
        break;
    case RecurrenceInterval::Kind::months:
        component = CalendarComponent::Month;
        per = step.value;
        break;
    case RecurrenceInterval::Kind::semiMonthly:
        break;
    }
    // Counts from imported or restored data can be anything: a product that does not fit
    // the calendar's range gives no date instead of wrapping around.
    qint64 amount = 0;
    if (__builtin_mul_overflow(n, per, &amount) || amount > std::numeric_limits<int>::max()
        || amount < std::numeric_limits<int>::min())
        return std::nullopt;
    if (amount == 0)
        return date;
    const Date result = calendar.adding(component, int(amount), date);
    // The calendar hands back the input unchanged when it cannot form the date.
    if (result == date || !std::isfinite(result.timeIntervalSinceReferenceDate()))
        return std::nullopt;
    return result;
}
