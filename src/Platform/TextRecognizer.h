#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Printed-text recognition of an encoded image (Tesseract, Spanish and English). Blocking:
// call it off the main thread. Safe to call from several threads at once.
class TextRecognizer {
public:
    struct Result {
        // One string per line in reading order, joined by "\n"; empty when nothing was read.
        QString text;
        // False when the bytes are no image (nothing was recognised).
        bool decoded = true;
    };

    static Result recognize(const QByteArray& encodedImage);
    // Lines of an already decoded picture.
    static QString recognizeImage(const QImage& image);
    // Whether the recognition data is installed (false only on a broken install).
    static bool isAvailable();
};
