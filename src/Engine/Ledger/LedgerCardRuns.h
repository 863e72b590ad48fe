#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringList>

#include "Engine/Ledger/LedgerSummedSets.h"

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
    void addRow(const std::vector<double>& dates, const QByteArray& fieldsKey, store::SqlStatement& raw, int keyColumn);
    void closeRuns();
    void bindLinks(store::SqlStatement& statement, const std::vector<Value>& values, int first) const;
    static void stepAll(store::SqlStatement& statement, const std::function<void()>& row);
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
