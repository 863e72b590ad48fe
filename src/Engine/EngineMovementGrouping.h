#pragma once

#include <array>
#include <vector>

#include <QHash>
#include <QUuid>

#include "Engine/EngineAddressTable.h"
#include "Engine/EngineMovements.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"

// The grouping of movements' rows by account (EngineMovements::MovementGrouping), inline for the
// passes over many movements.

// Account records numbered by id, in the order their ids are first met. Each account record
// is resolved to its number once; the accounts of a store are few, the movements many.
class EngineAccountNumbers {
public:
    // The numbers of the lists an item with these accounts goes into (-1: none), made as needed.
    std::array<qsizetype, 2> listsFor(const FinanceAccount* origin, const FinanceAccount* destination)
    {
        return { origin ? indexOf(origin) : -1,
            destination && !(origin && origin->id == destination->id) ? indexOf(destination) : -1 };
    }
    qsizetype count() const { return qsizetype(m_ids.size()); }
    // The id of each number.
    const std::vector<QUuid>& ids() const { return m_ids; }
    // Each account record met for the first time goes here, in order, while set.
    std::vector<FinanceAccount*>* firstSights = nullptr;

private:
    qsizetype indexOf(const FinanceAccount* account)
    {
        if (account == m_lastAccount)
            return m_lastIndex;
        if (const qsizetype* known = m_byObject.find(account)) {
            m_lastAccount = account;
            m_lastIndex = *known;
            return m_lastIndex;
        }
        return indexOfNew(account);
    }
    // An account record not met before: its id's number, made if no record of the id came first.
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE qsizetype indexOfNew(const FinanceAccount* account)
    {
        if (firstSights)
            firstSights->push_back(const_cast<FinanceAccount*>(account));
        auto id = m_byId.constFind(account->id);
        if (id == m_byId.cend()) {
            id = m_byId.insert(account->id, qsizetype(m_ids.size()));
            m_ids.push_back(account->id);
        }
        m_byObject.insert(account, id.value());
        m_lastAccount = account;
        m_lastIndex = id.value();
        return m_lastIndex;
    }

    std::vector<QUuid> m_ids;
    QHash<QUuid, qsizetype> m_byId;
    EngineAddressTable<qsizetype> m_byObject;
    const FinanceAccount* m_lastAccount = nullptr;
    qsizetype m_lastIndex = 0;
};

struct EngineMovements::MovementGrouping::State {
    // The lists each movement's row goes into, from its own accounts until finish().
    std::vector<std::array<qsizetype, 2>> lists;
    // The movements naming a series, whose row reads the series (and its accounts when the
    // movement lacks one of its own).
    std::vector<size_t> occurrences;
    EngineAccountNumbers numbers;
    // The records met as movements' own accounts, each once, in the order the movements name them.
    std::vector<FinanceAccount*> sighted;
};

inline void EngineMovements::MovementGrouping::note(FinanceTransaction* t)
{
    State& s = *m;
    FinanceAccount* origin = t->account.get();
    FinanceAccount* destination = t->destinationAccount.get();
    if (t->parentTransactionID)
        s.occurrences.push_back(s.lists.size());
    s.lists.push_back(s.numbers.listsFor(origin, destination));
    // Another record of the origin's id: no list of its own, but looked at as a card all the same.
    if (origin && destination && origin != destination && origin->id == destination->id)
        s.sighted.push_back(destination);
}
