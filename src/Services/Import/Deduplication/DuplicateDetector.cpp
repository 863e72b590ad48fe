#include "Services/Import/Deduplication/DuplicateDetector.h"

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
