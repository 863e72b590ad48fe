#include "CofreloWidget/WidgetPng.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <libdeflate.h>

#include <QByteArray>
#include <QFile>

namespace {

// The rows the snapshot converts to RGBA8888 at a time: no converted copy of all its pixels
// beside the one deflated.
constexpr int rowsAtOnce = 16;

// Rows `first` to `first + count` of `image` as RGBA8888, each after its filter byte (none),
// into `out`.
void rgbaRows(const QImage& image, int first, int count, uchar* out)
{
    QImage rows(image.constScanLine(first), image.width(), count, image.bytesPerLine(), image.format());
    if (image.colorCount() > 0)
        rows.setColorTable(image.colorTable());
    const QImage rgba = rows.convertToFormat(QImage::Format_RGBA8888);
    const size_t rowBytes = size_t(image.width()) * 4;
    for (int y = 0; y < count; ++y) {
        uchar* row = out + size_t(y) * (rowBytes + 1);
        row[0] = 0;
        std::memcpy(row + 1, rgba.constScanLine(y), rowBytes);
    }
}

void putBigEndian(uchar* out, quint32 value)
{
    out[0] = uchar(value >> 24);
    out[1] = uchar(value >> 16);
    out[2] = uchar(value >> 8);
    out[3] = uchar(value);
}

// One chunk: its length, type, data and the CRC of type and data.
void appendChunk(QByteArray& png, const char (&type)[5], const uchar* data, size_t size)
{
    uchar word[4];
    putBigEndian(word, quint32(size));
    png.append(reinterpret_cast<const char*>(word), 4);
    const qsizetype typeAt = png.size();
    png.append(type, 4);
    if (size > 0)
        png.append(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto* typed = reinterpret_cast<const uchar*>(png.constData() + typeAt);
    putBigEndian(word, quint32(libdeflate_crc32(0, typed, size + 4)));
    png.append(reinterpret_cast<const char*>(word), 4);
}

// `image` as an 8-bit RGBA PNG file's bytes; empty when it could not be compressed.
QByteArray encodePng(const QImage& image)
{
    const size_t rowBytes = size_t(image.width()) * 4 + 1;
    std::vector<uchar> rows(rowBytes * size_t(image.height()));
    for (int y = 0; y < image.height(); y += rowsAtOnce)
        rgbaRows(image, y, std::min(rowsAtOnce, image.height() - y), rows.data() + size_t(y) * rowBytes);

    // Deflate's fastest level without a row filter: libdeflate finds the widgets' flat fills and
    // repeated rows in less time than zlib takes to store them uncompressed.
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    if (!compressor)
        return {};
    // Room for an eighth of the pixels first, which the widgets fill with far less: the bound
    // on what deflate may write, as large as the pixels, is only asked for when it did not fit.
    std::vector<uchar> deflated(rows.size() / 8 + 1024);
    size_t deflatedSize = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), deflated.data(), deflated.size());
    if (deflatedSize == 0) {
        deflated.resize(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
        deflatedSize = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), deflated.data(), deflated.size());
    }
    if (deflatedSize == 0)
        return {};

    QByteArray png;
    png.reserve(qsizetype(deflatedSize) + 128);
    png.append("\x89PNG\r\n\x1a\n", 8);
    uchar header[13] = {};
    putBigEndian(header, quint32(image.width()));
    putBigEndian(header + 4, quint32(image.height()));
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA; compression, filter and interlace methods 0
    appendChunk(png, "IHDR", header, sizeof header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        uchar resolution[9] = {};
        putBigEndian(resolution, quint32(image.dotsPerMeterX()));
        putBigEndian(resolution + 4, quint32(image.dotsPerMeterY()));
        resolution[8] = 1; // per metre
        appendChunk(png, "pHYs", resolution, sizeof resolution);
    }
    appendChunk(png, "IDAT", deflated.data(), deflatedSize);
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace

bool WidgetPng::write(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    const QByteArray png = encodePng(image);
    if (png.isEmpty())
        return false;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(png.constData(), 1, size_t(png.size()), file) == size_t(png.size());
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
