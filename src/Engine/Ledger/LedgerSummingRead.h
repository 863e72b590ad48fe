#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include "Engine/Ledger/LedgerSnapshot.h"
#include "Engine/Ledger/LedgerSnapshotReader.h"

// What a read of sums holds through its passes: the movements' table and the plain ones'
// condition, the sets' columns, the movements read whole and the sums put on the first of
// each set.
class LedgerSnapshot::SummedSets {
protected:
    SummedSets(Reader& reader, Date before, std::optional<Date> cardsBefore)
        : m_reader(reader)
        , m_before(before)
        , m_cardsBefore(cardsBefore)
    {
    }

    struct Sum {
        qint64 count = 0;
        double amount = 0;
        double destinationAmount = 0;
        double latest = 0;
    };
    struct CardSum {
        Sum sum;
        qint64 first = 0;
    };
    using Table = SnapshotRows::Table;
    using Value = std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)>;
    static constexpr int links = 5;
    // The sets by accounts and type first (the index's first five columns).
    static constexpr int kindColumns = 5;

    void bindDayAndNames(sqlite3_stmt* statement) const
    {
        sqlite3_bind_double(statement, 1, m_before.timeIntervalSinceReferenceDate());
        sqlite3_bind_text(statement, 2, m_unsummed.namedText.data(), int(m_unsummed.namedText.size()), SQLITE_STATIC);
    }

    // The account row key in the link whose row-key column is `linkKey`, when it holds one.
    static std::optional<qint64> linkedKey(sqlite3_stmt* raw, int linkKey)
    {
        switch (sqlite3_column_type(raw, linkKey)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(raw, linkKey);
        case SQLITE_FLOAT: {
            const double key = sqlite3_column_double(raw, linkKey);
            if (key == std::floor(key) && std::abs(key) < 9e18)
                return qint64(key);
            return std::nullopt;
        }
        default: return std::nullopt;
        }
    }

    // The card the link names, when it is one summed by its dates.
    std::optional<qint64> cardOf(sqlite3_stmt* raw, int linkKey) const
    {
        const std::optional<qint64> key = linkedKey(raw, linkKey);
        if (key && m_cardIds.contains(*key))
            return key;
        return std::nullopt;
    }

    Reader& m_reader;
    const Date m_before;
    const std::optional<Date> m_cardsBefore;
    // The cards whose older movements come summed by their plans' and series' dates, with their
    // ids as the store writes them.
    QHash<qint64, QByteArray> m_cardIds;
    QString m_table;
    QString m_plain;
    // Its keys: the movements read whole.
    SnapshotRows::Unsummed m_unsummed;
    QStringList m_groups;
    QString m_unnamed;
    double m_day = 0;
    bool m_stretched = false;
    QHash<qint64, Sum> m_opens;
};

// The sets from or to cards of a read of sums, summed by the cards' plans' and series' dates.
class LedgerSnapshot::CardRuns : protected SummedSets {
protected:
    using SummedSets::SummedSets;

    // Sums the sets of m_cardLinks.
    void readCardSets();

    // The dates of each card's plans and series (by the card's row key or id on either side):
    // a purchase tells its payments by what the card was charged before it.
    void readCardDates();

    // A set's movements dated before `cardsBefore` come summed, one sum for each run of equal
    // fields (but ids, titles, amounts and dates) between two consecutive dates of the card;
    // those on such a date, and the later ones, are read whole.
    void chooseCardRuns();

    void addToRun(QByteArray key, qsizetype own, const Sum& part, qint64 first);
    void addRow(const std::vector<double>& dates, const QByteArray& fieldsKey, sqlite3_stmt* raw, int keyColumn);
    void closeRuns();
    void bindLinks(sqlite3_stmt* statement, const std::vector<Value>& values, int first) const;
    static void stepAll(sqlite3_stmt* statement, const std::function<void()>& row);
    const std::vector<double>& datesOf(const std::optional<qint64>& card) const;

    // Through the store's sums: a stretch wholly before `cardsBefore` with no date of the card
    // in it and no movement that is not settled (named, or without id) sums into its run at
    // once; the movements of the other stretches, and from the stretch of `cardsBefore` on,
    // are read one by one.
    void readCardSetsThroughStretches(double cardsDay);

    // A set's movements one by one. ?1 `before`, ?2 the names, ?3-?6 the set's links.
    void readCardSetsOneByOne();

    // The account links (the index's first four columns) of the sets from or to a card (the
    // other side summed or a card too), each once, with the card the set's movements come
    // from, if any.
    std::vector<std::pair<std::optional<qint64>, std::vector<Value>>> m_cardLinks;
    QSet<QByteArray> m_seenCardLinks;
    QHash<qint64, std::vector<double>> m_boundaries;
    QStringList m_fields;
    int m_fieldCount = 0;
    double m_cardsBeforeTime = 0;
    // By the run's fields (appendValueKey()) and the card's dates before it.
    QHash<QByteArray, CardSum> m_cardSums;
};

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
    bool ofSummedAccount(sqlite3_stmt* raw, int linkKey) const;

    // One set's row: its first key, count, sums and latest date, then its links and type.
    void onSet(sqlite3_stmt* raw);

    void readSetsThroughStretches();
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
