#pragma once

#include <QString>
#include <QStringList>

#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Models/ImportRecords.h"

// Why the pipeline cannot go on with a file.
class ImportPipelineError : public ImportError {
public:
    enum class Kind { missingRequiredColumns, noValidRows, emptyFile, wrongFormat, outOfMemory };

    static ImportPipelineError missingRequiredColumns(const QString& details);
    // The first three issues name their rows.
    static ImportPipelineError noValidRows(const QList<ImportIssue>& issues);
    static ImportPipelineError emptyFile();
    // A file the movements-only road cannot read: `format` names what it is ("JSON", "XML").
    static ImportPipelineError wrongFormat(const QString& format);
    // Memory ran out on the way (in any step or on the threads reading rows).
    static ImportPipelineError outOfMemory();

    Kind kind() const { return m_kind; }
    // The details of missingRequiredColumns; empty otherwise.
    const QString& details() const { return m_details; }
    // The messages of noValidRows' issues; empty otherwise.
    const QStringList& sampleIssues() const { return m_sampleIssues; }

private:
    ImportPipelineError(Kind kind, const QString& description, QString details, QStringList sampleIssues);

    Kind m_kind;
    QString m_details;
    QStringList m_sampleIssues;
};
