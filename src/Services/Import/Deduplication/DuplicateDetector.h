#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "Services/Import/Models/ImportRecords.h"

// Marks parsed movements for review: new, repeated earlier in the file, or already stored.
// The states read their movements from the given list, which they share rather than copy.
class DuplicateDetector {
public:
    QList<ImportTransactionReviewState> detectDuplicates(const QList<ImportedTransaction>& transactions,
        const QSet<QString>& existingHashes) const;
};
