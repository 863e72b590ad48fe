/*
 * Turns a picked photo, receipt or statement into one analysis request. A pick method reads the
 * file and puts its content on the screen; the screen's presentation signal then leads back to
 * refresh, which compares the three picks with the copies seen last and gives a changed one to its
 * handler. The handler queues the parse for the next turn of the event loop. refresh also mirrors
 * the screen's two parsing flags, announcing them as one change.
 */
#include "Views/Finance/FinanceDashboardView/DashboardCaptureController.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QTimer>

#include "Managers/LocalizationManager.h"
#include "Platform/Log.h"
#include "Views/Finance/FinanceDashboardView/DashboardServices.h"
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"
#include "Views/Finance/TicketPickers/TicketPickerReader.h"

DashboardCaptureController::DashboardCaptureController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardCaptureController::screenAttached(FinanceDashboardViewModel* screen)
{
    if (screen) {
        connect(screen, &FinanceDashboardViewModel::isParsingTicketChanged, this, &DashboardCaptureController::refresh);
        connect(screen, &FinanceDashboardViewModel::isParsingStatementChanged, this, &DashboardCaptureController::refresh);
        connect(screen, &FinanceDashboardViewModel::presentationChanged, this, &DashboardCaptureController::refresh);
        // Values present when the screen is attached are not changes.
        m_lastImage = screen->selectedTicketImage;
        m_lastFile = screen->selectedFileData;
        m_lastStatement = screen->selectedStatementData;
    }
    // Also runs for a null screen, so flags left over from the former screen fall back to false
    // and are announced.
    refresh();
}

void DashboardCaptureController::refresh()
{
    FinanceDashboardViewModel* s = screen();
    // The flags are looked up by property name. A renamed property would still compile here but
    // read as false, because an invalid QVariant converts to false.
    const bool ticket = s && s->property("isParsingTicket").toBool();
    const bool statement = s && s->property("isParsingStatement").toBool();
    if (ticket != m_ticket || statement != m_statement) {
        // Both flags are stored before the signal, so a listener never sees one new and one old
        // value.
        m_ticket = ticket;
        m_statement = statement;
        emit analysisChanged();
    }
    if (!s)
        return;
    // Every change of a pick reaches its handler once, also a change back to none.
    if (s->selectedTicketImage != m_lastImage) {
        // The copy is updated before the handler runs, so another refresh finds no difference and
        // starts no second analysis. For the same reason, picking identical bytes again has no
        // effect until the pick has been cleared.
        m_lastImage = s->selectedTicketImage;
        handleSelectedTicketImage(m_lastImage);
    }
    if (s->selectedFileData != m_lastFile) {
        m_lastFile = s->selectedFileData;
        handleSelectedFileData(m_lastFile);
    }
    if (s->selectedStatementData != m_lastStatement) {
        m_lastStatement = s->selectedStatementData;
        handleSelectedStatementData(m_lastStatement);
    }
}

QString DashboardCaptureController::analysisTitle() const
{
    return m_statement ? loc("Analizando Estado de Cuenta…") : loc("Analizando Ticket…");
}

QString DashboardCaptureController::analysisDetail() const { return loc("Extrayendo movimientos…"); }

std::optional<QByteArray> DashboardCaptureController::jpegFromImageBytes(const QByteArray& bytes)
{
    QBuffer source;
    source.setData(bytes);
    QImageReader reader(&source);
    // Turns the pixels as the photo's metadata asks. QImageReader does not do this by default, and
    // the JPEG would keep a sideways picture.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer target(&jpeg);
    target.open(QIODevice::WriteOnly);
    // A failed encoding and an empty result both give nullopt, so the caller has one failure to
    // report.
    if (!image.save(&target, "JPEG", jpegQuality) || jpeg.isEmpty())
        return std::nullopt;
    return jpeg;
}

bool DashboardCaptureController::refuseWhileAnalyzing() const
{
    if (!isAnalyzing())
        return false;
    logLine(QStringLiteral("Documento ignorado: ya hay un análisis en curso"));
    return true;
}

std::optional<QByteArray> DashboardCaptureController::readOrReport(const QUrl& file)
{
    // The error is reported here, so callers only have to stop on nullopt.
    std::optional<QByteArray> bytes = TicketPickerReader::readPickedFile(file);
    if (!bytes && screen())
        screen()->reportParsingError(loc("No se pudo leer el archivo."));
    return bytes;
}

bool DashboardCaptureController::pickPhoto(const QUrl& file)
{
    FinanceDashboardViewModel* s = screen();
    if (!s || refuseWhileAnalyzing())
        return false;
    const std::optional<QByteArray> bytes = readOrReport(file);
    if (!bytes)
        return false;
    // The size is checked before decoding, so an oversized file costs no image conversion. A file
    // of exactly the maximum passes.
    if (bytes->size() > FinanceDashboardViewModel::maxPickedFileBytes) {
        s->reportParsingError(loc("El archivo está vacío o es demasiado grande (máximo 25 MB)."));
        return false;
    }
    const std::optional<QByteArray> jpeg = jpegFromImageBytes(*bytes);
    if (!jpeg) {
        logLine(QStringLiteral("Error al leer documento: la imagen no se pudo convertir a JPEG"));
        s->reportParsingError(loc("No se pudo leer la imagen."));
        return false;
    }
    s->selectedTicketImage = *jpeg;
    // The pick is a plain member that signals nothing itself; this notification is what brings it
    // to refresh and so to the analysis.
    s->notifyPresentationChanged();
    return true;
}

bool DashboardCaptureController::pickReceiptFile(const QUrl& file)
{
    if (!screen() || refuseWhileAnalyzing())
        return false;
    const std::optional<QByteArray> bytes = readOrReport(file);
    // An unread file ends here with false and the screen is not asked; otherwise the screen's own
    // answer is returned.
    return bytes && screen()->pickReceiptFile(*bytes);
}

bool DashboardCaptureController::pickStatementFile(const QUrl& file)
{
    if (!screen() || refuseWhileAnalyzing())
        return false;
    const std::optional<QByteArray> bytes = readOrReport(file);
    return bytes && screen()->pickStatementFile(*bytes);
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
    // A pick without a MIME type is sent as PDF.
    startAnalysis(false, *data, screen()->selectedMimeType.value_or(QStringLiteral("application/pdf")));
}

void DashboardCaptureController::handleSelectedStatementData(const std::optional<QByteArray>& data)
{
    if (!data || !screen())
        return;
    startAnalysis(true, *data, screen()->selectedStatementMimeType.value_or(QStringLiteral("application/pdf")));
}

void DashboardCaptureController::startAnalysis(bool statement, const QByteArray& data, const QString& mimeType)
{
    QPointer<FinanceDashboardViewModel> target = screen();
    // The handler returns at once; the analysis starts on the next turn with its own copies.
    QTimer::singleShot(0, this, [target, statement, data, mimeType] {
        // The screen can be destroyed between queueing and this turn; the QPointer is then null
        // and the request is dropped. If the controller goes first, the timer never fires, since
        // the controller is its context object.
        if (!target)
            return;
        DashboardServices& parsing = DashboardServices::shared();
        if (statement)
            parsing.parseStatement(*target, data, mimeType, false);
        else
            parsing.parseTicket(*target, data, mimeType, false);
    });
}

#include "moc_DashboardCaptureController.cpp"
