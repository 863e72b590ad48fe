#include "Services/Import/Parsing/FileDecoder.h"

#include <array>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "Services/Import/Parsing/CSVTokenizer.h"

namespace {

// Windows-1252 characters of the bytes 0x80-0x9F; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> cp1252High {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E,
    0x0178,
};

std::optional<QString> decodeWith(QStringConverter::Encoding encoding, const QByteArray& bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> decodeUtf16(QStringConverter::Encoding encoding, const QByteArray& bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    return decodeWith(encoding, bytes);
}

std::optional<QString> decodeCP1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char16_t unit = byte;
        if (byte >= 0x80 && byte <= 0x9F) {
            unit = cp1252High[byte - 0x80];
            if (unit == 0)
                return std::nullopt;
        }
        *out++ = QChar(unit);
    }
    return text;
}

enum class Utf16Order { none, littleEndian, bigEndian };

// UTF-16 is only believed with a byte-order mark or with the zero bytes that Latin text in
// UTF-16 has in every other place; otherwise an accented single-byte file would read as
// CJK text.
Utf16Order likelyUtf16(const QByteArray& bytes)
{
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        if (b0 == 0xFF && b1 == 0xFE)
            return Utf16Order::littleEndian;
        if (b0 == 0xFE && b1 == 0xFF)
            return Utf16Order::bigEndian;
    }
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0)
            (i % 2 == 0 ? evenZeros : oddZeros)++;
    }
    const qsizetype pairs = bytes.size() / 2;
    if (pairs == 0)
        return Utf16Order::none;
    if (oddZeros > evenZeros && oddZeros * 4 >= pairs)
        return Utf16Order::littleEndian;
    if (evenZeros > oddZeros && evenZeros * 4 >= pairs)
        return Utf16Order::bigEndian;
    return Utf16Order::none;
}

// Text past the longest line a delimited file may have, or a quote still open at the end.
void checkDelimitedText(const QString& text)
{
    qsizetype lineStart = 0;
    const qsizetype size = text.size();
    const QChar* data = text.constData();
    for (qsizetype i = 0; i <= size; ++i) {
        if (i == size || data[i] == QLatin1Char('\n') || data[i] == QLatin1Char('\r')) {
            if (i - lineStart > FileDecoder::maxLineLength)
                throw FileDecoderError(FileDecoderError::Kind::lineTooLong);
            lineStart = i + 1;
        }
    }
    if (CSVTokenizer::endsInsideQuotes(text))
        throw FileDecoderError(FileDecoderError::Kind::unclosedQuote);
}

} // namespace

FileDecoderError::FileDecoderError(Kind kind) : ImportError(description(kind)), m_kind(kind) {}

QString FileDecoderError::description(Kind kind)
{
    switch (kind) {
    case Kind::invalidExtension:
        return QStringLiteral("El archivo debe ser CSV, JSON, XML o texto plano.");
    case Kind::binaryOrUnsupportedFormat:
        return QStringLiteral("El archivo parece ser binario o un formato no soportado (ej. Excel/PDF).");
    case Kind::unableToDecode:
        return QStringLiteral("No se pudo leer el archivo con ninguna codificación conocida.");
    case Kind::fileTooLarge:
        return QStringLiteral("El archivo es demasiado grande para importarlo (máximo 50 MB).");
    case Kind::lineTooLong:
        return QStringLiteral("El archivo tiene una línea demasiado larga; revisa que sea un CSV válido.");
    case Kind::unclosedQuote:
        return QStringLiteral("El archivo tiene comillas sin cerrar; revisa que sea un CSV válido.");
    }
    return {};
}

std::optional<FileFormat> FileDecoder::formatForFileName(const QString& fileName)
{
    const QString name = fileName.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (extension.isEmpty() || extension == u"csv" || extension == u"tsv" || extension == u"txt")
        return FileFormat::csv;
    if (extension == u"json")
        return FileFormat::json;
    if (extension == u"xml")
        return FileFormat::xml;
    return std::nullopt;
}

std::optional<DecodedFile> FileDecoder::decodeText(const QByteArray& bytes)
{
    const auto withoutNul = [](std::optional<QString> text) -> std::optional<QString> {
        if (text && text->contains(QChar(0)))
            return std::nullopt;
        return text;
    };
    if (auto text = withoutNul(decodeWith(QStringConverter::Utf8, bytes)))
        return DecodedFile { *text, TextEncoding::utf8 };
    const Utf16Order order = likelyUtf16(bytes);
    if (order == Utf16Order::littleEndian)
        if (auto text = decodeUtf16(QStringConverter::Utf16LE, bytes))
            return DecodedFile { *text, TextEncoding::utf16LittleEndian };
    if (order == Utf16Order::bigEndian)
        if (auto text = decodeUtf16(QStringConverter::Utf16BE, bytes))
            return DecodedFile { *text, TextEncoding::utf16BigEndian };
    if (auto text = withoutNul(decodeCP1252(bytes)))
        return DecodedFile { *text, TextEncoding::windowsCP1252 };
    if (auto text = withoutNul(decodeWith(QStringConverter::Latin1, bytes)))
        return DecodedFile { *text, TextEncoding::isoLatin1 };
    return std::nullopt;
}

DecodedFile FileDecoder::decode(const QString& filePath) const
{
    if (!formatForFileName(filePath))
        throw FileDecoderError(FileDecoderError::Kind::invalidExtension);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw FileReadError(QStringLiteral("No se pudo abrir el archivo: ") + file.errorString());
    if (file.size() > maxFileBytes)
        throw FileDecoderError(FileDecoderError::Kind::fileTooLarge);
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileReadError(QStringLiteral("No se pudo leer el archivo: ") + file.errorString());
    return decode(bytes, QFileInfo(filePath).fileName());
}

DecodedFile FileDecoder::decode(const QByteArray& bytes, const QString& fileName) const
{
    const auto format = formatForFileName(fileName);
    if (!format)
        throw FileDecoderError(FileDecoderError::Kind::invalidExtension);
    if (bytes.size() > maxFileBytes)
        throw FileDecoderError(FileDecoderError::Kind::fileTooLarge);
    if (bytes.startsWith("PK") || bytes.startsWith("%PDF"))
        throw FileDecoderError(FileDecoderError::Kind::binaryOrUnsupportedFormat);
    auto decoded = decodeText(bytes);
    if (!decoded)
        throw FileDecoderError(FileDecoderError::Kind::unableToDecode);
    decoded->format = *format;
    if (*format == FileFormat::csv)
        checkDelimitedText(decoded->text);
    return std::move(*decoded);
}
