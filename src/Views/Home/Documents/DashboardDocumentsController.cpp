#include "Views/Home/Documents/DashboardDocumentsController.h"

#include "Managers/LocalizationManager.h"
#include "Views/Home/FinanceDashboardViewModel.h"

DashboardDocumentsController::DashboardDocumentsController(QObject* parent)
    : DashboardSection(parent)
{
}

QString DashboardDocumentsController::sniffMimeType(const QByteArray& data)
{
    if (data.startsWith("%PDF-"))
        return QStringLiteral("application/pdf");
    if (data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF)
        return QStringLiteral("image/jpeg");
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("image/png");
    return {};
}

void DashboardDocumentsController::setShowingCamera(bool showing)
{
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

bool DashboardDocumentsController::isCapturePresented() const
{
    return m_showingCamera || m_showingPhotoLibrary || m_showingDocumentPicker || m_showingStatementDocumentPicker
        || m_showingTicketPreview || m_showingStatementPreview;
}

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
    assign(m_parsingErrorMessage, message, &DashboardDocumentsController::parsingErrorMessageChanged);
    if (!m_showingParsingErrorAlert) {
        m_showingParsingErrorAlert = true;
        emit showingParsingErrorAlertChanged();
    }
    notifyScreenPresentation();
}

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
    emit parsedStatementChanged();
}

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
