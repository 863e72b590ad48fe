#pragma once

#include <QString>
#include <QStringList>

#include "Services/Import/Models/ImportError.h"

// Why the pipeline cannot go on with a file.
class ImportPipelineError : public ImportError {
public:
    enum class Kind { missingRequiredColumns, noValidRows, emptyFile };

    static ImportPipelineError missingRequiredColumns(const QString& details);
    static ImportPipelineError noValidRows(const QStringList& sampleIssues);
    static ImportPipelineError emptyFile();

    Kind kind() const { return m_kind; }
    // The details of missingRequiredColumns; empty otherwise.
    const QString& details() const { return m_details; }
    // The sample issues of noValidRows; empty otherwise.
    const QStringList& sampleIssues() const { return m_sampleIssues; }

private:
    ImportPipelineError(Kind kind, const QString& description, QString details, QStringList sampleIssues);

    Kind m_kind;
    QString m_details;
    QStringList m_sampleIssues;
};
