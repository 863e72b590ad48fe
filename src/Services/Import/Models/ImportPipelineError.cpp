#include "Services/Import/Models/ImportPipelineError.h"

ImportPipelineError::ImportPipelineError(Kind kind, const QString& description, QString details,
    QStringList sampleIssues)
    : ImportError(description), m_kind(kind), m_details(std::move(details)), m_sampleIssues(std::move(sampleIssues))
{
}

ImportPipelineError ImportPipelineError::missingRequiredColumns(const QString& details)
{
    return ImportPipelineError(Kind::missingRequiredColumns,
        QStringLiteral("No se pudieron identificar las columnas requeridas.\n") + details, details, {});
}

ImportPipelineError ImportPipelineError::noValidRows(const QStringList& sampleIssues)
{
    const QStringList firstThree = sampleIssues.mid(0, 3);
    return ImportPipelineError(Kind::noValidRows,
        QStringLiteral("No se pudo interpretar ninguna transacción válida.\n• ")
            + firstThree.join(QStringLiteral("\n• ")),
        {}, sampleIssues);
}

ImportPipelineError ImportPipelineError::emptyFile()
{
    return ImportPipelineError(Kind::emptyFile,
        QStringLiteral("El archivo seleccionado está vacío o no contiene filas de datos."), {}, {});
}
