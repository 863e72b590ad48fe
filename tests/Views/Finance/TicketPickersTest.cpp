/*
 * Checks both halves of picking a file for the ticket analysis. The first test raises each flag of
 * the screen and expects the matching QML dialog to open, then to lower the flag when rejected.
 * The second skips the dialogs and hands files from a temporary folder to TicketPickerReader,
 * which passes their bytes on to the screen.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FinanceDashboardFixture.h"
#include "Support/QmlTesting.h"
#include "Views/Finance/TicketPickers/TicketPickerReader.h"

namespace {

class TicketPickersTest : public FinanceDashboardFixture {
protected:
    // Creates a file with exactly these bytes in the test's folder and returns it as a local file
    // URL, the form the reader takes.
    QUrl write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    }
    // The folder and the files in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(TicketPickersTest, FlagsOpenTheirDialogs)
{
    auto& screen = makeScreen();
    auto result = testing_support::loadQml(QStringLiteral("Home/TicketPickers.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    struct Case {
        const char* flag;
        const char* dialog;
    };
    // No camera here: its entry opens the picture dialog.
    for (const Case c : { Case { "showingCamera", "ticketPictureDialog" }, Case { "showingPhotoLibrary", "ticketPictureDialog" },
             Case { "showingDocumentPicker", "ticketFileDialog" }, Case { "showingStatementDocumentPicker", "statementFileDialog" } }) {
        auto* dialog = result.object->findChild<QObject*>(QString::fromLatin1(c.dialog));
        ASSERT_TRUE(dialog) << c.dialog;
        screen.setProperty(c.flag, true);
        settle();
        EXPECT_TRUE(dialog->property("visible").toBool()) << c.flag;
        // Two cases share ticketPictureDialog, so it has to be closed and its flag lowered before
        // the next case can show that it opens.
        QMetaObject::invokeMethod(dialog, "reject");
        settle();
        EXPECT_FALSE(screen.property(c.flag).toBool()) << c.flag;
    }
}

TEST_F(TicketPickersTest, PickedBytesGoThroughTheScreensChecks)
{
    auto& screen = makeScreen();
    TicketPickerReader reader;
    // The length is given explicitly: eight signature bytes and the four of "rest" make 12.
    const QByteArray png("\x89PNG\r\n\x1a\nrest", 12);
    EXPECT_TRUE(reader.deliverReceipt(&screen, write(QStringLiteral("RECIBO.PNG"), png)));
    EXPECT_EQ(screen.selectedFileData, png);
    EXPECT_EQ(screen.selectedMimeType, QStringLiteral("image/png"));
    // The name has no extension, so the PDF type has to come from the leading bytes.
    EXPECT_TRUE(reader.deliverStatement(&screen, write(QStringLiteral("estado"), QByteArray("%PDF-1.4 x"))));
    EXPECT_EQ(screen.selectedStatementMimeType, QStringLiteral("application/pdf"));

    // Unreadable or refused files change nothing the analysis reads.
    EXPECT_FALSE(reader.deliverReceipt(&screen, QUrl(QStringLiteral("https://example.com/a.pdf"))));
    EXPECT_FALSE(reader.deliverReceipt(&screen, QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.pdf")))));
    // This file can be read but its type is refused, which raises the alert; the receipt accepted
    // earlier stays selected.
    EXPECT_FALSE(reader.deliverReceipt(&screen, write(QStringLiteral("notas.txt"), "hola")));
    EXPECT_TRUE(screen.showingParsingErrorAlert);
    EXPECT_EQ(screen.selectedFileData, png);

    // An oversized file is read only one byte past the limit.
    const QByteArray big(FinanceDashboardViewModel::maxPickedFileBytes + 4096, 'x');
    const auto read = TicketPickerReader::readPickedFile(write(QStringLiteral("grande.pdf"), big));
    ASSERT_TRUE(read);
    // One extra byte is enough to tell an oversized file from one exactly at the limit; the other
    // 4095 are left unread.
    EXPECT_EQ(read->size(), FinanceDashboardViewModel::maxPickedFileBytes + 1);
}

} // namespace
