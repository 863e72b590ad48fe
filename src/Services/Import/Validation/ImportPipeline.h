#pragma once

#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "Models/StoredEnumerations.h"
#include "Services/Import/Models/FieldMapping.h"
#include "Services/Import/Models/ImportConfig.h"
#include "Services/Import/Models/ImportEntityType.h"
#include "Services/Import/Models/ImportRecords.h"
#include "Services/Import/Models/ImportTable.h"

// A file's analysis as the mapping screen shows it: the primary table with its inferred
// settings and proposed mappings, and every entity table the file holds.
struct UniversalAnalysisResult {
    ImportConfig config;
    QStringList headers;
    ImportRows dataRows;
    ImportEntityType detectedEntityType;
    QList<FieldMapping> suggestedMappings;
    ImportEntityTables availableEntityTables;
};

class ImportCrew;

// The one entry into the import pipeline for the screens. It keeps no state (its long runs go
// on the program's crew) and touches neither the store nor the screens. File-level problems
// are thrown (ImportPipelineError, the decoder's and readers' errors); row problems come back
// as issues.
class ImportPipeline {
public:
    // Its long runs go side by side on `crew`, the program's.
    explicit ImportPipeline(ImportCrew& crew) : m_crew(crew) {}
    struct MappingResult {
        QList<ImportedRecord> records;
        QList<ImportIssue> issues;
        // The signs of the movements' amounts that leave their currency open, one question each.
        QList<CurrencyQuestion> currencyQuestions {};
    };
    struct ProcessResult {
        // They read their movements from result.transactions and share that list: writing to
        // it while they live copies it whole.
        QList<ImportTransactionReviewState> states;
        ImportResult result;
        // The store's fingerprints the duplicates were marked against.
        QSet<QString> existingHashes;
        // The store's movements by their look, for the review to mark the rows that look like
        // one of another account or type; the caller fills it (FinanceImportActor).
        StoredLookalikes lookalikes;
    };

    // The mapped road, first step: decode and analyse a picked file. A file for a credit card
    // account (`accountType`) counts positive amounts as charges unless the mapping switches it.
    UniversalAnalysisResult analyzeFile(const QString& filePath, std::optional<AccountType> accountType = std::nullopt) const;
    // The mapped road, second step: validate one entity table and drop the records whose
    // import hash the store already holds.
    MappingResult applyMapping(const ImportRows& rows, const MappingConfiguration& mapping, const QSet<QString>& existingHashes) const;
    // The movements-only road: read a delimited file of movements and mark duplicates.
    ProcessResult process(const QString& filePath, const QSet<QString>& existingHashes,
        std::optional<AccountType> accountType = std::nullopt) const;
    // The same while the store's hashes are still being fetched: the file is read meanwhile
    // and the hashes are waited for only to mark duplicates. A failed fetch throws its error.
    ProcessResult processAwaitingHashes(const QString& filePath, QFuture<QSet<QString>> existingHashes,
        std::optional<AccountType> accountType = std::nullopt) const;

private:
    ImportResult readMovements(const QString& filePath, std::optional<AccountType> accountType) const;

    ImportCrew& m_crew;
};
