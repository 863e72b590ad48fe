/*
 * Reads a picked local file into memory up to a fixed bound, logging the reason when it cannot.
 */
#include "Views/Home/Documents/TicketPickerReader.h"

#include <QFile>

#include "Platform/Log.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/DashboardState.h"

std::optional<QByteArray> TicketPickerReader::readPickedFile(const QUrl& file)
{
    if (!file.isLocalFile()) {
        logLine(QStringLiteral("Error al leer documento: ") + file.toDisplayString() + QStringLiteral(" no es un archivo local"));
        return std::nullopt;
    }
    QFile source(file.toLocalFile());
    if (!source.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("Error al leer documento: ") + source.errorString());
        return std::nullopt;
    }
    // The limit is 26,214,400 bytes, so a larger file yields 26,214,401, just enough for the size
    // check to refuse it.
    const QByteArray bytes = source.read(DashboardDocumentsController::maxPickedFileBytes + 1);
    // An empty result can mean an empty file or a failed read; only error() tells them apart.
    if (source.error() != QFileDevice::NoError) {
        logLine(QStringLiteral("Error al leer documento: ") + source.errorString());
        return std::nullopt;
    }
    return bytes;
}
