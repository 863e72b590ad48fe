/*
 * Builds the import pipeline's failures, each with the Spanish text the user reads and a kind that
 * code can branch on. The constructor is private, so a new error is made through a named factory,
 * which returns it and leaves the throwing to the caller.
 */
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

ImportPipelineError ImportPipelineError::noValidRows(const QList<ImportIssue>& issues)
{
    // Two lists from one pass: with five issues, sampleIssues() gets all five messages without row
    // numbers, while the description shows three.
    QStringList messages;
    QStringList firstThree;
    for (const ImportIssue& issue : issues) {
        messages.append(issue.message);
        // An issue from row 12 reads "Fila 12: " and its message; one without a row number shows
        // the message alone. The number is filled in first, so a "%1" inside the message stays as
        // written.
        if (firstThree.size() < 3)
            firstThree.append(issue.sourceRowNumber ? QStringLiteral("Fila %1: %2").arg(*issue.sourceRowNumber).arg(issue.message) : issue.message);
    }
    // The literal brings the first bullet and the join puts one before each later issue.
    return ImportPipelineError(Kind::noValidRows,
        QStringLiteral("No se pudo interpretar ninguna transacción válida.\n• ") + firstThree.join(QStringLiteral("\n• ")), {},
        messages);
}

ImportPipelineError ImportPipelineError::wrongFormat(const QString& format)
{
    return ImportPipelineError(Kind::wrongFormat,
        QStringLiteral("El archivo es %1, no CSV: aquí se leen movimientos en texto separado por comas, punto y coma o "
                       "tabuladores. Los archivos JSON y XML se importan asignando sus columnas.")
            .arg(format),
        {}, {});
}

ImportPipelineError ImportPipelineError::emptyFile()
{
    return ImportPipelineError(Kind::emptyFile,
        QStringLiteral("El archivo seleccionado está vacío o no contiene filas de datos."), {}, {});
}

ImportPipelineError ImportPipelineError::outOfMemory()
{
    return ImportPipelineError(Kind::outOfMemory,
        QStringLiteral("No hay memoria suficiente para leer este archivo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron."),
        {}, {});
}
