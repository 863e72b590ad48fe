#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Services/Import/Inference/DetectedColumns.h"
#include "Services/Import/Models/ImportConfig.h"
#include "Services/Import/Models/ImportRecords.h"
#include "Services/Import/Models/ImportTable.h"

class ImportCrew;

// Turns the data rows of a delimited file of movements into movements, using the columns
// the header analysis found. Each row gives one movement or one error issue: a debit/credit
// pair is one signed amount (an empty side is no error); the type comes from the type
// column's keywords or else the sign (reversed for a file whose positive amounts are
// charges); the amount is kept unsigned and the fingerprint keeps the sign.
class ImportValidator {
public:
    // Its long runs go side by side on `crew`, the program's.
    explicit ImportValidator(ImportCrew& crew) : m_crew(crew) {}
    struct Result {
        QList<ImportedTransaction> transactions;
        QList<ImportIssue> issues;
    };

    // The row at position p has the number startIndex + p.
    Result validate(const ImportRows& rows, const DetectedColumns& columns, const ImportConfig& config, int startIndex) const;
    // The movements read under the other sign convention: those whose sign told their type
    // (a zero's too) go the other way, with their fingerprint.
    QList<ImportedTransaction> turnedAround(QList<ImportedTransaction> movements) const;
    // Each movement's date cell of `rows` (the row numbered from `startIndex`) read with
    // `formats`; a cell they do not read keeps the movement's date.
    static QList<Date> datesReadAs(const QList<ImportedTransaction>& movements, const ImportRows& rows, int dateColumn,
        const QStringList& formats, int startIndex);
    // The movements on `dates` (one per movement, in order), with their fingerprint; `dates`
    // is left holding the days they had.
    QList<ImportedTransaction> redated(QList<ImportedTransaction> movements, QList<Date>& dates) const;

private:
    // Appends what rows [from, to) of `rows` give to `result`; a blank type cell stands for
    // `blankType` when there is one.
    static void validateRange(const ImportRows& rows, qsizetype from, qsizetype to, const DetectedColumns& columns,
        const ImportConfig& config, int startIndex, const std::optional<QString>& blankType, Result& result);

    ImportCrew& m_crew;
};
