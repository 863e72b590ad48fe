// Import files: any bytes, read as each file type the picker takes, either give tables and
// records or fail with an ImportError; every amount read is finite and within the limit.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Services/Import/Inference/FormatAnalyzer.h"
#include "Services/Import/Parsing/FileDecoder.h"
#include "Services/Import/Validation/ImportValidator.h"
#include "Services/Import/Validation/ImportValueRules.h"
#include "Services/Import/Validation/UniversalImportValidator.h"

namespace {

void requireStorable(const ImportDecimal& amount)
{
    const auto stored = ImportValueRules::storableAmount(amount);
    if (!stored || !std::isfinite(*stored))
        __builtin_trap();
}

// The mapped road: every table of the file through its suggested mapping.
void readMapped(const DecodedFile& decoded)
{
    const FileAnalysisResult analysis = FormatAnalyzer().analyzeUniversal(decoded);
    for (const auto& [type, table] : analysis.availableEntityTables) {
        const MappingConfiguration mapping { type, analysis.suggestedMappings, analysis.config };
        for (const ImportedRecord& record : UniversalImportValidator().validate(table.rows, mapping).records)
            for (const auto& [field, text] : record.fieldValues)
                if (field.isNumeric() && !ImportValueRules::wholeNumberRange(field))
                    requireStorable(decimalFromText(text.toStdString()));
    }
}

// The movements-only road of a delimited file.
void readMovements(const DecodedFile& decoded)
{
    const FormatAnalyzer::DelimitedAnalysis analysis = FormatAnalyzer().analyze(decoded.text);
    for (const ImportedTransaction& movement : ImportValidator().validate(analysis.dataRows, analysis.columns, analysis.config, 1).transactions)
        requireStorable(movement.amount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* name : { "import.csv", "import.tsv", "import.txt", "import.json", "import.xml" }) {
        try {
            const DecodedFile decoded = FileDecoder().decode(bytes, QString::fromLatin1(name));
            try {
                readMapped(decoded);
            } catch (const ImportError&) {
            }
            if (decoded.format != FileFormat::json && decoded.format != FileFormat::xml)
                readMovements(decoded);
        } catch (const ImportError&) {
        }
    }
    return 0;
}
