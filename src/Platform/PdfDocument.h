#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

namespace Poppler {
class Document;
}

// A PDF file read from memory (Poppler): lock state, page text and page pictures. Blocking
// and not shareable between threads: open, use and drop it on one worker thread.
class PdfDocument {
public:
    // Null when the bytes are no PDF.
    static std::unique_ptr<PdfDocument> open(const QByteArray& data);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool isLocked() const;
    // Tries the password and answers the lock state read again afterwards.
    bool unlock(const QString& password);
    int pageCount() const;
    // The page's text in reading order, lines kept; nothing for a missing page.
    std::optional<QString> pageText(int index) const;
    // The page drawn on white at `scale` pixels per point, as JPEG of quality 0.85; nothing
    // for a missing page or a failed encoding.
    std::optional<QByteArray> renderPageJpeg(int index, double scale) const;

private:
    explicit PdfDocument(std::unique_ptr<Poppler::Document> document);
    std::unique_ptr<Poppler::Document> m_document;
};
