#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "Models/ParsedStatementResult.h"
#include "Models/ParsedTicketResult.h"
#include "Views/Home/DashboardSection.h"

struct MismatchTexts;

// The receipts and statements of the home screen: the pickers and capture options, the picked
// document and its media type, the running analysis, its results, previews and alerts. Owned
// by the screen (`documents`); a change of a flag or a pick reaches the screen's sheets and
// the capture through the screen's presentation signal.
class DashboardDocumentsController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home screen")
    Q_PROPERTY(bool showingCamera READ showingCamera WRITE setShowingCamera NOTIFY showingCameraChanged)
    Q_PROPERTY(bool showingPhotoLibrary READ showingPhotoLibrary WRITE setShowingPhotoLibrary NOTIFY showingPhotoLibraryChanged)
    Q_PROPERTY(bool showingDocumentPicker READ showingDocumentPicker WRITE setShowingDocumentPicker NOTIFY showingDocumentPickerChanged)
    Q_PROPERTY(bool showingStatementDocumentPicker READ showingStatementDocumentPicker WRITE setShowingStatementDocumentPicker NOTIFY showingStatementDocumentPickerChanged)
    Q_PROPERTY(bool showingTicketOptions READ showingTicketOptions WRITE setShowingTicketOptions NOTIFY showingTicketOptionsChanged)
    Q_PROPERTY(bool showingTicketPreview READ showingTicketPreview WRITE setShowingTicketPreview NOTIFY showingTicketPreviewChanged)
    Q_PROPERTY(bool showingStatementPreview READ showingStatementPreview WRITE setShowingStatementPreview NOTIFY showingStatementPreviewChanged)
    Q_PROPERTY(bool showingParsingErrorAlert READ showingParsingErrorAlert WRITE setShowingParsingErrorAlert NOTIFY showingParsingErrorAlertChanged)
    Q_PROPERTY(bool showingDocumentTypeMismatchAlert READ showingDocumentTypeMismatchAlert WRITE setShowingDocumentTypeMismatchAlert NOTIFY showingDocumentTypeMismatchAlertChanged)
    Q_PROPERTY(bool isParsingTicket READ isParsingTicket WRITE setParsingTicket NOTIFY isParsingTicketChanged)
    Q_PROPERTY(bool isParsingStatement READ isParsingStatement WRITE setParsingStatement NOTIFY isParsingStatementChanged)
    Q_PROPERTY(QString parsingErrorMessage READ parsingErrorMessage NOTIFY parsingErrorMessageChanged)
    Q_PROPERTY(QString parsedStoreName READ parsedStoreName NOTIFY parsedTicketChanged)
    Q_PROPERTY(QString mismatchTitle READ mismatchTitle NOTIFY documentMismatchChanged)
    Q_PROPERTY(QString mismatchMessage READ mismatchMessage NOTIFY documentMismatchChanged)
    Q_PROPERTY(QString mismatchSwitchTitle READ mismatchSwitchTitle NOTIFY documentMismatchChanged)
    Q_PROPERTY(QString mismatchContinueTitle READ mismatchContinueTitle NOTIFY documentMismatchChanged)
public:
    // Which document of the other kind a reading found.
    enum class DocumentMismatchType { detectedStatementWhileInTicket, detectedTicketWhileInStatement };

    // Largest receipt or statement file taken from a picker.
    static constexpr qint64 maxPickedFileBytes = 25 * 1024 * 1024;
    // The media type read from the file's first bytes: PDF, JPEG or PNG; empty otherwise.
    static QString sniffMimeType(const QByteArray& data);

    explicit DashboardDocumentsController(QObject* parent = nullptr);

    bool showingCamera() const { return m_showingCamera; }
    void setShowingCamera(bool showing);
    bool showingPhotoLibrary() const { return m_showingPhotoLibrary; }
    void setShowingPhotoLibrary(bool showing);
    bool showingDocumentPicker() const { return m_showingDocumentPicker; }
    void setShowingDocumentPicker(bool showing);
    bool showingStatementDocumentPicker() const { return m_showingStatementDocumentPicker; }
    void setShowingStatementDocumentPicker(bool showing);
    bool showingTicketOptions() const { return m_showingTicketOptions; }
    void setShowingTicketOptions(bool showing);
    bool showingTicketPreview() const { return m_showingTicketPreview; }
    void setShowingTicketPreview(bool showing);
    bool showingStatementPreview() const { return m_showingStatementPreview; }
    void setShowingStatementPreview(bool showing);
    bool showingParsingErrorAlert() const { return m_showingParsingErrorAlert; }
    void setShowingParsingErrorAlert(bool showing);
    bool showingDocumentTypeMismatchAlert() const { return m_showingDocumentTypeMismatchAlert; }
    void setShowingDocumentTypeMismatchAlert(bool showing);
    // Opens the picker named "camera", "photoLibrary", "documentPicker" or
    // "statementDocumentPicker"; false for any other name.
    bool openPicker(const QString& name);
    // Any picker or capture presentation is up.
    bool isCapturePresented() const;

    // The running analyses (their services raise and lower them).
    bool isParsingTicket() const { return m_isParsingTicket; }
    void setParsingTicket(bool parsing);
    bool isParsingStatement() const { return m_isParsingStatement; }
    void setParsingStatement(bool parsing);
    QString parsingErrorMessage() const { return m_parsingErrorMessage; }
    // Shows the parsing error alert with this message.
    void reportParsingError(const QString& message);
    // Keeps the message without showing it yet.
    void setParsingErrorMessage(const QString& message);

    // The picked documents; a new value starts its analysis, none clears the pick.
    const std::optional<QByteArray>& selectedTicketImage() const { return m_selectedTicketImage; }
    void setSelectedTicketImage(const std::optional<QByteArray>& jpeg);
    const std::optional<QByteArray>& selectedFileData() const { return m_selectedFileData; }
    void setSelectedFileData(const std::optional<QByteArray>& data);
    const std::optional<QString>& selectedMimeType() const { return m_selectedMimeType; }
    void setSelectedMimeType(const std::optional<QString>& mimeType) { m_selectedMimeType = mimeType; }
    const std::optional<QByteArray>& selectedStatementData() const { return m_selectedStatementData; }
    void setSelectedStatementData(const std::optional<QByteArray>& data);
    const std::optional<QString>& selectedStatementMimeType() const { return m_selectedStatementMimeType; }
    void setSelectedStatementMimeType(const std::optional<QString>& mimeType) { m_selectedStatementMimeType = mimeType; }
    // A picked receipt file or photo: checked (size, content) and, when readable, handed to the
    // receipt analysis. A refused file shows the parsing error alert and starts nothing.
    Q_INVOKABLE bool pickReceiptFile(const QByteArray& data);
    Q_INVOKABLE bool pickStatementFile(const QByteArray& data);

    // The analyses' results, shown in the previews.
    const QList<ParsedTransaction>& parsedTransactions() const { return m_parsedTransactions; }
    QString parsedStoreName() const { return m_parsedStoreName; }
    void setParsedTicket(const QList<ParsedTransaction>& transactions, const QString& storeName);
    const QList<ParsedStatementItem>& parsedStatementItems() const { return m_parsedStatementItems; }
    std::optional<double> statementTotalCargos() const { return m_statementTotalCargos; }
    std::optional<double> statementTotalAbonos() const { return m_statementTotalAbonos; }
    // The account the page named and whether it reads as a card's statement: cleared by each new
    // statement, set by a local reading (showStatementResult).
    const std::optional<QString>& statementAccountName() const { return m_statementAccountName; }
    bool isCardStatement() const { return m_isCardStatement; }
    void setParsedStatement(const QList<ParsedStatementItem>& items, std::optional<double> totalCargos,
        std::optional<double> totalAbonos);

    // A reading of the right kind: its review, or the alert that nothing was found.
    void showTicketResult(const ParsedTicketResult& result);
    void showStatementResult(const ParsedStatementResult& result);

    // A document of the other kind: it and its reading are held while the mismatch alert asks
    // how to go on.
    void presentDocumentTypeMismatch(DocumentMismatchType type, const QByteArray& data, const QString& mimeType,
        const std::optional<ParsedTicketResult>& ticket, const std::optional<ParsedStatementResult>& statement);
    std::optional<DocumentMismatchType> documentMismatchType() const { return m_documentMismatchType; }
    const std::optional<QByteArray>& pendingDocumentData() const { return m_pendingDocumentData; }
    const std::optional<QString>& pendingDocumentMimeType() const { return m_pendingDocumentMimeType; }
    const std::optional<ParsedTicketResult>& pendingTicketResult() const { return m_pendingTicketResult; }
    const std::optional<ParsedStatementResult>& pendingStatementResult() const { return m_pendingStatementResult; }
    void clearPendingDocumentMismatch();
    QString mismatchTitle() const;
    QString mismatchMessage() const;
    QString mismatchSwitchTitle() const;
    QString mismatchContinueTitle() const;
    // The alert's answers; each forgets the held document first. Switching reads it again as
    // the other kind (skipping the kind check); continuing uses the reading already made.
    Q_INVOKABLE void switchDocumentKind();
    Q_INVOKABLE void continueWithDocumentKind();
    Q_INVOKABLE void cancelDocumentMismatch();

    // The return to the root: every picker, preview and alert closes (the picks stay).
    void dismissPresentations();

signals:
    void showingCameraChanged();
    void showingPhotoLibraryChanged();
    void showingDocumentPickerChanged();
    void showingStatementDocumentPickerChanged();
    void showingTicketOptionsChanged();
    void showingTicketPreviewChanged();
    void showingStatementPreviewChanged();
    void showingParsingErrorAlertChanged();
    void showingDocumentTypeMismatchAlertChanged();
    void isParsingTicketChanged();
    void isParsingStatementChanged();
    void parsingErrorMessageChanged();
    void selectedDocumentChanged();
    void parsedTicketChanged();
    void parsedStatementChanged();
    void documentMismatchChanged();

private:
    void screenAttached(DashboardState*) override {}
    void setPick(std::optional<QByteArray>& field, const std::optional<QByteArray>& value);
    // The file's media type, or none (with the parsing error shown) when it is refused.
    std::optional<QString> checkPickedFile(const QByteArray& data);
    QString mismatchText(const char* MismatchTexts::*text) const;

    bool m_showingCamera = false;
    bool m_showingPhotoLibrary = false;
    bool m_showingDocumentPicker = false;
    bool m_showingStatementDocumentPicker = false;
    bool m_showingTicketOptions = false;
    bool m_showingTicketPreview = false;
    bool m_showingStatementPreview = false;
    bool m_showingParsingErrorAlert = false;
    bool m_showingDocumentTypeMismatchAlert = false;
    bool m_isParsingTicket = false;
    bool m_isParsingStatement = false;
    QString m_parsingErrorMessage;
    std::optional<QByteArray> m_selectedTicketImage;
    std::optional<QByteArray> m_selectedFileData;
    std::optional<QString> m_selectedMimeType;
    std::optional<QByteArray> m_selectedStatementData;
    std::optional<QString> m_selectedStatementMimeType;
    QList<ParsedTransaction> m_parsedTransactions;
    QString m_parsedStoreName;
    QList<ParsedStatementItem> m_parsedStatementItems;
    std::optional<double> m_statementTotalCargos;
    std::optional<double> m_statementTotalAbonos;
    std::optional<QString> m_statementAccountName;
    bool m_isCardStatement = false;
    std::optional<QByteArray> m_pendingDocumentData;
    std::optional<QString> m_pendingDocumentMimeType;
    std::optional<ParsedTicketResult> m_pendingTicketResult;
    std::optional<ParsedStatementResult> m_pendingStatementResult;
    std::optional<DocumentMismatchType> m_documentMismatchType;
};
