/*
 * Turns a picked file into document bytes, hands them to DashboardDocumentsController and starts
 * the matching parse when the stored pick changes. The pick methods do not start a parse
 * themselves: they store a value there, refresh compares it with the last one seen, and a handler
 * passes new bytes to startAnalysis. The parsing flags travel back the same way, since refresh
 * copies them into the members behind isAnalyzing. Failed reads and conversions show up in the
 * documents controller's error alert.
 */
#include "Views/Home/Documents/DashboardCaptureController.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QTimer>

#include "Language/LocalizationManager.h"
#include "Platform/Log.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/Documents/TicketPickerReader.h"
#include "Views/Home/DashboardState.h"

DashboardCaptureController::DashboardCaptureController(QObject* parent)
    : DashboardSection(parent)
{
}

// Accepts a null screen: the document connections are dropped and refresh then clears the parsing
// flags. The last seen picks stay as they were until the next attach overwrites them.
void DashboardCaptureController::screenAttached(DashboardState* screen)
{
    for (const QMetaObject::Connection& c : std::as_const(m_documentsConnections))
        disconnect(c);
    m_documentsConnections.clear();
    if (screen) {
        DashboardDocumentsController* documents = screen->part<DashboardDocumentsController>();
        m_documentsConnections = {
            connect(documents, &DashboardDocumentsController::isParsingTicketChanged, this, &DashboardCaptureController::refresh),
            connect(documents, &DashboardDocumentsController::isParsingStatementChanged, this, &DashboardCaptureController::refresh),
        };
        connect(screen, &DashboardState::presentationChanged, this, &DashboardCaptureController::refresh);
        // Values present when the screen is attached are not changes.
        m_lastImage = documents->selectedTicketImage();
        m_lastFile = documents->selectedFileData();
        m_lastStatement = documents->selectedStatementData();
    }
    refresh();
}

void DashboardCaptureController::refresh()
{
    DashboardState* s = screen();
    const DashboardDocumentsController* documents = s ? s->part<DashboardDocumentsController>() : nullptr;
    const bool ticket = documents && documents->isParsingTicket();
    const bool statement = documents && documents->isParsingStatement();
    // Without a screen both flags read false, so losing the screen during an analysis still emits
    // analysisChanged and ends isAnalyzing.
    if (ticket != m_ticket || statement != m_statement) {
        m_ticket = ticket;
        m_statement = statement;
        emit analysisChanged();
    }
    if (!s)
        return;
    // Every change of a pick reaches its handler once, also a change back to none.
    if (documents->selectedTicketImage() != m_lastImage) {
        // Stored before the handler runs, so a nested refresh finds equal values and does not
        // start the same document twice. The comparison is by content, which lets unrelated
        // presentation changes pass through here without effect.
        m_lastImage = documents->selectedTicketImage();
        handleSelectedTicketImage(m_lastImage);
    }
    if (documents->selectedFileData() != m_lastFile) {
        m_lastFile = documents->selectedFileData();
        handleSelectedFileData(m_lastFile);
    }
    if (documents->selectedStatementData() != m_lastStatement) {
        m_lastStatement = documents->selectedStatementData();
        handleSelectedStatementData(m_lastStatement);
    }
}

QString DashboardCaptureController::analysisTitle() const
{
    // The statement text wins if both flags are set; with neither set the ticket text is returned.
    return m_statement ? loc("Analizando Estado de Cuenta…") : loc("Analizando Ticket…");
}

QString DashboardCaptureController::analysisDetail() const { return loc("Extrayendo movimientos…"); }

std::optional<QByteArray> DashboardCaptureController::jpegFromImageBytes(const QByteArray& bytes)
{
    QBuffer source;
    source.setData(bytes);
    QImageReader reader(&source);
    // Applies the orientation stored in the photo's metadata to the pixels themselves. Without it,
    // a photo taken with the phone turned could reach the parser lying on its side.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer target(&jpeg);
    target.open(QIODevice::WriteOnly);
    if (!image.save(&target, "JPEG", jpegQuality) || jpeg.isEmpty())
        return std::nullopt;
    return jpeg;
}

// Relies on the flags refresh last copied, and leaves only a log line: no error alert is raised
// for a refused pick.
bool DashboardCaptureController::refuseWhileAnalyzing() const
{
    if (!isAnalyzing())
        return false;
    logLine(QStringLiteral("Documento ignorado: ya hay un análisis en curso"));
    return true;
}

// An empty result has already been reported when a screen is attached, so callers just return
// false and add no second message.
std::optional<QByteArray> DashboardCaptureController::readOrReport(const QUrl& file)
{
    std::optional<QByteArray> bytes = TicketPickerReader::readPickedFile(file);
    if (!bytes && screen())
        screen()->part<DashboardDocumentsController>()->reportParsingError(loc("No se pudo leer el archivo."));
    return bytes;
}

bool DashboardCaptureController::pickPhoto(const QUrl& file)
{
    DashboardState* s = screen();
    if (!s || refuseWhileAnalyzing())
        return false;
    const std::optional<QByteArray> bytes = readOrReport(file);
    if (!bytes)
        return false;
    // Tested on the original bytes, so an oversized photo is never decoded. Empty bytes pass this
    // test and fail in the conversion below, which gives the image message instead.
    if (bytes->size() > DashboardDocumentsController::maxPickedFileBytes) {
        s->part<DashboardDocumentsController>()->reportParsingError(loc("El archivo está vacío o es demasiado grande (máximo 25 MB)."));
        return false;
    }
    const std::optional<QByteArray> jpeg = jpegFromImageBytes(*bytes);
    if (!jpeg) {
        logLine(QStringLiteral("Error al leer documento: la imagen no se pudo convertir a JPEG"));
        s->part<DashboardDocumentsController>()->reportParsingError(loc("No se pudo leer la imagen."));
        return false;
    }
    s->part<DashboardDocumentsController>()->setSelectedTicketImage(*jpeg);
    return true;
}

bool DashboardCaptureController::pickReceiptFile(const QUrl& file)
{
    if (!screen() || refuseWhileAnalyzing())
        return false;
    const std::optional<QByteArray> bytes = readOrReport(file);
    // Size and format are checked by the documents controller, which raises its own alerts. The &&
    // also keeps an empty result from being dereferenced.
    return bytes && screen()->part<DashboardDocumentsController>()->pickReceiptFile(*bytes);
}

bool DashboardCaptureController::pickStatementFile(const QUrl& file)
{
    if (!screen() || refuseWhileAnalyzing())
        return false;
    const std::optional<QByteArray> bytes = readOrReport(file);
    return bytes && screen()->part<DashboardDocumentsController>()->pickStatementFile(*bytes);
}

void DashboardCaptureController::handleSelectedTicketImage(const std::optional<QByteArray>& jpeg)
{
    if (jpeg)
        startAnalysis(false, *jpeg, QStringLiteral("image/jpeg"));
}

void DashboardCaptureController::handleSelectedFileData(const std::optional<QByteArray>& data)
{
    if (!data || !screen())
        return;
    // The type is read separately from the bytes, so it must already be stored when the pick
    // changes. PDF is assumed when no type has been stored.
    startAnalysis(false, *data, screen()->part<DashboardDocumentsController>()->selectedMimeType().value_or(QStringLiteral("application/pdf")));
}

void DashboardCaptureController::handleSelectedStatementData(const std::optional<QByteArray>& data)
{
    if (!data || !screen())
        return;
    startAnalysis(true, *data, screen()->part<DashboardDocumentsController>()->selectedStatementMimeType().value_or(QStringLiteral("application/pdf")));
}

void DashboardCaptureController::startAnalysis(bool statement, const QByteArray& data, const QString& mimeType)
{
    // The QPointer covers the screen being destroyed before the timer fires, and passing this as
    // context drops the call if the controller goes first. The final argument is false for this
    // first reading; switchDocumentKind passes true when the user asks for the other kind.
    QPointer<DashboardState> target = screen();
    // The handler returns at once; the analysis starts on the next turn with its own copies.
    QTimer::singleShot(0, this, [target, statement, data, mimeType] {
        if (!target)
            return;
        DashboardServices& parsing = target->services();
        if (statement)
            parsing.parseStatement(*target, data, mimeType, false);
        else
            parsing.parseTicket(*target, data, mimeType, false);
    });
}

#include "moc_DashboardCaptureController.cpp"
