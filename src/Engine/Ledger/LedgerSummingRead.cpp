#include "Engine/Ledger/LedgerSummingRead.h"

#include <new>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Store/EntityDescriptor.h"
#include "Platform/Store/StoreValue.h"

LedgerSnapshot::SummingRead::SummingRead(Reader& reader, LedgerSnapshot& out, Date before, bool cardsAndLoansToo, std::optional<Date> cardsBefore)
    : CardRuns(reader, before, cardsBefore)
    , m_out(out)
    , m_cardsAndLoansToo(cardsAndLoansToo)
{
}

void LedgerSnapshot::SummingRead::run()
{
    readAllButMovements();
    chooseSets();
    if (m_stretched)
        readSetsThroughStretches();
    else if (m_rest.isEmpty() || !m_reader.hasMovementIndexes())
        m_reader.each(m_sumsSql + QStringLiteral(" GROUP BY ") + m_groups.join(QLatin1String(", ")),
            [this](store::SqlStatement& statement) { bindDayAndNames(statement); }, [this](store::SqlStatement& raw) { onSet(raw); });
    else
        readSetsByKind();
    if (!m_cardLinks.empty())
        readCardSets();
    if (!m_unsettledLinks.empty())
        readUnsettledSets();
    readWholeMovements();
}

void LedgerSnapshot::SummingRead::readAllButMovements()
{
    m_reader.read(TransactionCategory::entityDescriptor());
    const Table& accounts = m_reader.read(FinanceAccount::entityDescriptor());
    for (size_t i = 0; i < accounts.rows.size(); ++i) {
        auto* account = static_cast<FinanceAccount*>(accounts.rows[i]);
        m_out.m_accounts.append(account);
        const AccountType type = account->type();
        if (m_cardsAndLoansToo || (type != AccountType::credit && type != AccountType::loan))
            m_summedKeys.insert(accounts.keys[i]);
        else if (m_cardsBefore && type == AccountType::credit) {
            const StoreValue stored = store::Codec<QUuid>::encode(account->id);
            m_cardIds.insert(accounts.keys[i], std::holds_alternative<QString>(stored) ? std::get<QString>(stored).toUpper().toUtf8() : QByteArray());
        }
    }
    for (PersistentModel* m : m_reader.read(VariableRecurringExpense::entityDescriptor()).rows)
        m_out.m_variableExpenses.append(static_cast<VariableRecurringExpense*>(m));
    for (PersistentModel* m : m_reader.read(Budget::entityDescriptor()).rows)
        m_out.m_budgets.append(static_cast<Budget*>(m));
}

void LedgerSnapshot::SummingRead::chooseSets()
{
    m_table = SnapshotRows::quoted(FinanceTransaction::entityDescriptor().name);
    m_plain = QLatin1String(FinanceTransaction::plainOneOffSql);
    m_unsummed = m_reader.unsummed(m_before, true);
    // The plain movements dated before `before` and named by none, in sets of equal fields
    // (but ids, titles, amounts, dates and categories), in the index's order. A set between
    // summed accounts is settled; the movements of any other set are read whole.
    // For balances and debts alone, the accounts and the type (the index's first columns).
    const QStringList& sumColumns = FinanceTransaction::plainSumColumns();
    for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(m_cardsAndLoansToo ? QStringLiteral("currencyCode") : QStringLiteral("date"))))
        m_groups.append(SnapshotRows::quoted(column));
    m_unnamed = m_unsummed.namesAny ? QStringLiteral(" AND \"id\" NOT IN (SELECT value FROM json_each(?2))") : QString();
    // Such a set whose first and last movement in the index's order have equal other fields
    // has them all equal; any other is summed again by every field.
    m_rest = m_groups.mid(kindColumns);
    m_sumsSql = QStringLiteral("SELECT MIN(\"_pk\"), COUNT(*), SUM(\"totalAmount\"), SUM(COALESCE(\"destinationAmount\", \"totalAmount\")),"
                               " MAX(\"date\"), \"_account_pk\", \"account\", \"_destinationAccount_pk\", \"destinationAccount\", \"typeRaw\""
                               " FROM %1 WHERE %2 AND \"date\" < ?1%3")
                    .arg(m_table, m_plain, m_unnamed);
    // The store's sums by set and stretch of dates, when the file has them: the stretches
    // wholly before `before` summed, the movements of the rest of the way read one by one.
    m_day = m_before.timeIntervalSinceReferenceDate();
    m_stretched = m_reader.hasTable(QLatin1String(FinanceTransaction::plainSumsTable))
        && m_day > -FinanceTransaction::plainSumDateBound && m_day < FinanceTransaction::plainSumDateBound;
}

bool LedgerSnapshot::SummingRead::ofSummedAccount(const store::SqlStatement& raw, int linkKey) const
{
    if (raw.type(linkKey) == store::SqlType::null)
        return raw.type(linkKey + 1) == store::SqlType::null;
    const std::optional<qint64> key = linkedKey(raw, linkKey);
    return key && m_summedKeys.contains(*key);
}

void LedgerSnapshot::SummingRead::onSet(store::SqlStatement& raw)
{
    if (ofSummedAccount(raw, links) && ofSummedAccount(raw, links + 2)) {
        const qint64 first = raw.integer(0);
        m_unsummed.keys.push_back(first);
        // + 0.0: a set's row read as it is sums as SQL's SUM() of it would (-0.0 as 0.0).
        m_opens.insert(first, Sum { raw.integer(1), raw.real(2) + 0.0, raw.real(3) + 0.0, raw.real(4) });
        return;
    }
    const std::optional<qint64> fromCard = cardOf(raw, links);
    const bool ofCards = !m_cardIds.isEmpty() && (fromCard || cardOf(raw, links + 2))
        && (fromCard || ofSummedAccount(raw, links)) && (cardOf(raw, links + 2) || ofSummedAccount(raw, links + 2));
    QByteArray seen;
    std::vector<Value> values;
    for (int column = links; column < links + 4; ++column) {
        const store::SqlValueRef value = raw.value(column);
        SnapshotRows::appendValueKey(seen, value);
        values.emplace_back(value);
    }
    if (ofCards) {
        if (!m_seenCardLinks.contains(seen)) {
            m_seenCardLinks.insert(seen);
            m_cardLinks.emplace_back(fromCard, std::move(values));
        }
    } else if (!m_seenLinks.contains(seen)) {
        m_seenLinks.insert(seen);
        m_unsettledLinks.push_back(std::move(values));
    }
}

QString LedgerSnapshot::SummingRead::totalsThroughIndex()
{
    // Through their own index: the planner would walk the whole table for them.
    return QStringLiteral("%1 t INDEXED BY %2")
        .arg(SnapshotRows::quoted(QLatin1String(FinanceTransaction::plainSumsTable)),
            SnapshotRows::quoted(QLatin1String(FinanceTransaction::plainSumTotalsIndex)));
}

void LedgerSnapshot::SummingRead::readSetsThroughStretches()
{
    // As plainSumStretchSql().
    const QStringList& sumColumns = FinanceTransaction::plainSumColumns();
    const double width = FinanceTransaction::plainSumStretchSeconds;
    qint64 stretch = qint64(m_day / width);
    if (m_day < double(stretch) * width)
        --stretch;
    const double stretchStart = double(stretch) * width;
    const QString setColumns = [&] {
        QStringList all;
        for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date"))))
            all.append(SnapshotRows::quoted(column));
        return all.join(QLatin1String(", "));
    }();
    const QString bound = QString::number(FinanceTransaction::plainSumDateBound, 'f', 1);
    // One bound of dates to each pass: of two upper bounds the index takes only one.
    // Named as the sums table's columns: the first of a compound names its columns.
    const QString one = QStringLiteral("SELECT \"_pk\" AS \"firstKey\", 1 AS \"rows\", \"totalAmount\" AS \"sumAmount\","
                                       " COALESCE(\"destinationAmount\", \"totalAmount\") AS \"sumDestinationAmount\", \"date\" AS \"latest\", %1 FROM %2"
                                       " WHERE %3%4")
                            .arg(setColumns, m_table, m_plain, m_unnamed);
    QStringList parts;
    QString with;
    QString clean;
    if (m_unsummed.namesAny) {
        // The stretches holding a movement that is not settled (named by another, or
        // without an id) are read one by one.
        with = QStringLiteral("WITH \"unsettled\" AS (SELECT DISTINCT %1 AS \"stretch\", %2 FROM %3 WHERE %4 AND \"date\" < ?4"
                              " AND \"date\" >= -%5 AND (\"id\" IN (SELECT value FROM json_each(?2)) OR \"id\" IS NULL)) ")
                   .arg(FinanceTransaction::plainSumStretchSql(QStringLiteral("\"date\"")), setColumns, m_table, m_plain, bound);
        QStringList same { QStringLiteral("u.\"stretch\" = s.\"stretch\"") };
        QStringList sameRow;
        for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date")))) {
            same.append(QStringLiteral("u.%1 IS s.%1").arg(SnapshotRows::quoted(column)));
            sameRow.append(QStringLiteral("m.%1 IS u.%1").arg(SnapshotRows::quoted(column)));
        }
        clean = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM \"unsettled\" u WHERE %1)").arg(same.join(QLatin1String(" AND ")));
        const QString plainOfRow = FinanceTransaction::plainOneOffSqlOf(QStringLiteral("m"));
        QStringList rowColumns;
        for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date"))))
            rowColumns.append(QStringLiteral("m.") + SnapshotRows::quoted(column));
        parts.append(QStringLiteral("SELECT m.\"_pk\", 1, m.\"totalAmount\", COALESCE(m.\"destinationAmount\", m.\"totalAmount\"), m.\"date\", %1"
                                    " FROM \"unsettled\" u JOIN %2 m ON %3 AND m.\"date\" >= u.\"stretch\" * %4 AND m.\"date\" < (u.\"stretch\" + 1) * %4"
                                    " WHERE %5 AND m.\"id\" NOT IN (SELECT value FROM json_each(?2))")
                .arg(rowColumns.join(QLatin1String(", ")), m_table, sameRow.join(QLatin1String(" AND ")),
                    QString::number(width, 'f', 1), plainOfRow));
    }
    parts.prepend(one + QStringLiteral(" AND \"date\" < -%1").arg(bound));
    parts.prepend(one + QStringLiteral(" AND \"date\" >= ?4 AND \"date\" < ?1"));
    const QString sums = SnapshotRows::quoted(QLatin1String(FinanceTransaction::plainSumsTable));
    const bool throughTotals = m_reader.hasIndex(QLatin1String(FinanceTransaction::plainSumTotalsIndex));
    const QString stretches = throughTotals
        ? stretchesThroughTotals(clean)
        : QStringLiteral("SELECT \"firstKey\", \"rows\", \"sumAmount\", \"sumDestinationAmount\", \"latest\", %1 FROM %2 s"
                         " WHERE s.\"stretch\" < ?3%3")
              .arg(setColumns, sums, clean);
    const QString groupColumns = m_groups.join(QLatin1String(", "));
    const QString movements = parts.join(QLatin1String(" UNION ALL "));
    QString rows;
    if (throughTotals) {
        // A row a set: the sets and the movements read one by one are grouped once.
        rows = stretches + QLatin1String(" UNION ALL ") + movements;
    } else {
        // The stretches grouped in the sums table's index order, the movements read one by
        // one grouped apart, and the two joined: a group of everything would sort each
        // stretch's row.
        const QString grouped = QStringLiteral("SELECT MIN(\"firstKey\") AS \"firstKey\", SUM(\"rows\") AS \"rows\", SUM(\"sumAmount\") AS \"sumAmount\","
                                               " SUM(\"sumDestinationAmount\") AS \"sumDestinationAmount\", MAX(\"latest\") AS \"latest\", %1 FROM (%2) GROUP BY %3");
        rows = grouped.arg(groupColumns, stretches, groupColumns) + QLatin1String(" UNION ALL ") + grouped.arg(groupColumns, movements, groupColumns);
    }
    const auto bind = [&](store::SqlStatement& statement) {
        bindDayAndNames(statement);
        statement.bindInteger(3, stretch);
        statement.bindReal(4, stretchStart);
    };
    if (throughTotals && m_groups.size() == sumColumns.indexOf(QStringLiteral("date"))) {
        // A set's row is its group when no movement is read one by one: the rows as the
        // group gives them, in its order (the index's), with nothing to sort.
        Reader::Statement anyMovement = m_reader.prepare(with + QStringLiteral("SELECT 1 FROM (%1) LIMIT 1").arg(movements));
        bind(anyMovement);
        if (!anyMovement.step()) {
            QStringList order;
            for (const QString& column : m_groups)
                order.append(QStringLiteral("t.") + column);
            // Nor any stretch left out (none named, no set's latest date from ?4 on): the
            // sets' rows as stored.
            const QString totals = totalsThroughIndex();
            bool leftOut = m_unsummed.namesAny;
            if (!leftOut) {
                Reader::Statement later = m_reader.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE t.\"stretch\" IS NULL AND t.\"latest\" >= ?1 LIMIT 1").arg(totals));
                later.bindReal(1, stretchStart);
                leftOut = later.step();
            }
            const QString sets = leftOut ? with + stretches
                                         : QStringLiteral("SELECT \"firstKey\", \"rows\", \"sumAmount\", \"sumDestinationAmount\", \"latest\", %1 FROM %2"
                                                          " WHERE t.\"stretch\" IS NULL AND t.\"rows\" > 0")
                                               .arg(order.join(QLatin1String(", ")), totals);
            m_reader.each(sets + QStringLiteral(" ORDER BY ") + order.join(QLatin1String(", ")),
                leftOut ? std::function<void(store::SqlStatement&)>(bind) : nullptr, [this](store::SqlStatement& raw) { onSet(raw); });
            return;
        }
    }
    const QString sql = with
        + QStringLiteral("SELECT MIN(\"firstKey\"), SUM(\"rows\"), SUM(\"sumAmount\"), SUM(\"sumDestinationAmount\"), MAX(\"latest\"),"
                         " \"_account_pk\", \"account\", \"_destinationAccount_pk\", \"destinationAccount\", \"typeRaw\" FROM (%1) GROUP BY %2")
              .arg(rows, groupColumns);
    m_reader.each(sql, bind, [this](store::SqlStatement& raw) { onSet(raw); });
}

QString LedgerSnapshot::SummingRead::stretchesThroughTotals(const QString& clean) const
{
    const QString sums = SnapshotRows::quoted(QLatin1String(FinanceTransaction::plainSumsTable));
    const QStringList& sumColumns = FinanceTransaction::plainSumColumns();
    const auto same = [&](const QString& a, const QString& b) {
        QStringList out;
        for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date"))))
            out.append(QStringLiteral("%1.%3 IS %2.%3").arg(a, b, SnapshotRows::quoted(column)));
        return out.join(QLatin1String(" AND "));
    };
    QStringList totalColumns;
    for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date"))))
        totalColumns.append(QStringLiteral("t.") + SnapshotRows::quoted(column));
    // The stretches a set's row of all of them holds but the read leaves out: from ?3 on (only
    // a set whose latest date is from ?4 on has one), and those read one by one; each with
    // whether it holds the set's first key.
    const QString left = QStringLiteral("SELECT t.rowid AS \"total\", s.\"rows\", s.\"sumAmount\", s.\"sumDestinationAmount\","
                                        " s.\"firstKey\" = t.\"firstKey\" AS \"holdsFirst\" FROM ");
    const QString totals = totalsThroughIndex();
    QString out = left + QStringLiteral("%1 CROSS JOIN %2 s ON %3 AND s.\"stretch\" >= ?3 WHERE t.\"stretch\" IS NULL AND t.\"latest\" >= ?4").arg(totals, sums, same(QStringLiteral("s"), QStringLiteral("t")));
    if (!clean.isEmpty())
        out += QStringLiteral(" UNION ALL ") + left
            + QStringLiteral("\"unsettled\" u CROSS JOIN %1 ON t.\"stretch\" IS NULL AND %2 CROSS JOIN %3 s ON s.\"stretch\" = u.\"stretch\" AND %4")
                  .arg(totals, same(QStringLiteral("t"), QStringLiteral("u")), sums, same(QStringLiteral("s"), QStringLiteral("u")));
    // Each set's row less those; its first key and latest date read from its stretches only
    // when a stretch left out holds them.
    const QString ofSet = QStringLiteral("FROM %1 s WHERE %2 AND s.\"stretch\" < ?3%3").arg(sums, same(QStringLiteral("s"), QStringLiteral("t")), clean);
    return QStringLiteral("SELECT CASE WHEN x.\"holdsFirst\" THEN (SELECT MIN(s.\"firstKey\") %1) ELSE t.\"firstKey\" END AS \"firstKey\","
                          " t.\"rows\" - COALESCE(x.\"rows\", 0) AS \"rows\", t.\"sumAmount\" - COALESCE(x.\"sumAmount\", 0) AS \"sumAmount\","
                          " t.\"sumDestinationAmount\" - COALESCE(x.\"sumDestinationAmount\", 0) AS \"sumDestinationAmount\","
                          " CASE WHEN x.\"total\" IS NULL THEN t.\"latest\" ELSE (SELECT s.\"latest\" %1 ORDER BY s.\"stretch\" DESC LIMIT 1) END AS \"latest\", %2"
                          " FROM %3 LEFT JOIN (SELECT \"total\", SUM(\"rows\") AS \"rows\", SUM(\"sumAmount\") AS \"sumAmount\","
                          " SUM(\"sumDestinationAmount\") AS \"sumDestinationAmount\", MAX(\"holdsFirst\") AS \"holdsFirst\" FROM (%4) GROUP BY \"total\") x"
                          " ON x.\"total\" = t.rowid WHERE t.\"stretch\" IS NULL AND t.\"rows\" > COALESCE(x.\"rows\", 0)")
        .arg(ofSet, totalColumns.join(QLatin1String(", ")), totals, out);
}

void LedgerSnapshot::SummingRead::readSetsByKind()
{
    const QString ofKind = QStringLiteral(" AND \"_account_pk\" IS ?3 AND \"account\" IS ?4 AND \"_destinationAccount_pk\" IS ?5"
                                          " AND \"destinationAccount\" IS ?6 AND \"typeRaw\" IS ?7");
    const QString ascending = m_rest.join(QLatin1String(", "));
    const QString descending = m_rest.join(QLatin1String(" DESC, ")) + QLatin1String(" DESC");
    const QString ends = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND \"date\" < ?1%4%5 ORDER BY %6 LIMIT 1");
    Reader::Statement first = m_reader.prepare(ends.arg(ascending, m_table, m_plain, m_unnamed, ofKind, ascending));
    Reader::Statement last = m_reader.prepare(ends.arg(ascending, m_table, m_plain, m_unnamed, ofKind, descending));
    Reader::Statement split = m_reader.prepare(m_sumsSql + ofKind + QStringLiteral(" GROUP BY ") + m_groups.join(QLatin1String(", ")));
    const auto bindKind = [&](store::SqlStatement& kind, store::SqlStatement& statement) {
        statement.reset();
        bindDayAndNames(statement);
        for (int i = 0; i < kindColumns; ++i)
            statement.bindValue(3 + i, kind.value(links + i));
    };
    const auto endKey = [&](store::SqlStatement& kind, store::SqlStatement& statement) {
        bindKind(kind, statement);
        QByteArray key;
        if (statement.step())
            SnapshotRows::rowKey(key, statement, 0, int(m_rest.size()));
        return key;
    };
    // The sums alone (a column beside them would be copied for every movement), then the
    // links and type read from the set's first movement, beside its sums.
    const QString onlySums = QStringLiteral("SELECT MIN(\"_pk\"), COUNT(*), SUM(\"totalAmount\"), SUM(COALESCE(\"destinationAmount\", \"totalAmount\")),"
                                            " MAX(\"date\") FROM %1 WHERE %2 AND \"date\" < ?1%3 GROUP BY %4")
                                 .arg(m_table, m_plain, m_unnamed, m_groups.mid(0, kindColumns).join(QLatin1String(", ")));
    Reader::Statement withLinks = m_reader.prepare(
        QStringLiteral("SELECT ?2, ?3, ?4, ?5, ?6, \"_account_pk\", \"account\", \"_destinationAccount_pk\", \"destinationAccount\", \"typeRaw\""
                       " FROM %1 WHERE \"_pk\" = ?1")
            .arg(m_table));
    m_reader.each(onlySums, [this](store::SqlStatement& statement) { bindDayAndNames(statement); },
        [&](store::SqlStatement& sumsRow) {
            store::SqlStatement& kind = withLinks;
            kind.reset();
            for (int i = 0; i < 5; ++i)
                kind.bindValue(2 + i, sumsRow.value(i));
            kind.bindValue(1, sumsRow.value(0));
            if (!kind.step())
                throw std::runtime_error("a summed movement is gone");
            // Only a settled set stands for its movements; of the others only the links count.
            const bool settled = ofSummedAccount(kind, links) && ofSummedAccount(kind, links + 2);
            if (!settled || kind.integer(1) < 2 || endKey(kind, first) == endKey(kind, last)) {
                onSet(kind);
                return;
            }
            store::SqlStatement& raw = split;
            bindKind(kind, raw);
            while (raw.step())
                onSet(raw);
        });
}

void LedgerSnapshot::SummingRead::readUnsettledSets()
{
    // The same movements as the sums, of one set of account links at a time.
    Reader::Statement statement = m_reader.prepare(
        QStringLiteral("SELECT \"_pk\" FROM %1 WHERE %2 AND \"date\" < ?1%3 AND \"_account_pk\" IS ?3 AND \"account\" IS ?4"
                       " AND \"_destinationAccount_pk\" IS ?5 AND \"destinationAccount\" IS ?6")
            .arg(m_table, m_plain, m_unnamed));
    store::SqlStatement& raw = statement;
    for (const std::vector<Value>& values : m_unsettledLinks) {
        raw.reset();
        bindDayAndNames(raw);
        for (int i = 0; i < 4; ++i)
            raw.bindValue(3 + i, values[size_t(i)].ref());
        while (raw.step())
            m_unsummed.keys.push_back(raw.integer(0));
    }
}

void LedgerSnapshot::SummingRead::readWholeMovements()
{
    const Table& read = m_reader.readMovements(std::move(m_unsummed.keys));
    for (size_t i = 0; i < read.rows.size(); ++i) {
        auto* movement = static_cast<FinanceTransaction*>(read.rows[i]);
        m_out.m_transactions.append(movement);
        const auto opened = m_opens.constFind(read.keys[i]);
        if (opened == m_opens.cend())
            continue;
        movement->totalAmount = opened->amount;
        movement->destinationAmount = opened->destinationAmount;
        movement->date = Date(opened->latest);
        m_out.m_summedCounts.insert(movement, opened->count);
    }
}
