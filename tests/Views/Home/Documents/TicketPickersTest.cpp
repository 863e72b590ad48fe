/*
 * Checks the path of a picked file: the QML pickers request the right dialog, the dialog's answer
 * closes the picker or hands over the file, and TicketPickerReader turns a URL into bytes. The
 * dialogs are driven by setting their properties and invoking their signals, as a person's choice
 * would. Files are written to a temporary folder that lasts as long as the fixture.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "Support/QmlTesting.h"
#include "Views/Home/Documents/DashboardCaptureController.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/Documents/TicketPickerReader.h"
#include "Views/Home/FinanceDashboardFixture.h"

namespace {

class TicketPickersTest : public FinanceDashboardFixture {
protected:
    // Writes a real file and returns its local URL. The QFile is closed when it goes out of scope,
    // so the bytes are on disk before the caller uses the URL.
    QUrl write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    }
    QTemporaryDir dir;
};

// The dialogs are asked to open for their picker; a native window cannot appear offscreen,
// so the request and the dialog's answers are what is checked.
TEST_F(TicketPickersTest, EachPickerAsksItsDialogAndItsAnswerEndsThePicker)
{
    auto& screen = makeScreen();
    DashboardCaptureController capture;
    capture.setScreen(&screen);
    auto result = testing_support::loadQml(QStringLiteral("Home/TicketPickers.qml"), {},
        { { QStringLiteral("capture"), QVariant::fromValue<QObject*>(&capture) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    // The string form of the signal is needed because pickerClosed is declared in QML and has no
    // C++ member to point to.
    QSignalSpy closed(result.object.get(), SIGNAL(pickerClosed()));
    struct Case {
        const char* sheet;
        const char* dialog;
    };
    // No camera here: its entry opens the picture dialog.
    for (const Case c : { Case { "camera", "ticketPictureDialog" }, Case { "photoLibrary", "ticketPictureDialog" },
             Case { "documentPicker", "ticketFileDialog" }, Case { "statementDocumentPicker", "statementFileDialog" } }) {
        SCOPED_TRACE(c.sheet);
        // Cleared each round because camera and photoLibrary expect the same dialog; a name left
        // from the first would let the second pass.
        result.object->setProperty("requestedDialog", QString());
        result.object->setProperty("presentedSheet", QString::fromLatin1(c.sheet));
        settle();
        EXPECT_EQ(result.object->property("requestedDialog").toString(), QString::fromLatin1(c.dialog));
        auto* dialog = result.object->findChild<QObject*>(QString::fromLatin1(c.dialog));
        ASSERT_TRUE(dialog);
        const int before = closed.count();
        QMetaObject::invokeMethod(dialog, "rejected");
        EXPECT_EQ(closed.count(), before + 1);
        result.object->setProperty("presentedSheet", QString());
    }

    // A chosen statement file reaches the statement pick.
    auto* statementDialog = result.object->findChild<QObject*>(QStringLiteral("statementFileDialog"));
    ASSERT_TRUE(statementDialog);
    statementDialog->setProperty("selectedFile", write(QStringLiteral("estado.pdf"), QByteArray("%PDF-1.7 x")));
    QMetaObject::invokeMethod(statementDialog, "accepted");
    EXPECT_EQ(screen.documents()->selectedStatementData(), QByteArray("%PDF-1.7 x"));
    EXPECT_EQ(screen.documents()->selectedStatementMimeType(), QStringLiteral("application/pdf"));
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

TEST_F(TicketPickersTest, TheReaderReadsLocalFilesUpToOneBytePastTheLimit)
{
    const QByteArray png("\x89PNG\r\n\x1a\nrest", 12);
    EXPECT_EQ(TicketPickerReader::readPickedFile(write(QStringLiteral("RECIBO.PNG"), png)), png);
    EXPECT_FALSE(TicketPickerReader::readPickedFile(QUrl(QStringLiteral("https://example.com/a.pdf"))));
    EXPECT_FALSE(TicketPickerReader::readPickedFile(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.pdf")))));
    const QByteArray big(DashboardDocumentsController::maxPickedFileBytes + 4096, 'x');
    const auto read = TicketPickerReader::readPickedFile(write(QStringLiteral("grande.pdf"), big));
    ASSERT_TRUE(read);
    // One byte beyond the limit is enough for the later size check to tell an oversized file from
    // one exactly at the limit, without loading the other 4095 extra bytes.
    EXPECT_EQ(read->size(), DashboardDocumentsController::maxPickedFileBytes + 1);
}

} // namespace
