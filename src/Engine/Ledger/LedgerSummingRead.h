#pragma once

#include <vector>

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include "Engine/Ledger/LedgerCardRuns.h"

// One read of the store that sums the settled movements: the records but the movements read
// whole, the plain movements' sets summed by the store (through its sums of stretches of dates
// when the file has them), the sets from or to cards summed by the cards' plans' and series'
// dates, and the movements read whole with the sums put on the first of each set.
class LedgerSnapshot::SummingRead : CardRuns {
public:
    SummingRead(Reader& reader, LedgerSnapshot& out, Date before, bool cardsAndLoansToo, std::optional<Date> cardsBefore);

    void run();

private:
    void readAllButMovements();
    // A settled movement: a plain one (FinanceTransaction::plainOneOffSql) dated before
    // `before`, between summed accounts only and named by no other movement. The store sums
    // each set of them (equal but for ids, titles, amounts, dates and categories); the first of
    // each set and every movement not settled are read whole. Each pass reads one of the
    // store's indexes of plain and other movements, when the file has it.
    void chooseSets();

    // Whether the link whose row-key column is `linkKey` (its id column after it) is empty or
    // names a summed account.
    bool ofSummedAccount(const store::SqlStatement& raw, int linkKey) const;

    // One set's row: its first key, count, sums and latest date, then its links and type.
    void onSet(store::SqlStatement& raw);

    void readSetsThroughStretches();
    // The sets' sums of the stretches before ?3 (but those `clean` leaves out) from their rows
    // of all stretches, less the stretches left out: as many rows as sets, however long each.
    QString stretchesThroughTotals(const QString& clean) const;
    // The sums table's rows of whole sets, as `t`.
    static QString totalsThroughIndex();
    void readSetsByKind();

    // The same movements as the sums, of one set of account links at a time.
    void readUnsettledSets();

    void readWholeMovements();

    LedgerSnapshot& m_out;
    const bool m_cardsAndLoansToo;
    // The accounts whose figures are sums of their movements' amounts: no card or loan (unless
    // only the other accounts' balances are read).
    QSet<qint64> m_summedKeys;
    QStringList m_rest;
    QString m_sumsSql;
    // The account links (the index's first four columns) of the sets that are not settled, each
    // once: their movements are read whole, found by those links after the sums.
    std::vector<std::vector<Value>> m_unsettledLinks;
    QSet<QByteArray> m_seenLinks;
};
