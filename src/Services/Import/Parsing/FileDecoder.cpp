/*
 * Decodes a picked file's bytes to text and refuses, with a Spanish message, what the import
 * cannot read. The path overload of decode reads the file and hands its bytes to the other
 * overload, which takes the format from the extension, gets the text from decodeText, looks for
 * bank formats and, for delimited files, checks line lengths and quotes. decodeText tries
 * encodings from strict to lenient and keeps the first that accepts the bytes, so their order
 * decides the result. Nothing is kept between calls; failures are thrown as FileDecoderError or
 * FileReadError.
 */
#include "Services/Import/Parsing/FileDecoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include "Platform/PickedFiles.h"
#include "Platform/Text.h"

namespace {

// Windows-1252 characters of the bytes 0x80-0x9F; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> cp1252High {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E,
    0x0178,
};

// One malformed sequence anywhere empties the whole result, which is what lets decodeText move on
// to the next encoding. Stateless also makes a sequence cut off at the end of the bytes an error,
// instead of holding it back for a further call.
std::optional<QString> decodeWith(QStringConverter::Encoding encoding, const QByteArray& bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // The flag can be read only after decode()'s result has become a QString, because the
    // conversion runs at that point.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> decodeUtf16(QStringConverter::Encoding encoding, const QByteArray& bytes)
{
    // UTF-16 units take two bytes, so an odd count cannot be whole text.
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    return decodeWith(encoding, bytes);
}

// Each byte gives one UTF-16 unit, so the text is sized up front. Bytes outside 0x80-0x9F keep
// their value as the code point (0xE9 is U+00E9). Inside it, 0x80 reads entry 0, U+20AC, while
// 0x81 reads entry 1, a 0, and the whole text is refused.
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

// The bytes in an ICU single-byte charset; empty when a byte has no character there.
std::optional<QString> decodeWithIcu(const char* charset, const QByteArray& bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // By default ICU writes a substitute character for a byte it cannot map and reports success;
    // the stop callback turns that into a failure status.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    QString text(bytes.size(), Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), bytes.constData(),
        int32_t(bytes.size()), &status);
    ucnv_close(converter);
    // A text that fills the buffer to its last unit gives only a "not terminated" warning, which
    // U_FAILURE lets pass.
    if (U_FAILURE(status) || length > text.size())
        return std::nullopt;
    text.truncate(length);
    return text;
}

// Whether ICU's detector, confident enough, reads the bytes as a Central European language
// in one of its single-byte charsets.
bool detectsCentralEuropean(const QByteArray& bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    if (U_FAILURE(status))
        return false;
    // The detector keeps a pointer to these bytes and owns the matches it returns, so it is closed
    // only after the last match has been read.
    ucsdet_setText(detector, bytes.constData(), int32_t(bytes.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector, &count, &status);
    bool central = false;
    // ICU lists matches by falling confidence. Charsets other than the four named are skipped and
    // the first of the four ends the loop: windows-1250 at confidence 35 gives true, at 15 false,
    // whatever follows it.
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const QLatin1String name(ucsdet_getName(matches[i], &status));
        const bool western = name == QLatin1String("windows-1252") || name == QLatin1String("ISO-8859-1");
        const bool eastern = name == QLatin1String("windows-1250") || name == QLatin1String("ISO-8859-2");
        if (!western && !eastern)
            continue;
        // The best single-byte match decides.
        central = eastern && ucsdet_getConfidence(matches[i], &status) >= 20;
        break;
    }
    ucsdet_close(detector);
    return central;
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
    // Latin text in little-endian order has its zero high bytes at odd offsets: "a,b" is 61 00 2C
    // 00 62 00, so oddZeros is 3, pairs is 3, and 3 * 4 >= 3 holds. The zeros must reach a quarter
    // of the pairs and outnumber those at the other offsets; a tie gives none.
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

// The bank format the text is written in when it is one that is not read: OFX, QIF, MT940.
std::optional<QString> unreadBankFormat(const QString& text)
{
    // Only the first 4096 characters after leading white space are searched, which bounds the work
    // on a large file.
    const QStringView start = QStringView(text).trimmed().left(4096);
    if (start.startsWith(u"OFXHEADER") || start.contains(u"<OFX>", Qt::CaseInsensitive))
        return QStringLiteral("OFX");
    if (start.startsWith(u"!Type:", Qt::CaseInsensitive) || start.startsWith(u"!Account", Qt::CaseInsensitive))
        return QStringLiteral("QIF");
    // Both tags are required, so a text that merely has a line starting with :20: is not taken for
    // MT940.
    if ((start.startsWith(u":20:") || start.contains(u"\n:20:")) && start.contains(u":61:"))
        return QStringLiteral("MT940");
    return std::nullopt;
}

// Text past the longest line a delimited file may have, or a quote still open at the end, in
// one pass: a doubled quote, inside quotes or out, leaves them as they were, so the text ends
// inside quotes when it holds an odd number of them (as CSVTokenizer::endsInsideQuotes() says).
void checkDelimitedText(const QString& text)
{
    // Breaks inside quotes also start a new line here, so a quoted cell of several lines is
    // measured line by line. For CR LF the LF just closes an empty line. A line of exactly
    // maxLineLength characters passes. The loop ends when the search returns a position at or past
    // size.
    qsizetype lineStart = 0;
    bool quoted = false;
    const qsizetype size = text.size();
    const QChar* data = text.constData();
    // From one line break or quote to the next.
    for (qsizetype i = Text::indexOfAny(text, 0, u'\n', u'\r', u'"'); i < size; i = Text::indexOfAny(text, i + 1, u'\n', u'\r', u'"')) {
        if (data[i] == QLatin1Char('"')) {
            quoted = !quoted;
        } else {
            if (i - lineStart > FileDecoder::maxLineLength)
                throw FileDecoderError(FileDecoderError::Kind::lineTooLong);
            lineStart = i + 1;
        }
    }
    // The last line may have no break after it, so the loop has not measured it.
    if (size - lineStart > FileDecoder::maxLineLength)
        throw FileDecoderError(FileDecoderError::Kind::lineTooLong);
    if (quoted)
        throw FileDecoderError(FileDecoderError::Kind::unclosedQuote);
}

} // namespace

FileDecoderError::FileDecoderError(Kind kind, const QString& formatName) : ImportError(description(kind, formatName)), m_kind(kind) {}

// Only unreadBankFormat puts formatName into its text; the other kinds ignore it.
QString FileDecoderError::description(Kind kind, const QString& formatName)
{
    switch (kind) {
    case Kind::invalidExtension:
        return QStringLiteral("El archivo debe ser CSV, JSON, XML o texto plano.");
    case Kind::binaryOrUnsupportedFormat:
        return QStringLiteral("El archivo parece ser binario o un formato no soportado (ej. Excel/PDF). Se leen archivos CSV, JSON y XML.");
    case Kind::unableToDecode:
        return QStringLiteral("No se pudo leer el archivo con ninguna codificación conocida.");
    case Kind::fileTooLarge:
        // The limit is written out in this text, so it has to change together with maxFileBytes.
        return QStringLiteral("El archivo es demasiado grande para importarlo (máximo 50 MB).");
    case Kind::lineTooLong:
        return QStringLiteral("El archivo tiene una línea demasiado larga; revisa que sea un CSV válido.");
    case Kind::unclosedQuote:
        return QStringLiteral("El archivo tiene comillas sin cerrar; revisa que sea un CSV válido.");
    case Kind::unreadBankFormat:
        return QStringLiteral("El archivo está en formato %1, que no se importa. Se leen archivos CSV, JSON y XML: exporta "
                              "los movimientos de tu banco en CSV.")
            .arg(formatName);
    }
    return {};
}

QString FileDecoder::encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::utf16LittleEndian:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::utf16BigEndian:
        return QStringLiteral("UTF-16BE");
    case TextEncoding::windowsCP1252:
        return QStringLiteral("windows-1252");
    case TextEncoding::isoLatin1:
        return QStringLiteral("ISO-8859-1");
    case TextEncoding::windowsCP1250:
        return QStringLiteral("windows-1250");
    case TextEncoding::isoLatin2:
        return QStringLiteral("ISO-8859-2");
    }
    return {};
}

// The directory part is cut off first, so a dot in a folder name is not taken for an extension.
// "datos.2024.CSV" gives csv, and a name with no dot or nothing after it also counts as csv;
// "informe.xlsx" gives nullopt.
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
    // Latin text in UTF-16 without a byte-order mark is also valid UTF-8 with a U+0000 after or
    // before each letter. Refusing U+0000 keeps UTF-8 from claiming such a file before likelyUtf16
    // looks at it.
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
    // The detector only chooses the family. Windows-1250 is tried first even when it named
    // ISO-8859-2, and if both refuse the bytes the Western encodings below still get their turn.
    if (detectsCentralEuropean(bytes)) {
        if (auto text = withoutNul(decodeWithIcu("windows-1250", bytes)))
            return DecodedFile { *text, TextEncoding::windowsCP1250 };
        if (auto text = withoutNul(decodeWithIcu("ISO-8859-2", bytes)))
            return DecodedFile { *text, TextEncoding::isoLatin2 };
    }
    if (auto text = withoutNul(decodeCP1252(bytes)))
        return DecodedFile { *text, TextEncoding::windowsCP1252 };
    // Reached for bytes that Windows-1252 leaves undefined, such as 0x81. ISO-8859-1 has a
    // character for each byte value, so only a zero byte can still lead to nullopt.
    if (auto text = withoutNul(decodeWith(QStringConverter::Latin1, bytes)))
        return DecodedFile { *text, TextEncoding::isoLatin1 };
    return std::nullopt;
}

DecodedFile FileDecoder::decode(const QString& filePath) const
{
    // An extension that is refused is reported before the file is opened.
    if (!formatForFileName(filePath))
        throw FileDecoderError(FileDecoderError::Kind::invalidExtension);
    QFile file(filePath);
    if (QString reason; !PickedFiles::openRegularFile(file, &reason))
        throw FileReadError(QStringLiteral("No se pudo abrir el archivo: ") + reason);
    if (file.size() > maxFileBytes)
        throw FileDecoderError(FileDecoderError::Kind::fileTooLarge);
    // A buffer of what the file holds (one byte more tells a device past the limit), not of the limit.
    const qint64 expected = file.isSequential() ? maxFileBytes : std::min<qint64>(file.size(), maxFileBytes);
    const QByteArray bytes = file.read(expected + 1);
    // A failed read returns the bytes it got, possibly none, which would otherwise pass for a
    // short or empty file.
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
    // Tested before decoding, so that these files get the message about office documents and not
    // one about encodings.
    if (bytes.startsWith("PK") || bytes.startsWith("%PDF"))
        throw FileDecoderError(FileDecoderError::Kind::binaryOrUnsupportedFormat);
    auto decoded = decodeText(bytes);
    if (!decoded)
        throw FileDecoderError(FileDecoderError::Kind::unableToDecode);
    // decodeText does not know the file name and leaves the format at its default.
    decoded->format = *format;
    // This comes before the delimited-text check, so a bank file named .csv or .txt is reported by
    // its format and not for its quotes or long lines.
    if (const auto bankFormat = unreadBankFormat(decoded->text))
        throw FileDecoderError(FileDecoderError::Kind::unreadBankFormat, *bankFormat);
    // JSON and XML are exempt: a whole document may stand on one line, and a lone quote can be
    // ordinary XML text.
    if (*format == FileFormat::csv)
        checkDelimitedText(decoded->text);
    // Dereferencing the optional gives an lvalue, which a plain return would copy, text included.
    return std::move(*decoded);
}
