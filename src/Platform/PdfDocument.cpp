/*
 * Wraps a Poppler document and hands out its pages as text or JPEG bytes. An object exists only
 * once the bytes have loaded, so the methods use m_document without a null check. A locked
 * document counts zero pages, and the bounds checks built on that count make both page readers
 * return nothing until it is unlocked.
 */
#include "Platform/PdfDocument.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <poppler/qt6/poppler-qt6.h>

namespace {

constexpr int jpegQuality = 85;
constexpr double pointsPerInch = 72.0;
// A page larger than this many pixels a side is drawn smaller rather than not at all.
constexpr double maxPixelsPerSide = 8000.0;

} // namespace

PdfDocument::PdfDocument(std::unique_ptr<Poppler::Document> document) : m_document(std::move(document)) {}

// Defined here because the header only forward declares Poppler::Document, and unique_ptr needs
// the complete type to delete it.
PdfDocument::~PdfDocument() = default;

std::unique_ptr<PdfDocument> PdfDocument::open(const QByteArray& data)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(data);
    if (!document)
        return nullptr;
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(document)));
}

bool PdfDocument::isLocked() const
{
    return m_document->isLocked();
}

// Returns true while the document is still locked, so false means its pages can be read.
bool PdfDocument::unlock(const QString& password)
{
    const QByteArray bytes = password.toUtf8();
    m_document->unlock(bytes, bytes);
    return m_document->isLocked();
}

int PdfDocument::pageCount() const
{
    return m_document->isLocked() ? 0 : m_document->numPages();
}

std::optional<QString> PdfDocument::pageText(int index) const
{
    if (index < 0 || index >= pageCount())
        return std::nullopt;
    const std::unique_ptr<Poppler::Page> page = m_document->page(index);
    if (!page)
        return std::nullopt;
    return page->text(QRectF(), Poppler::Page::PhysicalLayout);
}

std::optional<QByteArray> PdfDocument::renderPageJpeg(int index, double scale) const
{
    // The negated form refuses NaN along with zero and negative scales.
    if (index < 0 || index >= pageCount() || !(scale > 0))
        return std::nullopt;
    const std::unique_ptr<Poppler::Page> page = m_document->page(index);
    if (!page)
        return std::nullopt;
    const QSizeF points = page->pageSizeF();
    const double longest = std::max(points.width(), points.height()) * scale;
    // A 1000 by 500 point page at scale 10 would be 10000 pixels wide; scale becomes 10 * 8000 /
    // 10000 = 8, giving 8000 by 4000.
    if (longest > maxPixelsPerSide)
        scale *= maxPixelsPerSide / longest;
    m_document->setPaperColor(Qt::white);
    const QImage image = page->renderToImage(pointsPerInch * scale, pointsPerInch * scale);
    if (image.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    return jpeg;
}
