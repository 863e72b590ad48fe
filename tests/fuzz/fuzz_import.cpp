// Import files: any bytes, saved as each file type the picker takes and read through the
// import pipeline's both roads as the screens call it, either give tables and records or fail
// with an ImportError. Every amount read is finite and within the limit, and a second read
// against the hashes of the first finds every record already stored.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QTemporaryDir>

#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Services/Import/Validation/ImportValueRules.h"

namespace {

void requireStorable(const ImportDecimal& amount)
{
    const auto stored = ImportValueRules::storableAmount(amount);
    if (!stored || !std::isfinite(*stored))
        __builtin_trap();
}

// The mapped road: every table of the file through its suggested mapping.
void readMapped(const ImportPipeline& pipeline, const QString& path, std::optional<AccountType> accountType)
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
void readMovements(const ImportPipeline& pipeline, const QString& path, std::optional<AccountType> accountType)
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir folder;
    const ImportPipeline pipeline;
    // A card account reads positive amounts as charges; the other roads leave them as they are.
    const std::optional<AccountType> accountType = size % 2 ? std::optional(AccountType::credit) : std::nullopt;
    for (const char* name : { "import.csv", "import.tsv", "import.txt", "import.json", "import.xml" }) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            __builtin_trap();
        file.close();
        try {
            readMapped(pipeline, path, accountType);
        } catch (const ImportError&) {
        }
        try {
            readMovements(pipeline, path, accountType);
        } catch (const ImportError&) {
        }
    }
    return 0;
}
