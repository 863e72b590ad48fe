#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Services/Import/Models/FieldMapping.h"
#include "Services/Import/Models/ImportRecords.h"
#include "Services/Import/Models/ImportTable.h"

class ImportCrew;

// Turns the rows of one mapped table into records of its entity type. Dates are written in
// ISO 8601 internet form, numbers as plain decimal text, yes/no values as "true"/"false".
// A row whose required fields are missing, or holding a date or number that cannot be read
// or lies out of range, gives no record; its issues name it by row number (from 1). A
// movement's amount and type are settled as on the movements-only road (a debit/credit
// pair, the type column or the sign) and it gets that road's fingerprint.
class UniversalImportValidator {
public:
    // Its long runs go side by side on `crew`, the program's.
    explicit UniversalImportValidator(ImportCrew& crew) : m_crew(crew) {}
    struct Result {
        QList<ImportedRecord> records;
        QList<ImportIssue> issues;
    };

    // Rows a slice of a long table holds; longer tables are read in slices side by side.
    static constexpr qsizetype chunkRows = 8192;

    Result validate(const ImportRows& rows, const MappingConfiguration& mapping) const;
    // The currency the header of a movement's amount column names ("Importe (€)"), or of either
    // side of a pair: that of the rows whose cells name none.
    static std::optional<QString> amountHeaderCurrency(const MappingConfiguration& mapping);

private:
    // Rows first..last-1, numbered by their place in the whole table.
    // `blankType` is the type a blank type cell stands for, if any; `headerCurrency` the one
    // the amounts' header names.
    Result validateRange(const ImportRows& rows, qsizetype first, qsizetype last, const MappingConfiguration& mapping,
        const std::optional<QString>& blankType, const std::optional<QString>& headerCurrency) const;

    ImportCrew& m_crew;
};
