/*
 * Cuts the movements of each set from or to a card at the dates of that card's series and
 * instalment purchases, and adds up those that lie between two such dates. The dates and the field
 * list are prepared first; then each set is read either through the store's sums by stretch or row
 * by row. Both ways feed m_cardSums, which closeRuns() empties after each set. The results leave
 * as row keys in m_unsummed and as sums in m_opens.
 */
#include "Engine/Ledger/LedgerCardRuns.h"

#include <algorithm>
#include <map>
#include <new>

#include "Models/FinanceTransaction.h"

void LedgerSnapshot::CardRuns::readCardSets()
{
    // Both calls must come first: the readers look dates up in m_boundaries, and m_cardsBeforeTime
    // and m_fieldCount are set by chooseCardRuns().
    readCardDates();
    chooseCardRuns();
    const double cardsDay = std::min(m_cardsBeforeTime, m_day);
    // No stretch starts before -plainSumDateBound, so with a day at or before that bound no
    // stretch can lie wholly before it, and the rows are read directly.
    if (m_stretched && cardsDay > -FinanceTransaction::plainSumDateBound)
        readCardSetsThroughStretches(cardsDay);
    else
        readCardSetsOneByOne();
}

void LedgerSnapshot::CardRuns::readCardDates()
{
    m_reader.each(QStringLiteral("SELECT \"date\", \"_account_pk\", UPPER(\"account\"), \"_destinationAccount_pk\", UPPER(\"destinationAccount\")"
                               " FROM %1 WHERE COALESCE(%2, 0) = 0 AND COALESCE(\"isFixed\" = 1 OR \"installments\" > 1, 0)")
                      .arg(m_table, m_plain),
        {}, [&](store::SqlStatement& raw) {
            const store::SqlType dateType = raw.type(0);
            if (dateType != store::SqlType::real && dateType != store::SqlType::integer)
                return;
            const double date = raw.real(0);
            // Columns 1 and 3 hold the row keys of the two sides, and the column after each holds
            // the id in upper case. A movement that names a card in both ways adds its date twice;
            // the unique() below drops the second.
            for (int column : { 1, 3 }) {
                if (const std::optional<qint64> key = cardOf(raw, column))
                    m_boundaries[*key].push_back(date);
                if (raw.type(column + 1) != store::SqlType::text)
                    continue;
                const QByteArrayView id = raw.text(column + 1);
                for (auto card = m_cardIds.cbegin(); card != m_cardIds.cend(); ++card)
                    if (*card == id)
                        m_boundaries[card.key()].push_back(date);
            }
        });
    // addRow() and the stretch reader search these lists by bisection, so they must be in
    // ascending order.
    for (std::vector<double>& dates : m_boundaries) {
        std::sort(dates.begin(), dates.end());
        dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    }
}

void LedgerSnapshot::CardRuns::chooseCardRuns()
{
    // The first four groups are the account links, which are fixed within a set. Only the rest can
    // tell its runs apart: with nine groups, m_fieldCount is 5.
    for (qsizetype i = 4; i < m_groups.size(); ++i)
        m_fields.append(m_groups[i]);
    m_fieldCount = int(m_fields.size());
    m_cardsBeforeTime = m_cardsBefore->timeIntervalSinceReferenceDate();
}

// `own` is the number of the card's dates before the part. Its bytes end the key, so movements
// with equal fields on two sides of a date stay in separate runs.
void LedgerSnapshot::CardRuns::addToRun(QByteArray key, qsizetype own, const Sum& part, qint64 first)
{
    key.append(reinterpret_cast<const char*>(&own), sizeof own);
    CardSum& run = m_cardSums[key];
    // A count of zero marks an entry that operator[] has just made. Later parts are merged: a part
    // of 3 rows with first key 40 and one of 1 row with key 12 give count 4 and first 12, whatever
    // their order.
    if (run.sum.count == 0) {
        run = CardSum { part, first };
        return;
    }
    run.first = std::min(run.first, first);
    run.sum.count += part.count;
    run.sum.amount += part.amount;
    run.sum.destinationAmount += part.destinationAmount;
    run.sum.latest = std::max(run.sum.latest, part.latest);
}

// Expects four columns from keyColumn on: row key, date, amount and destination amount.
void LedgerSnapshot::CardRuns::addRow(const std::vector<double>& dates, const QByteArray& fieldsKey, store::SqlStatement& raw, int keyColumn)
{
    const qint64 key = raw.integer(keyColumn);
    const store::SqlType dateType = raw.type(keyColumn + 1);
    const double date = raw.real(keyColumn + 1);
    // upper_bound() finds the first date later than the movement's, so the one before it is equal
    // or earlier. With dates 10 and 20, a movement at 15 gets index 1 and is summed; one at 20
    // equals the date before `after` and is kept whole.
    const auto after = std::upper_bound(dates.begin(), dates.end(), date);
    const bool onDate = after != dates.begin() && *(after - 1) == date;
    if ((dateType != store::SqlType::real && dateType != store::SqlType::integer) || !(date < m_cardsBeforeTime) || onDate) {
        m_unsummed.keys.push_back(key);
        return;
    }
    addToRun(fieldsKey, after - dates.begin(), Sum { 1, raw.real(keyColumn + 2), raw.real(keyColumn + 3), date },
        key);
}

void LedgerSnapshot::CardRuns::closeRuns()
{
    // The movement with the lowest key stands for its run: its key joins the unsummed ones, and
    // the run's sum is filed under it. A run of one movement needs no sum.
    for (const CardSum& run : std::as_const(m_cardSums)) {
        m_unsummed.keys.push_back(run.first);
        if (run.sum.count > 1)
            m_opens.insert(run.first, run.sum);
    }
    // The keys hold no account links, so runs left here would mix with those of the next set.
    m_cardSums.clear();
}

void LedgerSnapshot::CardRuns::bindLinks(store::SqlStatement& statement, const std::vector<Value>& values, int first) const
{
    statement.reset();
    bindDayAndNames(statement);
    for (int i = 0; i < 4; ++i)
        statement.bindValue(first + i, values[size_t(i)].ref());
}

void LedgerSnapshot::CardRuns::stepAll(store::SqlStatement& statement, const std::function<void()>& row)
{
    while (statement.step())
        row();
}

// The reference points into m_boundaries or to the shared empty list, so m_boundaries must not
// change while it is in use. Without dates, a set's movements fall into one run for each
// combination of fields.
const std::vector<double>& LedgerSnapshot::CardRuns::datesOf(const std::optional<qint64>& card) const
{
    static const std::vector<double> none;
    const auto found = card ? m_boundaries.constFind(*card) : m_boundaries.cend();
    return found != m_boundaries.cend() ? *found : none;
}

void LedgerSnapshot::CardRuns::readCardSetsThroughStretches(double cardsDay)
{
    // Through the store's sums: a stretch wholly before `cardsBefore` with no date of
    // the card in it and no movement that is not settled (named, or without id) sums
    // into its run at once; the movements of the other stretches, and from the
    // stretch of `cardsBefore` on, are read one by one.
    const double width = FinanceTransaction::plainSumStretchSeconds;
    // The cast rounds toward zero, which is one stretch too late for negative days. With a width
    // of 100, day -250 gives -2, whose start -200 is after the day, so it becomes -3.
    qint64 cardsStretch = qint64(cardsDay / width);
    if (cardsDay < double(cardsStretch) * width)
        --cardsStretch;
    const QString bound = QString::number(FinanceTransaction::plainSumDateBound, 'f', 1);
    const QString stretchOfDate = FinanceTransaction::plainSumStretchSql(QStringLiteral("\"date\""));
    const QString allColumns = m_groups.join(QLatin1String(", "));
    // The sets (every column) and stretches holding a movement not settled, keyed as
    // the stretches below.
    QSet<QByteArray> unsettledStretches;
    QByteArray key;
    if (m_unsummed.namesAny) {
        m_reader.each(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 AND \"date\" >= -%5 AND \"date\" < ?1"
                                   " AND (\"id\" IN (SELECT value FROM json_each(?2)) OR \"id\" IS NULL)")
                          .arg(allColumns, stretchOfDate, m_table, m_plain, bound),
            [this](store::SqlStatement& statement) { bindDayAndNames(statement); }, [&](store::SqlStatement& raw) {
                SnapshotRows::rowKey(key, raw, 0, int(m_groups.size()) + 1);
                unsettledStretches.insert(key);
            });
    }
    // Movements dated before any stretch, by their sets' links.
    QHash<QByteArray, std::vector<std::pair<QByteArray, qint64>>> farRows;
    // Gathered in one pass for all sets, then looked up by links in the loop below.
    m_reader.each(QStringLiteral("SELECT \"_pk\", %1 FROM %2 WHERE %3 AND \"date\" < -%4%5").arg(allColumns, m_table, m_plain, bound, m_unnamed),
        [this](store::SqlStatement& statement) { bindDayAndNames(statement); }, [&](store::SqlStatement& raw) {
            QByteArray links;
            SnapshotRows::rowKey(links, raw, 1, 4);
            SnapshotRows::rowKey(key, raw, 5, m_fieldCount);
            farRows[links].emplace_back(key, raw.integer(0));
        });
    // IS, unlike =, also matches NULL to NULL, so a set that lacks one of its links still finds
    // its rows.
    Reader::Statement stretches = m_reader.prepare(
        QStringLiteral("SELECT \"stretch\", \"rows\", \"sumAmount\", \"sumDestinationAmount\", \"latest\", \"firstKey\", %1 FROM %2"
                       " WHERE \"_account_pk\" IS ?3 AND \"account\" IS ?4 AND \"_destinationAccount_pk\" IS ?5 AND \"destinationAccount\" IS ?6"
                       " AND \"stretch\" IS NOT NULL")
            .arg(allColumns, SnapshotRows::quoted(QLatin1String(FinanceTransaction::plainSumsTable))));
    QStringList same;
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        same.append(QStringLiteral("%1 IS ?%2").arg(m_groups[i]).arg(3 + i));
    // Parameters 1 and 2 are the day and the names, and the set columns start at 3. With six
    // columns they take 3 to 8, and the range's two ends are 9 and 10.
    const int from = 3 + int(m_groups.size());
    // Through the index of plain movements: every set column, then the dates.
    Reader::Statement inRange = m_reader.prepare(
        QStringLiteral("SELECT \"_pk\", \"date\", \"totalAmount\", COALESCE(\"destinationAmount\", \"totalAmount\") FROM %1"
                       " WHERE %2 AND %3 AND \"date\" >= ?%4 AND \"date\" < ?%5%6")
            .arg(m_table, m_plain, same.join(QLatin1String(" AND ")))
            .arg(from)
            .arg(from + 1)
            .arg(m_unnamed));
    Reader::Statement farRow = m_reader.prepare(
        QStringLiteral("SELECT \"_pk\", \"date\", \"totalAmount\", COALESCE(\"destinationAmount\", \"totalAmount\") FROM %1 WHERE \"_pk\" = ?1").arg(m_table));
    for (auto& [fromCard, values] : m_cardLinks) {
        const std::vector<double>& dates = datesOf(fromCard);
        // Each run's field values, and the stretches read one by one.
        struct Fields {
            std::vector<Value> values;
            std::vector<qint64> stretches;
        };
        std::map<QByteArray, Fields> runs;
        store::SqlStatement& raw = stretches;
        bindLinks(raw, values, 3);
        // The six columns before are the stretch and its sums; 6 to 9 are the links, and the
        // fields start at 10.
        constexpr int firstColumn = 6;
        stepAll(raw, [&] {
            QByteArray fieldsKey;
            SnapshotRows::rowKey(fieldsKey, raw, firstColumn + 4, m_fieldCount);
            Fields& run = runs[fieldsKey];
            if (run.values.empty()) {
                for (int column = firstColumn + 4; column < firstColumn + 4 + m_fieldCount; ++column) {
                    run.values.emplace_back(raw.value(column));
                }
            }
            const qint64 stretch = raw.integer(0);
            // The run is already in `runs` by now, so a run found only in late stretches is still
            // read by the last range below.
            if (stretch >= cardsStretch)
                return;
            const double start = double(stretch) * width;
            const auto firstDate = std::lower_bound(dates.begin(), dates.end(), start);
            SnapshotRows::rowKey(key, raw, firstColumn, int(m_groups.size()));
            SnapshotRows::appendValueKey(key, raw.value(0));
            // Stretch 3 of width 100 covers 300 up to 400. A card date at 320 splits it, so it is
            // read by rows. With dates 150 and 420 it is summed at index 1, the same index
            // addRow() gives a movement at 350, so both land in one run.
            if ((firstDate != dates.end() && *firstDate < start + width) || unsettledStretches.contains(key)) {
                run.stretches.push_back(stretch);
                return;
            }
            addToRun(fieldsKey, firstDate - dates.begin(),
                Sum { raw.integer(1), raw.real(2), raw.real(3), raw.real(4) },
                raw.integer(5));
        });
        store::SqlStatement& rows = inRange;
        for (const auto& [fieldsKey, run] : runs) {
            const auto readRange = [&, &values = values, &fieldsKey = fieldsKey, &run = run](double first, double end) {
                bindLinks(rows, values, 3);
                for (int i = 0; i < m_fieldCount; ++i)
                    rows.bindValue(7 + i, run.values[size_t(i)].ref());
                rows.bindReal(from, first);
                rows.bindReal(from + 1, end);
                stepAll(rows, [&] { addRow(dates, fieldsKey, rows, 0); });
            };
            // The end is exclusive, so a movement on the border of two stretches is read once.
            for (const qint64 stretch : run.stretches)
                readRange(double(stretch) * width, double(stretch + 1) * width);
            // This range can hold movements on both sides of `cardsBefore`; addRow() sums the
            // earlier ones and keeps the others whole.
            readRange(double(cardsStretch) * width, m_day);
        }
        // Must be built from the same four links in the same order as the keys of farRows. A set
        // without such movements gets an empty list.
        QByteArray links;
        for (const Value& value : values)
            SnapshotRows::appendValueKey(links, value.ref());
        for (const auto& [fieldsKey, rowKeyOf] : farRows.value(links)) {
            store::SqlStatement& far = farRow;
            far.reset();
            far.bindInteger(1, rowKeyOf);
            stepAll(far, [&, &fieldsKey = fieldsKey] { addRow(dates, fieldsKey, far, 0); });
        }
        // Only now, since stretches, ranges and far rows may all add to the same run.
        closeRuns();
    }
}

void LedgerSnapshot::CardRuns::readCardSetsOneByOne()
{
    // A set's movements one by one. ?1 `before`, ?2 the names, ?3-?6 the set's links.
    Reader::Statement statement = m_reader.prepare(
        QStringLiteral("SELECT \"_pk\", \"date\", \"totalAmount\", COALESCE(\"destinationAmount\", \"totalAmount\"), %4 FROM %1"
                       " WHERE %2 AND \"date\" < ?1%3 AND \"_account_pk\" IS ?3 AND \"account\" IS ?4"
                       " AND \"_destinationAccount_pk\" IS ?5 AND \"destinationAccount\" IS ?6")
            .arg(m_table, m_plain, m_unnamed, m_fields.join(QLatin1String(", "))));
    store::SqlStatement& raw = statement;
    QByteArray fieldsKey;
    for (auto& [fromCard, values] : m_cardLinks) {
        const std::vector<double>& dates = datesOf(fromCard);
        bindLinks(raw, values, 3);
        stepAll(raw, [&] {
            // The fields follow the four columns that addRow() reads, so they start at 4.
            SnapshotRows::rowKey(fieldsKey, raw, 4, m_fieldCount);
            addRow(dates, fieldsKey, raw, 0);
        });
        closeRuns();
    }
}
