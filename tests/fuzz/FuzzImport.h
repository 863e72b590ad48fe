#pragma once

// Import files: any bytes, saved under a file type the picker takes and read through one of
// the import pipeline's roads as the screens call it, either give tables and records or fail
// with an ImportError. Every amount read is finite and within the limit, and a second read
// against the hashes of the first finds every record already stored. Each import target reads
// one file type on one road.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QTemporaryDir>

#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Services/Import/Validation/ImportValueRules.h"

namespace fuzz_import {

enum class Road { mapped, movements };

inline void requireStorable(const ImportDecimal& amount)
{
    const auto stored = ImportValueRules::storableAmount(amount);
    if (!stored || !std::isfinite(*stored))
        __builtin_trap();
}

// The mapped road: every table of the file through its suggested mapping.
inline void readMapped(const ImportPipeline& pipeline, const QString& path, std::optional<AccountType> accountType)
{
    const UniversalAnalysisResult analysis = pipeline.analyzeFile(path, accountType);
    for (const auto& [type, table] : analysis.availableEntityTables) {
        const MappingConfiguration mapping { type, analysis.suggestedMappings, analysis.config };
        const ImportPipeline::MappingResult mapped = pipeline.applyMapping(table.rows, mapping, {});
        QSet<QString> hashes;
        for (const ImportedRecord& record : mapped.records) {
            hashes.insert(record.importHash);
            for (const auto& [field, text] : record.fieldValues)
                if (field.isNumeric() && !ImportValueRules::wholeNumberRange(field))
                    requireStorable(decimalFromText(text.toStdString()));
        }
        if (!pipeline.applyMapping(table.rows, mapping, hashes).records.isEmpty())
            __builtin_trap();
    }
}

// The movements-only road.
inline void readMovements(const ImportPipeline& pipeline, const QString& path, std::optional<AccountType> accountType)
{
    const ImportPipeline::ProcessResult first = pipeline.process(path, {}, accountType);
    if (first.states.size() != first.result.transactions.size())
        __builtin_trap();
    QSet<QString> hashes;
    for (const ImportedTransaction& movement : first.result.transactions) {
        requireStorable(movement.amount);
        hashes.insert(movement.importHash);
    }
    for (const ImportTransactionReviewState& state : pipeline.process(path, hashes, accountType).states)
        if (state.duplicateStatus != DuplicateStatus::exactDuplicate || state.isSelected)
            __builtin_trap();
}

// The input saved as `fileName` and read on `road`.
inline int read(const std::uint8_t* data, std::size_t size, const char* fileName, Road road)
{
    static const QTemporaryDir folder;
    // The fuzzer's import crew, as a program builds one.
    static ImportCrew crew;
    const ImportPipeline pipeline(crew);
    // A card account reads positive amounts as charges; the other roads leave them as they are.
    const std::optional<AccountType> accountType = size % 2 ? std::optional(AccountType::credit) : std::nullopt;
    const QString path = folder.filePath(QString::fromLatin1(fileName));
    // Written over in place and cut to the input's length: a file emptied first has the file
    // system flush it when it closes.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)
        || !file.resize(qint64(size)))
        __builtin_trap();
    file.close();
    try {
        if (road == Road::mapped)
            readMapped(pipeline, path, accountType);
        else
            readMovements(pipeline, path, accountType);
    } catch (const ImportError&) {
    }
    return 0;
}

} // namespace fuzz_import
