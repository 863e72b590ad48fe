#include <gtest/gtest.h>

#include "Managers/DocumentFixtures.h"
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
    ASSERT_EQ(lines.size(), 4) << result.text.toStdString();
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
    for (const QByteArray& bytes : { QByteArray(), QByteArray("not a picture at all"), QByteArray("%PDF-1.4 broken") })
        EXPECT_FALSE(TextRecognizer::recognize(bytes).decoded);
}

TEST(DocumentReaders, PdfPagesGiveTextOrPictures)
{
    const QByteArray bytes = pdf({ { { QStringLiteral("Total de cargos 100.00") } },
        { { QStringLiteral("SOLO IMAGEN") }, true } });
    std::unique_ptr<PdfDocument> document = PdfDocument::open(bytes);
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->isLocked());
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_TRUE(document->pageText(0)->contains(QStringLiteral("Total de cargos 100.00")));
    EXPECT_TRUE(document->pageText(1)->trimmed().isEmpty());
    EXPECT_FALSE(document->pageText(2));
    const std::optional<QByteArray> jpeg = document->renderPageJpeg(1, 2.0);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(jpeg->startsWith("\xFF\xD8\xFF"));
    const QImage page = QImage::fromData(*jpeg);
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
    EXPECT_FALSE(PdfDocument::open(QByteArray("plain text")));
}
