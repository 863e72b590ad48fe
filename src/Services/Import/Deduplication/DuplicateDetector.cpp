#include "Services/Import/Deduplication/DuplicateDetector.h"

#include "Language/LocalizationManager.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Persistence/ImportRecordWriter.h"

namespace {

QString typeWord(const QString& type)
{
    if (type == QLatin1String("Ingreso"))
        return loc("ingreso");
    if (type == QLatin1String("Transferencia"))
        return loc("transferencia");
    return loc("gasto");
}

} // namespace

QList<ImportTransactionReviewState> DuplicateDetector::detectDuplicates(
    const QList<ImportedTransaction>& transactions, const QSet<QString>& existingHashes) const
{
    QList<ImportTransactionReviewState> states;
    states.reserve(transactions.size());
    // Views of the movements' own hashes, which outlive the loop.
    QSet<QStringView> seen;
    seen.reserve(transactions.size());
    for (qsizetype i = 0; i < transactions.size(); ++i) {
        const QString& hash = transactions.at(i).importHash;
        const qsizetype before = seen.size();
        seen.insert(hash);
        const bool repeated = seen.size() == before;
        if (existingHashes.contains(hash))
            states.append({ ReviewedTransaction(transactions, i), false, DuplicateStatus::exactDuplicate });
        else if (repeated)
            states.append({ ReviewedTransaction(transactions, i), false, DuplicateStatus::potentialDuplicate });
        else
            states.append({ ReviewedTransaction(transactions, i), true, DuplicateStatus::unique });
    }
    return states;
}

QString DuplicateDetector::lookalikeNote(const StoredLookalikes& stored, const QString& key, const QString& type, const QString& accountName)
{
    const auto found = stored.constFind(key);
    if (found == stored.constEnd())
        return QString();
    const QString account = Text::matchKey(accountName);
    for (const StoredLookalike& movement : *found) {
        if (movement.transactionType == type && Text::matchKey(movement.accountName) == account)
            continue;
        return movement.accountName.isEmpty() ? loc("ya está registrado como %1").arg(typeWord(movement.transactionType))
                                              : loc("ya está en %1 como %2").arg(movement.accountName, typeWord(movement.transactionType));
    }
    return QString();
}

void DuplicateDetector::markLookalikes(QList<ImportTransactionReviewState>& states, const StoredLookalikes& stored, const QString& accountName)
{
    if (stored.isEmpty())
        return;
    for (ImportTransactionReviewState& state : states) {
        if (state.duplicateStatus != DuplicateStatus::unique)
            continue;
        const ImportedTransaction& movement = state.transaction.get();
        QString note = lookalikeNote(stored, TransactionHasher::lookalikeKey(movement.date, movement.amount, movement.title),
            movement.transactionType, accountName);
        if (note.isEmpty())
            continue;
        state.duplicateStatus = DuplicateStatus::potentialDuplicate;
        state.isSelected = false;
        state.lookalikeNote = std::move(note);
    }
}

QString DuplicateDetector::lookalikeNote(const ImportedRecord& record, const StoredLookalikes& stored, const QString& accountName)
{
    using F = ImportableField;
    if (record.entityType != ImportEntityType::transaction || stored.isEmpty())
        return QString();
    const auto date = SyncJson::parseIso8601(record.value(F::date).value_or(QString()));
    const auto amount = record.value(F::amount);
    if (!date || !amount)
        return QString();
    const QString type = ImportRecordWriter::movementTypeFromText(record.value(F::type).value_or(QString())).rawValue();
    return lookalikeNote(stored,
        TransactionHasher::lookalikeKey(*date, decimalFromText(amount->toStdString()), record.value(F::title).value_or(QString())), type,
        record.value(F::accountName).value_or(accountName));
}
