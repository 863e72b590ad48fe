#include "Services/Import/Validation/ImportPipeline.h"

#include <algorithm>
#include <exception>
#include <new>

#include <QException>

#include "Platform/Text.h"
#include "Services/Import/Deduplication/DuplicateDetector.h"
#include "Services/Import/Inference/FormatAnalyzer.h"
#include "Services/Import/Models/ImportPipelineError.h"
#include "Services/Import/Parsing/FileDecoder.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Services/Import/Validation/ImportValidator.h"
#include "Services/Import/Validation/ImportValueRules.h"
#include "Services/Import/Validation/UniversalImportValidator.h"

namespace {

// Runs one step of the pipeline: memory that runs out anywhere in it, on this thread or on a
// pool's (whose futures rethrow what was not a QException wrapped in a QUnhandledException),
// ends in the pipeline's out-of-memory error; every other error comes out as it was thrown.
// The thread's state for reading rows is set up first, before the file takes its memory.
template<class Step>
auto guarded(const Step& step) -> decltype(step())
{
    try {
        try {
            ImportSlices::prepareThread();
            return step();
        } catch (const QUnhandledException& e) {
            // Without the thrown exception, the pool could not keep it: memory ran out.
            if (!e.exception())
                throw std::bad_alloc();
            std::rethrow_exception(e.exception());
        }
    } catch (const std::bad_alloc&) {
        throw ImportPipelineError::outOfMemory();
    } catch (const ImportError&) {
        throw;
    } catch (const QException&) {
        // Nothing here throws a QException: one from a future is a failure of the pool's own,
        // which comes of memory running out.
        throw ImportPipelineError::outOfMemory();
    }
}

} // namespace

UniversalAnalysisResult ImportPipeline::analyzeFile(const QString& filePath, std::optional<AccountType> accountType) const
{
    return guarded([&] {
        const DecodedFile decoded = FileDecoder().decode(filePath);
        if (Text::trimmedView(decoded.text).isEmpty())
            throw ImportPipelineError::emptyFile();
        FileAnalysisResult analysis = FormatAnalyzer(m_crew).analyzeUniversal(decoded);
        if (analysis.dataRows.isEmpty())
            throw ImportPipelineError::emptyFile();
        analysis.config.positiveIsCharge = analysis.config.positiveIsCharge || accountType == AccountType::credit;
        return UniversalAnalysisResult { analysis.config, analysis.headers, analysis.dataRows, analysis.detectedEntityType,
            analysis.suggestedMappings, analysis.availableEntityTables };
    });
}

ImportPipeline::MappingResult ImportPipeline::applyMapping(
    const ImportRows& rows, const MappingConfiguration& mapping, const QSet<QString>& existingHashes) const
{
    return guarded([&] {
        UniversalImportValidator::Result validated = UniversalImportValidator(m_crew).validate(rows, mapping);
        // Stored records leave the list in place: the rest are not moved into another.
        if (!existingHashes.isEmpty())
            validated.records.removeIf(
                [&](const ImportedRecord& record) { return isStoredFingerprint(existingHashes, record.importHash, record.formerHashes); });
        ImportValueRules::CurrencyQuestions questions(UniversalImportValidator::amountHeaderCurrency(mapping));
        // The file's currencies are gathered only for a file with an open sign.
        const auto open = [](const ImportedRecord& record) { return !record.currencySign.isEmpty(); };
        if (mapping.entityType == ImportEntityType::transaction
            && std::any_of(validated.records.cbegin(), validated.records.cend(), open))
            for (const ImportedRecord& record : std::as_const(validated.records))
                questions.add(record.currencySign, record.currencyAgainstHeader, record.value(ImportableField::currencyCode));
        return MappingResult { std::move(validated.records), std::move(validated.issues), questions.asked() };
    });
}

ImportResult ImportPipeline::readMovements(const QString& filePath, std::optional<AccountType> accountType) const
{
    const DecodedFile decoded = FileDecoder().decode(filePath);
    if (Text::trimmedView(decoded.text).isEmpty())
        throw ImportPipelineError::emptyFile();
    // JSON or XML, whatever the file is called, is not delimited text.
    const QStringView start = QStringView(decoded.text).trimmed();
    if (decoded.format == FileFormat::json || start.startsWith(u'{') || start.startsWith(u'['))
        throw ImportPipelineError::wrongFormat(QStringLiteral("JSON"));
    if (decoded.format == FileFormat::xml || start.startsWith(u'<'))
        throw ImportPipelineError::wrongFormat(QStringLiteral("XML"));
    auto analysis = FormatAnalyzer(m_crew).analyze(decoded.text);
    analysis.config.textEncoding = FileDecoder::encodingName(decoded.encoding);
    analysis.config.positiveIsCharge = analysis.config.positiveIsCharge || accountType == AccountType::credit;
    if (analysis.dataRows.isEmpty())
        throw ImportPipelineError::emptyFile();

    QStringList missing;
    if (!analysis.columns.dateIndex)
        missing.append(QStringLiteral("Fecha"));
    if (!analysis.columns.amountIndex && !(analysis.columns.debitIndex && analysis.columns.creditIndex))
        missing.append(QStringLiteral("Monto / Importe"));
    if (!analysis.columns.titleIndex)
        missing.append(QStringLiteral("Descripción / Concepto"));
    if (!missing.isEmpty()) {
        const QString found = analysis.config.hasHeaderRow
            ? QStringLiteral(" Columnas del archivo: ") + analysis.headers.join(QStringLiteral(", ")) + QLatin1Char('.')
            : QStringLiteral(" El archivo no tiene fila de encabezados y ninguna columna se lee así.");
        throw ImportPipelineError::missingRequiredColumns(QStringLiteral("Faltan: ") + missing.join(QStringLiteral(", ")) + QLatin1Char('.') + found);
    }

    ImportValidator::Result validated = ImportValidator(m_crew).validate(analysis.dataRows, analysis.columns, analysis.config, 1);
    if (validated.transactions.isEmpty())
        throw ImportPipelineError::noValidRows(validated.issues);
    QList<Date> otherOrderDates;
    if (analysis.config.isDateAmbiguous && !analysis.config.alternativeDateFormats.isEmpty())
        otherOrderDates = ImportValidator::datesReadAs(validated.transactions, analysis.dataRows, *analysis.columns.dateIndex,
            analysis.config.alternativeDateFormats, 1);
    // The file's cells are not needed past here.
    ImportSlices::release(m_crew, analysis.dataRows, 16384);
    ImportValueRules::CurrencyQuestions questions(analysis.columns.amountCurrency);
    // The file's currencies are gathered only for a file with an open sign.
    const auto open = [](const ImportedTransaction& movement) { return !movement.currencySign.isEmpty(); };
    if (std::any_of(validated.transactions.cbegin(), validated.transactions.cend(), open))
        for (const ImportedTransaction& movement : std::as_const(validated.transactions))
            questions.add(movement.currencySign, movement.currencyAgainstHeader, movement.currencyCode);
    return ImportResult { std::move(validated.transactions), std::move(validated.issues), analysis.config,
        analysis.config.hasHeaderRow ? analysis.headers : QStringList {}, std::move(otherOrderDates), questions.asked() };
}

ImportPipeline::ProcessResult ImportPipeline::process(
    const QString& filePath, const QSet<QString>& existingHashes, std::optional<AccountType> accountType) const
{
    return guarded([&] {
        ProcessResult result;
        result.result = readMovements(filePath, accountType);
        result.states = DuplicateDetector(m_crew).detectDuplicates(result.result.transactions, existingHashes);
        result.existingHashes = existingHashes;
        return result;
    });
}

ImportPipeline::ProcessResult ImportPipeline::processAwaitingHashes(
    const QString& filePath, QFuture<QSet<QString>> existingHashes, std::optional<AccountType> accountType) const
{
    return guarded([&] {
        ProcessResult result;
        result.result = readMovements(filePath, accountType);
        // Rethrows the fetch's failure. A fetch cancelled without a result marks nothing; the
        // writer still leaves stored movements out.
        existingHashes.waitForFinished();
        const QSet<QString> hashes = existingHashes.resultCount() > 0 ? existingHashes.result() : QSet<QString> {};
        result.states = DuplicateDetector(m_crew).detectDuplicates(result.result.transactions, hashes);
        result.existingHashes = hashes;
        return result;
    });
}
