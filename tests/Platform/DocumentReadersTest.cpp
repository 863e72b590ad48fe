/*
 * Runs the picture recognizer and the PDF reader on documents drawn in memory, so the text that
 * must come back is known beforehand. Pictures reach TextRecognizer as encoded bytes, and its
 * result tells bytes it could not decode from a picture without text. PdfDocument gives a page's
 * text or a JPEG of the page, and that JPEG goes back into the recognizer when the page has no
 * text of its own. The receipt test follows the chain one step further, into the ticket parser, so
 * a label parted from its price shows as a missing item or a wrong amount.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "Assistant/Documents/DocumentFixtures.h"
#include "Assistant/Documents/LocalDocumentParser.h"
#include "Platform/PdfDocument.h"
#include "Platform/TextRecognizer.h"

using namespace document_fixtures;

TEST(DocumentReaders, TypedReceiptPictureIsReadLineByLine)
{
    const QByteArray png = encoded(typedLines({ QStringLiteral("ABARROTES LUPITA"), QStringLiteral("LECHE ENTERA      25.50"),
        QStringLiteral("PAN BLANCO        18.00"), QStringLiteral("TOTAL             43.50") }));
    const TextRecognizer::Result result = TextRecognizer::recognize(png);
    ASSERT_TRUE(result.decoded);
    const QStringList lines = result.text.split(QLatin1Char('\n'));
    // Stops the test here on any other count, since the lines are indexed below.
    ASSERT_EQ(lines.size(), 4) << result.text.toStdString();
    // Only the two ends of the line are compared: the width of the gap read between label and
    // price is left open.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("LECHE ENTERA"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("25.50"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("43.50"))) << lines[3].toStdString();
}

TEST(DocumentReaders, BlankAndUndecodablePictures)
{
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const TextRecognizer::Result empty = TextRecognizer::recognize(encoded(blank, "JPEG"));
    EXPECT_TRUE(empty.decoded);
    EXPECT_TRUE(empty.text.isEmpty());
    // Empty bytes, plain text and a PDF header all count as undecoded, unlike the blank picture
    // above, which decodes and merely has no text.
    for (const QByteArray& bytes : { QByteArray(), QByteArray("not a picture at all"), QByteArray("%PDF-1.4 broken") })
        EXPECT_FALSE(TextRecognizer::recognize(bytes).decoded);
}

TEST(DocumentReaders, PdfPagesGiveTextOrPictures)
{
    // The first page has a text layer; the second shows its words as a picture, so its text comes
    // back blank and only the recognizer can read them.
    const QByteArray bytes = pdf({ { { QStringLiteral("Total de cargos 100.00") } },
        { { QStringLiteral("SOLO IMAGEN") }, true } });
    std::unique_ptr<PdfDocument> document = PdfDocument::open(bytes);
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->isLocked());
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_TRUE(document->pageText(0)->contains(QStringLiteral("Total de cargos 100.00")));
    EXPECT_TRUE(document->pageText(1)->trimmed().isEmpty());
    // An index past the last page gives no value at all, where the picture page gives a value that
    // is blank.
    EXPECT_FALSE(document->pageText(2));
    const std::optional<QByteArray> jpeg = document->renderPageJpeg(1, 2.0);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(jpeg->startsWith("\xFF\xD8\xFF"));
    const QImage page = QImage::fromData(*jpeg);
    // The page is 595 points wide, so scale 2.0 gives about 1190 pixels, with two allowed for
    // rounding.
    EXPECT_NEAR(page.width(), 2 * 595, 2);
    EXPECT_TRUE(TextRecognizer::recognize(*jpeg).text.contains(QStringLiteral("SOLO IMAGEN")));
}

TEST(DocumentReaders, LockedPdfStaysLockedAfterTheEmptyPassword)
{
    std::unique_ptr<PdfDocument> document = PdfDocument::open(lockedPdf());
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->isLocked());
    EXPECT_TRUE(document->unlock(QString()));
    EXPECT_EQ(document->pageCount(), 0);
    // Bytes that are no PDF give no document, while a locked file opens and says that it is
    // locked.
    EXPECT_FALSE(PdfDocument::open(QByteArray("plain text")));
}

// A printed receipt whose prices stand right-aligned in a column of their own, as a shop's
// printer sets them: each label and its price are read onto one line, whatever the gap, the
// paper's width or the print size, and the reader finds every item with its price.
TEST(DocumentReaders, RightAlignedPricesJoinTheirLabels)
{
    const struct {
        int width;
        int pixelSize;
        const char* family;
        // The price's baseline a few pixels off the label's, and printed bold and larger.
        int priceOffset = 0;
        bool boldPrice = false;
    } papers[] = { { 720, 28, "DejaVu Sans" }, { 1100, 24, "DejaVu Sans" }, { 480, 18, "DejaVu Sans Mono" }, { 900, 34, "DejaVu Serif" },
        { 800, 26, "DejaVu Sans", 6, true }, { 800, 26, "DejaVu Sans", -6, true } };
    const std::pair<const char*, const char*> rows[] = { { "Coca Cola 600ml", "$18.50" }, { "Sabritas Original", "$17.00" },
        { "Pan Blanco Grande", "$45.90" }, { "TOTAL", "$81.40" } };
    for (const auto& paper : papers) {
        SCOPED_TRACE(QStringLiteral("%1 px, %2 px %3").arg(paper.width).arg(paper.pixelSize).arg(QLatin1String(paper.family)).toStdString());
        // Room for the heading and four rows: at 28 px the picture is 80 + 2 * 28 * 5 = 360 high
        // and the last baseline is at 282.
        QImage image(paper.width, 80 + 2 * paper.pixelSize * int(std::size(rows) + 1), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font(QString::fromLatin1(paper.family));
        font.setPixelSize(paper.pixelSize);
        painter.setFont(font);
        painter.setPen(Qt::black);
        QFont priceFont = font;
        if (paper.boldPrice) {
            priceFont.setBold(true);
            // Integer arithmetic: 26 px gives 156 / 5 = 31 px.
            priceFont.setPixelSize(paper.pixelSize * 6 / 5);
        }
        // Measured in the price's own font, so that the wider bold prices also end 20 px from the
        // right edge.
        const QFontMetrics metrics(priceFont);
        int y = 30 + paper.pixelSize;
        painter.drawText(20, y, QStringLiteral("OXXO"));
        for (const auto& [label, price] : rows) {
            y += 2 * paper.pixelSize;
            painter.setFont(font);
            painter.drawText(20, y, QString::fromLatin1(label));
            painter.setFont(priceFont);
            painter.drawText(paper.width - 20 - metrics.horizontalAdvance(QString::fromLatin1(price)), y + paper.priceOffset, QString::fromLatin1(price));
        }
        painter.end();
        const TextRecognizer::Result read = TextRecognizer::recognize(encoded(image));
        const ParsedTicketResult ticket = LocalDocumentParser::parseTicket(read.text, {}, {});
        // Three items from four rows: neither the shop's heading nor the total may be taken for an
        // item.
        ASSERT_EQ(ticket.items.size(), 3) << read.text.toStdString();
        const double prices[] = { 18.5, 17.0, 45.9 };
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ticket.items[i].amount, prices[i]) << read.text.toStdString();
    }
}
