#pragma once

#include <cmath>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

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
    using Value = store::SqlValue;
    static constexpr int links = 5;
    // The sets by accounts and type first (the index's first five columns).
    static constexpr int kindColumns = 5;

    void bindDayAndNames(store::SqlStatement& statement) const
    {
        statement.bindReal(1, m_before.timeIntervalSinceReferenceDate());
        statement.bindKeptText(2, QByteArrayView(m_unsummed.namedText.data(), qsizetype(m_unsummed.namedText.size())));
    }

    // The account row key in the link whose row-key column is `linkKey`, when it holds one.
    static std::optional<qint64> linkedKey(const store::SqlStatement& raw, int linkKey)
    {
        switch (raw.type(linkKey)) {
        case store::SqlType::integer: return raw.integer(linkKey);
        case store::SqlType::real: {
            const double key = raw.real(linkKey);
            if (key == std::floor(key) && std::abs(key) < 9e18)
                return qint64(key);
            return std::nullopt;
        }
        default: return std::nullopt;
        }
    }

    // The card the link names, when it is one summed by its dates.
    std::optional<qint64> cardOf(const store::SqlStatement& raw, int linkKey) const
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
