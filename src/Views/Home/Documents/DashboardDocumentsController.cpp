/*
 * Holds the document state of the home screen: which pickers, previews and alerts are showing, the
 * picked bytes with their types, and the parsed results. A pick is checked, stored and announced,
 * and DashboardCaptureController reacts by starting the parse. Results enter through
 * showTicketResult or showStatementResult, which open a preview, or an error alert when nothing
 * was found. If the document turns out to be of the other kind, it is parked with any result
 * already obtained until the user switches, continues or cancels.
 */
#include "Views/Home/Documents/DashboardDocumentsController.h"

#include <QPointer>
#include <QTimer>

#include "Language/LocalizationManager.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"

DashboardDocumentsController::DashboardDocumentsController(QObject* parent)
    : DashboardSection(parent)
{
}

// Decides by the leading bytes, not by a file name. The signature must sit at offset 0, and an
// empty string means the format is not supported. For example, data starting FF D8 FF E0 gives
// image/jpeg.
QString DashboardDocumentsController::sniffMimeType(const QByteArray& data)
{
    if (data.startsWith("%PDF-"))
        return QStringLiteral("application/pdf");
    // The size test comes first because indexing past the end is invalid. The uchar casts matter
    // where char is signed: there the byte 0xFF would read as -1 and never equal 0xFF.
    if (data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF)
        return QStringLiteral("image/jpeg");
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("image/png");
    return {};
}

void DashboardDocumentsController::setShowingCamera(bool showing)
{
    // Each presentation setter pairs its own field with its own change signal; a mismatched pair
    // would leave bindings on the real property stale.
    setPresentationFlag(m_showingCamera, showing, &DashboardDocumentsController::showingCameraChanged);
}

void DashboardDocumentsController::setShowingPhotoLibrary(bool showing)
{
    setPresentationFlag(m_showingPhotoLibrary, showing, &DashboardDocumentsController::showingPhotoLibraryChanged);
}

void DashboardDocumentsController::setShowingDocumentPicker(bool showing)
{
    setPresentationFlag(m_showingDocumentPicker, showing, &DashboardDocumentsController::showingDocumentPickerChanged);
}

void DashboardDocumentsController::setShowingStatementDocumentPicker(bool showing)
{
    setPresentationFlag(m_showingStatementDocumentPicker, showing, &DashboardDocumentsController::showingStatementDocumentPickerChanged);
}

void DashboardDocumentsController::setShowingTicketOptions(bool showing)
{
    setPresentationFlag(m_showingTicketOptions, showing, &DashboardDocumentsController::showingTicketOptionsChanged);
}

void DashboardDocumentsController::setShowingTicketPreview(bool showing)
{
    setPresentationFlag(m_showingTicketPreview, showing, &DashboardDocumentsController::showingTicketPreviewChanged);
}

void DashboardDocumentsController::setShowingStatementPreview(bool showing)
{
    setPresentationFlag(m_showingStatementPreview, showing, &DashboardDocumentsController::showingStatementPreviewChanged);
}

void DashboardDocumentsController::setShowingParsingErrorAlert(bool showing)
{
    setPresentationFlag(m_showingParsingErrorAlert, showing, &DashboardDocumentsController::showingParsingErrorAlertChanged);
}

void DashboardDocumentsController::setShowingDocumentTypeMismatchAlert(bool showing)
{
    setPresentationFlag(m_showingDocumentTypeMismatchAlert, showing, &DashboardDocumentsController::showingDocumentTypeMismatchAlertChanged);
}

// Names are matched exactly, including case, so "Camera" returns false and opens nothing.
bool DashboardDocumentsController::openPicker(const QString& name)
{
    if (name == QLatin1String("camera"))
        setShowingCamera(true);
    else if (name == QLatin1String("photoLibrary"))
        setShowingPhotoLibrary(true);
    else if (name == QLatin1String("documentPicker"))
        setShowingDocumentPicker(true);
    else if (name == QLatin1String("statementDocumentPicker"))
        setShowingStatementDocumentPicker(true);
    else
        return false;
    return true;
}

// Covers the four pickers and the two previews. The ticket options and both alerts do not count as
// capture.
bool DashboardDocumentsController::isCapturePresented() const
{
    return m_showingCamera || m_showingPhotoLibrary || m_showingDocumentPicker || m_showingStatementDocumentPicker
        || m_showingTicketPreview || m_showingStatementPreview;
}

// The capture controller listens to this signal to update isAnalyzing, while the pick methods
// below read the flag directly. It therefore has to be lowered when a parse ends, or every later
// pick is refused.
void DashboardDocumentsController::setParsingTicket(bool parsing)
{
    assign(m_isParsingTicket, parsing, &DashboardDocumentsController::isParsingTicketChanged);
}

void DashboardDocumentsController::setParsingStatement(bool parsing)
{
    assign(m_isParsingStatement, parsing, &DashboardDocumentsController::isParsingStatementChanged);
}

void DashboardDocumentsController::reportParsingError(const QString& message)
{
    // The text is set before the alert flag, so the alert has its message when it appears. If an
    // alert is already open, the new text replaces the old one and the flag's signal is not
    // repeated.
    assign(m_parsingErrorMessage, message, &DashboardDocumentsController::parsingErrorMessageChanged);
    if (!m_showingParsingErrorAlert) {
        m_showingParsingErrorAlert = true;
        emit showingParsingErrorAlertChanged();
    }
    notifyScreenPresentation();
}

// Changes the text alone, without opening the alert; reportParsingError does both.
void DashboardDocumentsController::setParsingErrorMessage(const QString& message)
{
    assign(m_parsingErrorMessage, message, &DashboardDocumentsController::parsingErrorMessageChanged);
}

// Shared by the three picks, which also share one change signal, so a listener must compare values
// to learn which pick changed. The signal is sent even when the value is equal to the old one, and
// passing none clears the pick.
void DashboardDocumentsController::setPick(std::optional<QByteArray>& field, const std::optional<QByteArray>& value)
{
    field = value;
    emit selectedDocumentChanged();
    notifyScreenPresentation();
}

void DashboardDocumentsController::setSelectedTicketImage(const std::optional<QByteArray>& jpeg)
{
    setPick(m_selectedTicketImage, jpeg);
}

void DashboardDocumentsController::setSelectedFileData(const std::optional<QByteArray>& data)
{
    setPick(m_selectedFileData, data);
}

void DashboardDocumentsController::setSelectedStatementData(const std::optional<QByteArray>& data)
{
    setPick(m_selectedStatementData, data);
}

// Returns the detected type, or none after reporting the reason, so callers need no message of
// their own. A file of exactly maxPickedFileBytes is still accepted.
std::optional<QString> DashboardDocumentsController::checkPickedFile(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > maxPickedFileBytes) {
        reportParsingError(loc("El archivo está vacío o es demasiado grande (máximo 25 MB)."));
        return std::nullopt;
    }
    const QString mime = sniffMimeType(data);
    if (mime.isEmpty()) {
        reportParsingError(loc("Formato no compatible. Elige un PDF, JPG o PNG."));
        return std::nullopt;
    }
    return mime;
}

bool DashboardDocumentsController::pickReceiptFile(const QByteArray& data)
{
    // A running analysis keeps its document: a new pick waits for it to end.
    if (m_isParsingTicket || m_isParsingStatement)
        return false;
    const std::optional<QString> mime = checkPickedFile(data);
    if (!mime)
        return false;
    // The type must be stored before the data, because storing the data notifies listeners and the
    // capture controller then reads the type. In the other order, a PNG picked after a PDF could
    // be sent as application/pdf. A file that fails the check above leaves both the earlier pick
    // and its type in place.
    m_selectedMimeType = *mime;
    setSelectedFileData(data);
    return true;
}

bool DashboardDocumentsController::pickStatementFile(const QByteArray& data)
{
    // A running analysis keeps its document: a new pick waits for it to end.
    if (m_isParsingTicket || m_isParsingStatement)
        return false;
    const std::optional<QString> mime = checkPickedFile(data);
    if (!mime)
        return false;
    // Same order as for receipts: the type first, then the data whose change triggers the reading.
    m_selectedStatementMimeType = *mime;
    setSelectedStatementData(data);
    return true;
}

void DashboardDocumentsController::setParsedTicket(const QList<ParsedTransaction>& transactions, const QString& storeName)
{
    m_parsedTransactions = transactions;
    m_parsedStoreName = storeName;
    emit parsedTicketChanged();
}

void DashboardDocumentsController::setParsedStatement(const QList<ParsedStatementItem>& items,
    std::optional<double> totalCargos, std::optional<double> totalAbonos)
{
    m_parsedStatementItems = items;
    m_statementTotalCargos = totalCargos;
    m_statementTotalAbonos = totalAbonos;
    // The account name and card flag belong to one statement, so they are cleared here rather than
    // carried over from the previous one.
    m_statementAccountName.reset();
    m_isCardStatement = false;
    emit parsedStatementChanged();
}

void DashboardDocumentsController::showTicketResult(const ParsedTicketResult& result)
{
    // Stored even when empty, so transactions of an earlier ticket do not remain behind the error
    // alert.
    setParsedTicket(result.items, result.storeName);
    if (result.items.isEmpty())
        reportParsingError(loc("No se detectaron transacciones en el ticket seleccionado. Asegúrate de que la foto esté bien iluminada y enfocada."));
    else
        setShowingTicketPreview(true);
}

void DashboardDocumentsController::showStatementResult(const ParsedStatementResult& result)
{
    setParsedStatement(result.items, result.statementTotalCargos, result.statementTotalAbonos);
    m_statementAccountName = result.accountName;
    m_isCardStatement = result.isCardStatement;
    if (result.items.isEmpty())
        reportParsingError(loc("No se encontraron movimientos en el estado de cuenta. Verifica que el archivo no esté protegido con contraseña."));
    else
        setShowingStatementPreview(true);
}

// Parks the document and whatever was parsed from it. The bytes serve switchDocumentKind, which
// reads them again as the other kind; the results serve continueWithDocumentKind, which shows them
// without a new parse. The alert is raised last, because its texts stay empty until the mismatch
// type is set.
void DashboardDocumentsController::presentDocumentTypeMismatch(DocumentMismatchType type, const QByteArray& data,
    const QString& mimeType, const std::optional<ParsedTicketResult>& ticket, const std::optional<ParsedStatementResult>& statement)
{
    m_pendingDocumentData = data;
    m_pendingDocumentMimeType = mimeType;
    m_pendingTicketResult = ticket;
    m_pendingStatementResult = statement;
    m_documentMismatchType = type;
    emit documentMismatchChanged();
    setShowingDocumentTypeMismatchAlert(true);
}

// Clearing the type also empties the alert's texts, so callers must copy what they still need
// beforehand.
void DashboardDocumentsController::clearPendingDocumentMismatch()
{
    m_pendingDocumentData.reset();
    m_pendingDocumentMimeType.reset();
    m_pendingTicketResult.reset();
    m_pendingStatementResult.reset();
    m_documentMismatchType.reset();
    emit documentMismatchChanged();
}

// The mismatch alert's texts for each kind found.
struct MismatchTexts {
    const char* title;
    const char* message;
    const char* switchTitle;
    const char* continueTitle;
};

namespace {

const MismatchTexts& mismatchTexts(DashboardDocumentsController::DocumentMismatchType type)
{
    static const MismatchTexts statementInTicket { "Estado de cuenta detectado",
        "El documento seleccionado parece ser un estado de cuenta bancario y no un ticket de compra.\n\n¿Deseas procesarlo como estado de cuenta o continuar como ticket?",
        "Cambiar a Estado de Cuenta", "Continuar como Ticket" };
    static const MismatchTexts ticketInStatement { "Ticket detectado",
        "El documento seleccionado parece ser un ticket o recibo de compra y no un estado de cuenta bancario.\n\n¿Deseas procesarlo como ticket o continuar como estado de cuenta?",
        "Cambiar a Ticket", "Continuar como Estado de Cuenta" };
    // Two kinds are told apart: any value other than detectedStatementWhileInTicket gets the
    // ticket texts.
    return type == DashboardDocumentsController::DocumentMismatchType::detectedStatementWhileInTicket ? statementInTicket : ticketInStatement;
}

} // namespace

// The member pointer selects one of the four texts, so the public getters share a single lookup
// and the check for no pending mismatch.
QString DashboardDocumentsController::mismatchText(const char* MismatchTexts::*text) const
{
    return m_documentMismatchType ? loc(mismatchTexts(*m_documentMismatchType).*text) : QString();
}

QString DashboardDocumentsController::mismatchTitle() const { return mismatchText(&MismatchTexts::title); }
QString DashboardDocumentsController::mismatchMessage() const { return mismatchText(&MismatchTexts::message); }
QString DashboardDocumentsController::mismatchSwitchTitle() const { return mismatchText(&MismatchTexts::switchTitle); }
QString DashboardDocumentsController::mismatchContinueTitle() const { return mismatchText(&MismatchTexts::continueTitle); }

void DashboardDocumentsController::switchDocumentKind()
{
    // Copied first because the clearing below resets these members. The alert closes even when no
    // mismatch is pending; only the new reading is skipped.
    const std::optional<DocumentMismatchType> type = m_documentMismatchType;
    const QByteArray data = m_pendingDocumentData.value_or(QByteArray());
    const QString mimeType = m_pendingDocumentMimeType.value_or(QString());
    clearPendingDocumentMismatch();
    setShowingDocumentTypeMismatchAlert(false);
    if (!type)
        return;
    // A new reading on a later turn, once the alert has closed.
    QPointer<DashboardState> target(screen());
    QTimer::singleShot(0, this, [target, type, data, mimeType] {
        if (!target)
            return;
        // The document goes to the parser opposite to the one that was chosen: a statement found
        // in the ticket flow runs parseStatement. The final true sets this apart from the first
        // reading, which startAnalysis makes with false.
        DashboardServices& services = target->services();
        if (*type == DocumentMismatchType::detectedStatementWhileInTicket)
            services.parseStatement(*target, data, mimeType, true);
        else
            services.parseTicket(*target, data, mimeType, true);
    });
}

// Keeps the user's original choice and shows the result already parsed for it, so no second
// analysis runs.
void DashboardDocumentsController::continueWithDocumentKind()
{
    // These copies must outlive the clearing below, which resets the originals before either
    // result is shown. The alert is also closed first, so it does not overlap the preview.
    const std::optional<ParsedTicketResult> ticket = m_pendingTicketResult;
    const std::optional<ParsedStatementResult> statement = m_pendingStatementResult;
    const std::optional<DocumentMismatchType> type = m_documentMismatchType;
    clearPendingDocumentMismatch();
    setShowingDocumentTypeMismatchAlert(false);
    // Comparing an empty optional with a value gives false, so a missing type needs no check of
    // its own. If the matching result was not supplied, nothing is shown.
    if (type == DocumentMismatchType::detectedStatementWhileInTicket && ticket)
        showTicketResult(*ticket);
    else if (type == DocumentMismatchType::detectedTicketWhileInStatement && statement)
        showStatementResult(*statement);
}

// Drops the parked document and results without showing or parsing anything. The picked file
// itself stays selected.
void DashboardDocumentsController::cancelDocumentMismatch()
{
    clearPendingDocumentMismatch();
    setShowingDocumentTypeMismatchAlert(false);
}

// Lowers the nine presentation flags and does not clear picks or parsed results. A new
// presentation flag has to be added here too, or it would stay up after everything else is
// dismissed.
void DashboardDocumentsController::dismissPresentations()
{
    setShowingCamera(false);
    setShowingPhotoLibrary(false);
    setShowingDocumentPicker(false);
    setShowingStatementDocumentPicker(false);
    setShowingTicketPreview(false);
    setShowingStatementPreview(false);
    setShowingTicketOptions(false);
    setShowingParsingErrorAlert(false);
    setShowingDocumentTypeMismatchAlert(false);
}

#include "moc_DashboardDocumentsController.cpp"
