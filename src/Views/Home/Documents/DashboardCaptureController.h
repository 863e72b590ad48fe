#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include "Views/Home/DashboardSection.h"

// Picked receipts and statements of the home screen: a picked photo becomes a JPEG, picked
// files go through the screen's checks, and each new pick starts its analysis on the next turn
// of the event loop. While an analysis runs, new picks are refused and the overlay texts say
// what is being read.
class DashboardCaptureController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isAnalyzing READ isAnalyzing NOTIFY analysisChanged)
    Q_PROPERTY(QString analysisTitle READ analysisTitle NOTIFY analysisChanged)
    Q_PROPERTY(QString analysisDetail READ analysisDetail CONSTANT)
public:
    static constexpr int jpegQuality = 80;

    explicit DashboardCaptureController(QObject* parent = nullptr);

    bool isAnalyzing() const { return m_ticket || m_statement; }
    QString analysisTitle() const;
    QString analysisDetail() const;

    // A photo's bytes as JPEG at quality 80; none when it cannot be decoded or encoded.
    static std::optional<QByteArray> jpegFromImageBytes(const QByteArray& bytes);

    // Files chosen in the pickers. False when refused (an analysis runs, unreadable or
    // unsupported file); a refused pick changes nothing the running analysis reads.
    Q_INVOKABLE bool pickPhoto(const QUrl& file);
    Q_INVOKABLE bool pickReceiptFile(const QUrl& file);
    Q_INVOKABLE bool pickStatementFile(const QUrl& file);

    // The observers' handlers: a new value of a pick (none is ignored).
    void handleSelectedTicketImage(const std::optional<QByteArray>& jpeg);
    void handleSelectedFileData(const std::optional<QByteArray>& data);
    void handleSelectedStatementData(const std::optional<QByteArray>& data);

signals:
    void analysisChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();
    bool refuseWhileAnalyzing() const;
    std::optional<QByteArray> readOrReport(const QUrl& file);
    void startAnalysis(bool statement, const QByteArray& data, const QString& mimeType);

    bool m_ticket = false;
    bool m_statement = false;
    std::optional<QByteArray> m_lastImage;
    std::optional<QByteArray> m_lastFile;
    std::optional<QByteArray> m_lastStatement;
    QList<QMetaObject::Connection> m_documentsConnections;
};
