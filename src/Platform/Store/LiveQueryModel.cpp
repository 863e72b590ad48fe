/*
 * Keeps a Qt list model in step with the records performFetch() returns. A change signal from the
 * context leads to refetch(), which works out the new rows and then removes, moves and inserts in
 * that order, since each step counts on the one before. m_records and m_values run in parallel, so
 * they change together between the begin and end calls views rely on. Changed values and the count
 * are reported last.
 */
#include "Platform/Store/LiveQueryModel.h"

#include <algorithm>

namespace {

// Positions (in `sequence`) of one longest strictly increasing subsequence.
QSet<qsizetype> longestIncreasingRun(const QList<qsizetype>& sequence)
{
    // For 2, 0, 1 the 0 replaces the 2 as the tail of length 1, then the 1 extends it, which gives
    // positions 1 and 2.
    QList<qsizetype> tails;        // index into sequence of the smallest tail of each length
    QList<qsizetype> previous(sequence.size(), -1);
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        // The values behind `tails` rise strictly, which the binary search needs. An equal value
        // replaces a tail rather than extending the run.
        const auto it = std::lower_bound(tails.begin(), tails.end(), sequence[i],
            [&sequence](qsizetype tail, qsizetype value) { return sequence[tail] < value; });
        const qsizetype length = it - tails.begin();
        if (length > 0)
            previous[i] = tails[length - 1];
        if (it == tails.end())
            tails.append(i);
        else
            *it = i;
    }
    QSet<qsizetype> run;
    for (qsizetype i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[i])
        run.insert(i);
    return run;
}

} // namespace

// performFetch() is still pure virtual here, so the first fetch is left to the derived
// constructor. Without a context no change signal arrives.
LiveQueryModel::LiveQueryModel(ModelContext* context, const EntityDescriptor& entity, QObject* parent)
    : QAbstractListModel(parent)
    , m_context(context)
{
    m_dependencies.insert(entity.name);
    if (context) {
        connect(context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            for (const QString& name : names) {
                // One refetch covers all the names in the signal, so the first match ends the
                // search.
                if (m_dependencies.contains(name)) {
                    refetch();
                    return;
                }
            }
        });
    }
}

int LiveQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant LiveQueryModel::data(const QModelIndex& index, int role) const
{
    // The first role added is Qt::UserRole + 1, index 0 here. Built-in roles such as
    // Qt::DisplayRole come out negative and give an empty value.
    const int roleIndex = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= m_values.size() || roleIndex < 0 || roleIndex >= m_roles.size())
        return {};
    return m_values.at(index.row()).at(roleIndex);
}

QHash<int, QByteArray> LiveQueryModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles.at(i).name);
    return names;
}

void LiveQueryModel::addRoleBase(Role role)
{
    beginResetModel();
    m_roles.append(std::move(role));
    for (qsizetype row = 0; row < m_records.size(); ++row)
        m_values[row] = valuesOf(*m_records.at(row));
    endResetModel();
}

QVariantList LiveQueryModel::valuesOf(const PersistentModel& record) const
{
    QVariantList values;
    values.reserve(m_roles.size());
    for (const Role& role : m_roles)
        values.append(role.value(record));
    return values;
}

void LiveQueryModel::refetch()
{
    const qsizetype before = m_records.size();
    const QList<PersistentModel*> fetched = performFetch();
    QList<QVariantList> values;
    values.reserve(fetched.size());
    for (const PersistentModel* record : fetched)
        values.append(valuesOf(*record));

    // The records that stay, in their new order, with their old rows: the longest run of them
    // still in order stays put, the others move.
    QHash<PersistentModel*, qsizetype> oldRow;
    for (qsizetype i = 0; i < m_records.size(); ++i)
        oldRow.insert(m_records.at(i), i);
    QList<PersistentModel*> keptInNewOrder;
    QList<qsizetype> oldRows;
    for (PersistentModel* record : fetched) {
        if (const auto it = oldRow.constFind(record); it != oldRow.cend()) {
            keptInNewOrder.append(record);
            oldRows.append(*it);
        }
    }
    // If rows A B C D become A C D B, the old rows read 0, 2, 3, 1. Positions 0 to 2 stay and only
    // B moves.
    const QSet<qsizetype> staying = longestIncreasingRun(oldRows);
    // With four kept rows, one staying means three moves and a reset, while two staying still goes
    // row by row. With no kept rows both sides are zero, so the old rows are removed and the new
    // ones inserted.
    if (keptInNewOrder.size() - staying.size() > staying.size()) {
        // Mostly reordered (a new sort, say): views rebuild faster from a reset than from moves.
        beginResetModel();
        m_records = fetched;
        m_values = values;
        endResetModel();
        if (m_records.size() != before)
            emit countChanged();
        return;
    }

    const QSet<PersistentModel*> fetchedSet(fetched.cbegin(), fetched.cend());
    removeLeftRows(fetchedSet);
    moveKeptRows(keptInNewOrder, staying);
    insertNewRows(fetched, values);
    // std::equal: comparing two empty lists with QList::operator== hands memcmp a null pointer.
    Q_ASSERT(std::equal(m_records.cbegin(), m_records.cend(), fetched.cbegin(), fetched.cend()));

    // Rows just inserted already hold their new values, so only kept rows can differ here.
    for (qsizetype row = 0; row < m_records.size(); ++row) {
        if (m_values.at(row) == values.at(row))
            continue;
        QList<int> roles;
        for (qsizetype r = 0; r < values.at(row).size(); ++r) {
            if (m_values.at(row).at(r) != values.at(row).at(r))
                roles.append(Qt::UserRole + 1 + int(r));
        }
        // Stored before the signal, because views answer it by calling data().
        m_values[row] = values.at(row);
        emit dataChanged(index(int(row)), index(int(row)), roles);
    }
    if (m_records.size() != before)
        emit countChanged();
}

void LiveQueryModel::removeLeftRows(const QSet<PersistentModel*>& kept)
{
    // From the end, one signal per run of neighbouring rows.
    for (qsizetype last = m_records.size() - 1; last >= 0; --last) {
        if (kept.contains(m_records.at(last)))
            continue;
        // With only A and D kept of A B C D, the run is rows 1 to 2 and goes in one removal.
        qsizetype first = last;
        while (first > 0 && !kept.contains(m_records.at(first - 1)))
            --first;
        beginRemoveRows({}, int(first), int(last));
        m_records.remove(first, last - first + 1);
        m_values.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
}

void LiveQueryModel::moveKeptRows(const QList<PersistentModel*>& target, const QSet<qsizetype>& staying)
{
    // Each row outside the staying run moves, in the new order, to just after the row that
    // precedes it there. That is the fewest moves.
    for (qsizetype k = 0; k < target.size(); ++k) {
        if (staying.contains(k))
            continue;
        const qsizetype from = m_records.indexOf(target.at(k));
        // The row before it in the new order has already been handled, so the place just after
        // that row is right even if later moves shift both.
        const qsizetype before = k == 0 ? 0 : m_records.indexOf(target.at(k - 1)) + 1;
        if (from == before)
            continue;
        beginMoveRows({}, int(from), int(from), {}, int(before));
        // Qt counts the destination with the moving row still in place, QList::move() with it
        // taken out. Moving A behind C in A B C passes 3 to Qt but 2 to the lists.
        const qsizetype to = from < before ? before - 1 : before;
        m_records.move(from, to);
        m_values.move(from, to);
        endMoveRows();
    }
}

void LiveQueryModel::insertNewRows(const QList<PersistentModel*>& fetched, const QList<QVariantList>& values)
{
    for (qsizetype first = 0; first < fetched.size(); ++first) {
        if (first < m_records.size() && m_records.at(first) == fetched.at(first))
            continue;
        // New records up to the next kept one, which is already in its final order.
        PersistentModel* nextKept = first < m_records.size() ? m_records.at(first) : nullptr;
        qsizetype last = first;
        // With A D present and A B C D fetched, the run starts at 1, stops before D and inserts B
        // and C together. Past the last kept row nextKept is null, so the rest goes in at once.
        while (last + 1 < fetched.size() && fetched.at(last + 1) != nextKept)
            ++last;
        beginInsertRows({}, int(first), int(last));
        for (qsizetype i = first; i <= last; ++i) {
            m_records.insert(i, fetched.at(i));
            m_values.insert(i, values.at(i));
        }
        endInsertRows();
        first = last;
    }
}

#include "moc_LiveQueryModel.cpp"
