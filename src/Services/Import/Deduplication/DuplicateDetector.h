#pragma once

#include <vector>

#include <QList>
#include <QSet>
#include <QString>

#include "Services/Import/Models/ImportRecords.h"

class ImportCrew;

// Marks parsed movements for review: new, repeated earlier in the file, or already stored.
// The states read their movements from the given list, which they share rather than copy.
class DuplicateDetector {
public:
    // Its long runs go side by side on `crew`, the program's.
    explicit DuplicateDetector(ImportCrew& crew) : m_crew(crew) {}
    QList<ImportTransactionReviewState> detectDuplicates(const QList<ImportedTransaction>& transactions,
        const QSet<QString>& existingHashes) const;

    // Marks the new rows that look like a stored movement (the same day, amount without sign
    // and title) of another account than `accountName` or of the other type, or an imported one
    // of the same account and type (fingerprinted by another reading of the row): possible
    // duplicates, switched off, each naming that movement. A file imported into the wrong
    // account, or with the wrong sign, is then moved rather than doubled.
    void markLookalikes(QList<ImportTransactionReviewState>& states, const StoredLookalikes& stored, const QString& accountName) const;
    // What a new row of `type` going into `accountName` is told of the stored movement it
    // looks like under `key`; empty when none is in another account or of another type.
    static QString lookalikeNote(const StoredLookalikes& stored, const QString& key, const QString& type, const QString& accountName);
    // The same for a mapped movement record, which goes into its own account column's account,
    // else into `accountName`; empty for other records.
    static QString lookalikeNote(const ImportedRecord& record, const StoredLookalikes& stored, const QString& accountName);
    // The notes of the records `asked` names, found side by side; empty for the others.
    QList<QString> lookalikeNotes(
        const QList<ImportedRecord>& records, const std::vector<bool>& asked, const StoredLookalikes& stored, const QString& accountName) const;

private:
    ImportCrew& m_crew;
};
