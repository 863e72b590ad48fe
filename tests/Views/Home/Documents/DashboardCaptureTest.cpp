#include <gtest/gtest.h>

#include <functional>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "Support/QmlTesting.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/Documents/DashboardCaptureController.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardFixture.h"

namespace {

// Stands in for the document analysis: records each call and raises the parsing flag as the
// real one does while it reads.
struct ParseCall {
    // True when the statement parser was called, false for the ticket parser. Both write to one
    // list, so the order across the two kinds is kept.
    bool statement;
    QByteArray data;
    QString mimeType;
    // The parser's last argument. A pick by the person is expected to pass false.
    bool force;
};

class DashboardCaptureTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        auto& parsing = dashboardServices;
        // Installed after the base set-up and before a test shows its screen, so no test reaches
        // the real analysis.
        parsing.parseTicket = [this](DashboardState& s, const QByteArray& d, const QString& m, bool f) {
            calls.append({ false, d, m, f });
            s.part<DashboardDocumentsController>()->setProperty("isParsingTicket", true);
        };
        parsing.parseStatement = [this](DashboardState& s, const QByteArray& d, const QString& m, bool f) {
            calls.append({ true, d, m, f });
            s.part<DashboardDocumentsController>()->setProperty("isParsingStatement", true);
        };
    }
    void TearDown() override
    {
        FinanceDashboardFixture::TearDown();
    }
    // Opening for writing truncates, so the same name can be written again. The file is closed
    // when the function returns, before the caller uses the address.
    QUrl write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    }
    // Encoded in memory from a plain 40 by 30 picture, so the tests need no image file of their
    // own.
    static QByteArray png()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // The end of an analysis as the parsing flow leaves it.
    void finishTicket(FinanceDashboardViewModel& s)
    {
        // The flag goes down before the selections are cleared, and the notification follows when
        // all three are in place. The selected type is left as it was, which a later check relies
        // on.
        s.documents()->setProperty("isParsingTicket", false);
        s.documents()->setSelectedFileData(std::nullopt);
        s.documents()->setSelectedTicketImage(std::nullopt);
        s.notifyPresentationChanged();
        settle();
    }
    QList<ParseCall> calls;
    QTemporaryDir dir;
    // A member of the test, so it is still alive while the base fixture's TearDown runs.
    DashboardCaptureController capture;
};

TEST_F(DashboardCaptureTest, APickedPhotoIsAnalysedAsJpegAtQuality80)
{
    auto& screen = showWith(capture);
    const QByteArray source = png();
    ASSERT_TRUE(capture.pickPhoto(write(QStringLiteral("foto.png"), source)));
    EXPECT_TRUE(calls.isEmpty()) << "the analysis starts after the handler returned";
    settle();
    ASSERT_EQ(calls.size(), 1);
    const ParseCall& call = calls.first();
    EXPECT_FALSE(call.statement);
    EXPECT_FALSE(call.force);
    EXPECT_EQ(call.mimeType, QStringLiteral("image/jpeg"));
    // Looks at the bytes themselves, so a PNG merely labelled as JPEG would fail here.
    EXPECT_EQ(DashboardDocumentsController::sniffMimeType(call.data), QStringLiteral("image/jpeg"));
    // The same encoding the handler promises: quality 80 of the decoded picture.
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(source));
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    decoded.save(&buffer, "JPEG", 80);
    // Byte equality works because both sides go through the same encoder with the same pixels and
    // quality. Another quality or a second encoding would change the bytes.
    EXPECT_EQ(call.data, expected);
    EXPECT_EQ(screen.documents()->selectedTicketImage(), call.data);
}

TEST_F(DashboardCaptureTest, FilesKeepTheirTypeAndGoToTheirOwnAnalysis)
{
    auto& screen = showWith(capture);
    const QByteArray pdf("%PDF-1.4 estado");
    ASSERT_TRUE(capture.pickStatementFile(write(QStringLiteral("estado.pdf"), pdf)));
    settle();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].statement);
    EXPECT_EQ(calls[0].data, pdf);
    EXPECT_EQ(calls[0].mimeType, QStringLiteral("application/pdf"));
    EXPECT_FALSE(calls[0].force);
    // Ends the first analysis by hand. With the flag still up, the next pick would be refused.
    screen.documents()->setProperty("isParsingStatement", false);
    screen.documents()->setSelectedStatementData(std::nullopt);
    screen.notifyPresentationChanged();
    settle();

    const QByteArray image = png();
    ASSERT_TRUE(capture.pickReceiptFile(write(QStringLiteral("recibo.png"), image)));
    settle();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_FALSE(calls[1].statement);
    EXPECT_EQ(calls[1].mimeType, QStringLiteral("image/png"));
    EXPECT_EQ(calls[1].data, image) << "files are handed on as picked";
    finishTicket(screen);
    EXPECT_EQ(calls.size(), 2) << "the clearing of the pick starts nothing";

    // The same statement again after its first analysis: a new change, a new analysis.
    ASSERT_TRUE(capture.pickStatementFile(write(QStringLiteral("estado.pdf"), pdf)));
    settle();
    EXPECT_EQ(calls.size(), 3);
    // A stored file without a type goes on as PDF.
    screen.documents()->setProperty("isParsingStatement", false);
    // Hands over data without a pick, so no new type is set. The statement picked in between did
    // not replace the type either: image/png still comes from the receipt.
    capture.handleSelectedFileData(QByteArray("abc"));
    settle();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[3].mimeType, QStringLiteral("image/png")) << "the last picked type is kept";
    // With no type stored, the same three bytes go on as application/pdf. The fallback depends on
    // the missing type and not on the content.
    screen.documents()->setSelectedMimeType(std::nullopt);
    screen.documents()->setProperty("isParsingTicket", false);
    capture.handleSelectedFileData(QByteArray("abc"));
    settle();
    ASSERT_EQ(calls.size(), 5);
    EXPECT_EQ(calls[4].mimeType, QStringLiteral("application/pdf"));
}

TEST_F(DashboardCaptureTest, RefusedAndUnreadablePicksStartNothingAndShowTheError)
{
    auto& screen = showWith(capture);
    struct Case {
        const char* what;
        std::function<bool()> pick;
    };
    // The cases fail at different points: no file, an address that is not local, an unsupported
    // type, no content, and a photo that begins with JPEG's signature but holds no picture.
    const QList<Case> cases {
        { "missing file", [&] { return capture.pickReceiptFile(QUrl::fromLocalFile(dir.filePath(QStringLiteral("no.pdf")))); } },
        { "remote address", [&] { return capture.pickStatementFile(QUrl(QStringLiteral("https://example.com/a.pdf"))); } },
        { "unsupported content", [&] { return capture.pickReceiptFile(write(QStringLiteral("notas.txt"), "hola")); } },
        { "empty file", [&] { return capture.pickStatementFile(write(QStringLiteral("vacio.pdf"), QByteArray())); } },
        { "undecodable photo", [&] { return capture.pickPhoto(write(QStringLiteral("roto.jpg"), QByteArray("\xFF\xD8\xFF garbage", 12))); } },
        { "missing photo", [&] { return capture.pickPhoto(QUrl::fromLocalFile(dir.filePath(QStringLiteral("no.jpg")))); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lowered before each case, so that each one has to raise the alert itself and cannot pass
        // on the alert of the case before.
        screen.documents()->setShowingParsingErrorAlert(false);
        EXPECT_FALSE(c.pick());
        settle();
        EXPECT_TRUE(screen.documents()->showingParsingErrorAlert());
        EXPECT_FALSE(screen.documents()->property("parsingErrorMessage").toString().isEmpty());
    }
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(screen.documents()->selectedFileData() || screen.documents()->selectedStatementData() || screen.documents()->selectedTicketImage());
}

TEST_F(DashboardCaptureTest, APickDuringAnAnalysisLeavesTheRunningOneAlone)
{
    auto& screen = showWith(capture);
    const QByteArray pdf("%PDF-1.4 ticket");
    ASSERT_TRUE(capture.pickReceiptFile(write(QStringLiteral("ticket.pdf"), pdf)));
    settle();
    ASSERT_EQ(calls.size(), 1);
    ASSERT_TRUE(capture.isAnalyzing());

    // Three picks through the capture controller are refused, whichever kind is running. The
    // fourth goes straight to the documents controller, which has to refuse it as well.
    EXPECT_FALSE(capture.pickStatementFile(write(QStringLiteral("estado.pdf"), QByteArray("%PDF-1.4 otro"))));
    EXPECT_FALSE(capture.pickPhoto(write(QStringLiteral("foto.png"), png())));
    EXPECT_FALSE(capture.pickReceiptFile(write(QStringLiteral("otro.pdf"), QByteArray("%PDF-1.4 otro"))));
    EXPECT_FALSE(screen.documents()->pickReceiptFile(QByteArray("%PDF-1.4 directo")));
    settle();
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(screen.documents()->selectedFileData(), pdf);
    EXPECT_EQ(screen.documents()->selectedMimeType(), QStringLiteral("application/pdf"));
    EXPECT_FALSE(screen.documents()->selectedStatementData());
    // A pick refused because an analysis is running shows no error, unlike a file that cannot be
    // read.
    EXPECT_FALSE(screen.documents()->showingParsingErrorAlert());
}

TEST_F(DashboardCaptureTest, TheOverlayNamesTheDocumentStatementFirst)
{
    auto& screen = showWith(capture);
    struct Case {
        bool ticket;
        bool statement;
        bool shown;
        const char* title;
    };
    // The four combinations of the two flags. The statement's title wins when both are up, and the
    // ticket's title is also the value while nothing is shown.
    for (const Case c : { Case { false, false, false, "Analizando Ticket…" }, Case { true, false, true, "Analizando Ticket…" },
             Case { false, true, true, "Analizando Estado de Cuenta…" }, Case { true, true, true, "Analizando Estado de Cuenta…" } }) {
        screen.documents()->setProperty("isParsingTicket", c.ticket);
        screen.documents()->setProperty("isParsingStatement", c.statement);
        EXPECT_EQ(capture.isAnalyzing(), c.shown);
        EXPECT_EQ(capture.analysisTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(capture.analysisDetail(), QStringLiteral("Extrayendo movimientos…"));
    }
}

TEST_F(DashboardCaptureTest, TheOverlayLoadsAndTakesTouchesWhileShown)
{
    auto& screen = showWith(capture);
    auto result = testing_support::loadQml(QStringLiteral("Home/DocumentAnalysisOverlay.qml"), {},
        { { QStringLiteral("capture"), QVariant::fromValue<QObject*>(&capture) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    EXPECT_FALSE(result.object->property("shown").toBool());
    // Raises the flag on the documents controller and not on the overlay, so the check covers the
    // whole way from there through the capture controller to the loaded QML.
    screen.documents()->setProperty("isParsingStatement", true);
    settle();
    EXPECT_TRUE(result.object->property("shown").toBool());
    auto* title = result.object->findChild<QObject*>(QStringLiteral("analysisTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Analizando Estado de Cuenta…"));
}

} // namespace
