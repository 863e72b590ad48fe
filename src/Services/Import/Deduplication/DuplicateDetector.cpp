#include "Services/Import/Deduplication/DuplicateDetector.h"

QList<ImportTransactionReviewState> DuplicateDetector::detectDuplicates(
    const QList<ImportedTransaction>& transactions, const QSet<QString>& existingHashes) const
{
    QList<ImportTransactionReviewState> states;
    states.reserve(transactions.size());
    QSet<QString> seen;
    for (const ImportedTransaction& transaction : transactions) {
        const QString& hash = transaction.importHash;
        if (existingHashes.contains(hash))
            states.append({ transaction, false, DuplicateStatus::exactDuplicate });
        else if (seen.contains(hash))
            states.append({ transaction, false, DuplicateStatus::potentialDuplicate });
        else
            states.append({ transaction, true, DuplicateStatus::unique });
        seen.insert(hash);
    }
    return states;
}
