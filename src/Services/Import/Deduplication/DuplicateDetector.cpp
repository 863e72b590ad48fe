#include "Services/Import/Deduplication/DuplicateDetector.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Language/LocalizationManager.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Persistence/ImportRecordWriter.h"
#include "Services/Import/Validation/ImportSlices.h"

namespace {

QString typeWord(const QString& type)
{
    if (type == QLatin1String("Ingreso"))
        return loc("ingreso");
    if (type == QLatin1String("Transferencia"))
        return loc("transferencia");
    return loc("gasto");
}

// Where a fingerprint goes in a table: its first sixteen hexadecimal digits, spread evenly
// as a digest's are; any other text by Qt's hash.
size_t spread(QStringView hash)
{
    if (hash.size() < 16)
        return qHash(hash);
    uint64_t value = 0;
    for (qsizetype i = 0; i < 16; ++i) {
        const char16_t c = hash[i].unicode();
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
        if (digit < 0)
            return qHash(hash);
        value = value << 4 | uint64_t(digit);
    }
    return size_t(value);
}

// The movements' fingerprints met so far, in one flat table: a slot holds a fingerprint's
// spread and its movement, so that a probe compares texts only when the spreads agree.
class SeenFingerprints {
public:
    // Room for about `expected` fingerprints.
    SeenFingerprints(const QList<ImportedTransaction>& movements, qsizetype expected) : m_movements(movements)
    {
        size_t capacity = 16;
        while (capacity < size_t(expected) * 2)
            capacity <<= 1;
        m_slots.resize(capacity);
        m_mask = capacity - 1;
    }

    // Adds the fingerprint of the movement at `index`; false when an earlier one had it.
    bool add(qsizetype index, size_t spread)
    {
        const QString& hash = m_movements.at(index).importHash;
        for (size_t at = spread & m_mask;; at = (at + 1) & m_mask) {
            Slot& slot = m_slots[at];
            if (slot.movement == 0) {
                slot = { spread, index + 1 };
                return true;
            }
            if (slot.spread == spread && m_movements.at(slot.movement - 1).importHash == hash)
                return false;
        }
    }

private:
    struct Slot {
        size_t spread = 0;
        // The movement's index plus one; 0 for an empty slot.
        qsizetype movement = 0;
    };
    const QList<ImportedTransaction>& m_movements;
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
};

// The first stored movement under `key` in another account than `accountName` or of another
// type than `type`, else the first imported one: a new row's fingerprint is not stored, so an
// imported one of the same account and type was fingerprinted by another reading of the row.
// Null when there is none.
const StoredLookalike* lookalikeOf(const StoredLookalikes& stored, const QString& key, const QString& type, const QString& accountName)
{
    const auto found = stored.constFind(key);
    if (found == stored.constEnd())
        return nullptr;
    const QString account = Text::nameKey(accountName);
    const StoredLookalike* imported = nullptr;
    for (const StoredLookalike& movement : *found) {
        if (movement.transactionType != type || Text::nameKey(movement.accountName) != account)
            return &movement;
        if (!imported && movement.imported)
            imported = &movement;
    }
    return imported;
}

QString noteOf(const StoredLookalike* movement)
{
    if (!movement)
        return QString();
    return movement->accountName.isEmpty() ? loc("ya está registrado como %1").arg(typeWord(movement->transactionType))
                                           : loc("ya está en %1 como %2").arg(movement->accountName, typeWord(movement->transactionType));
}

// A mapped movement record's look-alike: the record goes into its own account column's
// account, else into `accountName`.
const StoredLookalike* recordLookalike(const ImportedRecord& record, const StoredLookalikes& stored, const QString& accountName)
{
    using F = ImportableField;
    if (record.entityType != ImportEntityType::transaction || stored.isEmpty())
        return nullptr;
    const QString type = ImportRecordWriter::movementTypeFromText(record.value(F::type).value_or(QString())).rawValue();
    const QString account = record.value(F::accountName).value_or(accountName);
    if (record.read)
        return lookalikeOf(stored, TransactionHasher::lookalikeKey(record.read->date, record.read->magnitude, record.value(F::title).value_or(QString())),
            type, account);
    const auto date = SyncJson::parseIso8601(record.value(F::date).value_or(QString()));
    const auto amount = record.value(F::amount);
    if (!date || !amount)
        return nullptr;
    const std::string amountText = amount->toStdString();
    const QString title = record.value(F::title).value_or(QString());
    // The validators' plain decimal texts are read without the decimal type: both give the
    // same key.
    const std::optional<Millionths> exact = millionthsFromText(amountText);
    const QString key = exact ? TransactionHasher::lookalikeKey(*date, *exact, title)
                              : TransactionHasher::lookalikeKey(*date, decimalFromText(amountText), title);
    return lookalikeOf(stored, key, type, account);
}

// `find(i)` for every row below `count`, side by side in slices.
template<class Find>
std::vector<const StoredLookalike*> findEach(ImportCrew& crew, qsizetype count, const Find& find)
{
    std::vector<const StoredLookalike*> found(static_cast<size_t>(count), nullptr);
    constexpr qsizetype sliceMinimum = 16384;
    const qsizetype slices = ImportSlices::countFor(count, sliceMinimum);
    const qsizetype length = (count + slices - 1) / slices;
    const auto read = [&](qsizetype slice, qsizetype rows) {
        const qsizetype end = std::min({ count, slice * length + length, slice * length + rows });
        for (qsizetype i = std::min(count, slice * length); i < end; ++i)
            found[size_t(i)] = find(i);
        return true;
    };
    ImportSlices::run<bool>(crew, slices, [&](qsizetype slice) { return read(slice, length); }, [&](qsizetype slice) { read(slice, 1); });
    return found;
}

} // namespace

QList<ImportTransactionReviewState> DuplicateDetector::detectDuplicates(
    const QList<ImportedTransaction>& transactions, const QSet<QString>& existingHashes) const
{
    const qsizetype count = transactions.size();
    // Each fingerprint's spread, and whether the store holds it, read in slices side by side.
    std::vector<size_t> spreads(static_cast<size_t>(count));
    std::vector<char> stored(static_cast<size_t>(count));
    constexpr qsizetype sliceMinimum = 16384;
    const qsizetype slices = ImportSlices::countFor(count, sliceMinimum);
    const qsizetype length = (count + slices - 1) / slices;
    const auto read = [&](qsizetype slice, qsizetype rows) {
        const qsizetype end = std::min({ count, slice * length + length, slice * length + rows });
        for (qsizetype i = std::min(count, slice * length); i < end; ++i) {
            const ImportedTransaction& movement = transactions.at(i);
            spreads[size_t(i)] = spread(movement.importHash);
            stored[size_t(i)] = isStoredFingerprint(existingHashes, movement.importHash, movement.formerHashes);
        }
        return true;
    };
    ImportSlices::run<bool>(m_crew, slices, [&](qsizetype slice) { return read(slice, length); }, [&](qsizetype slice) { read(slice, 1); });
    // Whether an earlier movement has the same fingerprint, worked out side by side: each slice
    // takes the fingerprints whose spread falls to it, in the movements' order.
    std::vector<char> repeated(static_cast<size_t>(count));
    const auto sliceOf = [slices](size_t spread) { return qsizetype((spread * 0x9E3779B97F4A7C15ULL) >> 40) % slices; };
    ImportSlices::run<bool>(m_crew,
        slices,
        [&](qsizetype slice) {
            SeenFingerprints seen(transactions, count / slices + 1);
            for (qsizetype i = 0; i < count; ++i)
                if (sliceOf(spreads[size_t(i)]) == slice)
                    repeated[size_t(i)] = !seen.add(i, spreads[size_t(i)]);
            return true;
        },
        [](qsizetype) {});

    QList<ImportTransactionReviewState> states;
    states.reserve(count);
    ImportSlices::readyRoom(m_crew, states.data(), count, sliceMinimum);
    for (qsizetype i = 0; i < count; ++i) {
        if (stored[size_t(i)])
            states.append({ ReviewedTransaction(transactions, i), false, DuplicateStatus::exactDuplicate });
        else if (repeated[size_t(i)])
            states.append({ ReviewedTransaction(transactions, i), false, DuplicateStatus::potentialDuplicate });
        else
            states.append({ ReviewedTransaction(transactions, i), true, DuplicateStatus::unique });
    }
    return states;
}

QString DuplicateDetector::lookalikeNote(const StoredLookalikes& stored, const QString& key, const QString& type, const QString& accountName)
{
    return noteOf(lookalikeOf(stored, key, type, accountName));
}

void DuplicateDetector::markLookalikes(QList<ImportTransactionReviewState>& states, const StoredLookalikes& stored, const QString& accountName) const
{
    if (stored.isEmpty())
        return;
    const QList<ImportTransactionReviewState>& read = states;
    const std::vector<const StoredLookalike*> found = findEach(m_crew, read.size(), [&](qsizetype i) -> const StoredLookalike* {
        const ImportTransactionReviewState& state = read.at(i);
        if (state.duplicateStatus != DuplicateStatus::unique)
            return nullptr;
        const ImportedTransaction& movement = state.transaction.get();
        const std::optional<Millionths> exact = millionthsOf(movement.amount);
        const QString key = exact ? TransactionHasher::lookalikeKey(movement.date, *exact, movement.title)
                                  : TransactionHasher::lookalikeKey(movement.date, movement.amount, movement.title);
        return lookalikeOf(stored, key, movement.transactionType, accountName);
    });
    for (qsizetype i = 0; i < states.size(); ++i) {
        if (!found[size_t(i)])
            continue;
        ImportTransactionReviewState& state = states[i];
        state.duplicateStatus = DuplicateStatus::potentialDuplicate;
        state.isSelected = false;
        state.lookalikeNote = noteOf(found[size_t(i)]);
    }
}

QString DuplicateDetector::lookalikeNote(const ImportedRecord& record, const StoredLookalikes& stored, const QString& accountName)
{
    return noteOf(recordLookalike(record, stored, accountName));
}

QList<QString> DuplicateDetector::lookalikeNotes(
    const QList<ImportedRecord>& records, const std::vector<bool>& asked, const StoredLookalikes& stored, const QString& accountName) const
{
    QList<QString> notes(records.size());
    if (stored.isEmpty())
        return notes;
    const std::vector<const StoredLookalike*> found = findEach(m_crew, records.size(), [&](qsizetype i) {
        return asked[size_t(i)] ? recordLookalike(records.at(i), stored, accountName) : nullptr;
    });
    for (qsizetype i = 0; i < records.size(); ++i)
        if (found[size_t(i)])
            notes[i] = noteOf(found[size_t(i)]);
    return notes;
}
