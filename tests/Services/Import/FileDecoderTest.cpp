/*
 * Checks how a file on disk becomes decoded text, and which files are refused on the way. The
 * tests write raw bytes into a temporary directory, run the decoder on the path, and compare
 * either the text, encoding and format or the kind of error thrown. Bytes are spelled out by hand
 * where the encoding matters, so the expected result does not depend on the code under test. The
 * last test puts a named pipe in place of a file and runs three readers on it beside a watchdog
 * thread, so a reader that waits is reported instead of hanging the run.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/PickedFiles.h"
#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Validation/ImportPipeline.h"

#include "Services/Import/Parsing/CSVTokenizer.h"
#include "Services/Import/Parsing/FileDecoder.h"
#include "Support/TestEnvironment.h"

namespace {

using Kind = FileDecoderError::Kind;

// GoogleTest builds a new fixture for each test, so files written by one test are not seen by
// another.
class FileDecoderTest : public ::testing::Test {
protected:
    // Opening for writing truncates, so a loop may reuse one name such as f.csv. The bytes reach
    // the disk when the local QFile is destroyed on return, before the caller hands the path to
    // the decoder.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Turns a thrown decoder error into a comparable value; nullopt means the call threw nothing.
    // An exception of another type is not caught here and fails the test.
    static std::optional<Kind> failure(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const FileDecoderError& error) {
            return error.kind();
        }
        return std::nullopt;
    }

    QTemporaryDir dir;
    FileDecoder decoder;
};

// Builds the bytes by hand, one 16-bit unit at a time. For € (U+20AC) the little-endian output is
// AC 20 and the big-endian output is 20 AC.
QByteArray utf16(const QString& text, bool littleEndian, bool withBom)
{
    QByteArray out;
    if (withBom)
        out.append(littleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF);
        const char hi = char(c.unicode() >> 8);
        if (littleEndian) {
            out.append(lo);
            out.append(hi);
        } else {
            out.append(hi);
            out.append(lo);
        }
    }
    return out;
}

TEST_F(FileDecoderTest, FormatFollowsTheLowerCasedExtension)
{
    // An empty format means the name is refused. Only the last extension counts, so datos.csv.pdf
    // is a PDF, while a name with no extension is read as delimited text.
    const struct {
        const char* name;
        std::optional<FileFormat> format;
    } cases[] {
        { "datos.CSV", FileFormat::csv },
        { "datos.tsv", FileFormat::csv },
        { "datos.txt", FileFormat::csv },
        { "datos", FileFormat::csv },
        { "datos.json", FileFormat::json },
        { "datos.Xml", FileFormat::xml },
        { "datos.xlsx", std::nullopt },
        { "datos.csv.pdf", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileDecoder::formatForFileName(QString::fromUtf8(c.name)), c.format) << c.name;

    const DecodedFile upper = decoder.decode(write("MOVS.CSV", "a,b\n1,2\n"));
    EXPECT_EQ(upper.format, FileFormat::csv);
    EXPECT_EQ(upper.text, QStringLiteral("a,b\n1,2\n"));
    // The extension is refused before the file is touched.
    EXPECT_EQ(failure([&] { decoder.decode(dir.filePath("missing.xlsx")); }), Kind::invalidExtension);
    // The csv extension passes the first check, so the failure comes from reading the file and has
    // a different exception type.
    EXPECT_THROW(decoder.decode(dir.filePath("missing.csv")), FileReadError);
}

TEST_F(FileDecoderTest, OfficeAndPdfSignaturesAreRefused)
{
    // PK 03 04 opens a ZIP container, which is what an xlsx file is, so the content is refused
    // although the extension is allowed.
    EXPECT_EQ(failure([&] { decoder.decode(write("hoja.csv", "PK\x03\x04rest")); }), Kind::binaryOrUnsupportedFormat);
    EXPECT_EQ(failure([&] { decoder.decode(write("doc.txt", "%PDF-1.7\n")); }), Kind::binaryOrUnsupportedFormat);
    // Three bytes of the PDF signature are just text; one byte skips the check.
    EXPECT_EQ(decoder.decode(write("short.csv", "%PD")).text, QStringLiteral("%PD"));
    EXPECT_EQ(decoder.decode(write("one.csv", "P")).text, QStringLiteral("P"));
    // The decoder does not parse, so an empty JSON file is accepted here and reported as UTF-8.
    const DecodedFile empty = decoder.decode(write("empty.json", ""));
    EXPECT_EQ(empty.text, QString());
    EXPECT_EQ(empty.encoding, TextEncoding::utf8);
    EXPECT_EQ(empty.format, FileFormat::json);
}

TEST_F(FileDecoderTest, EncodingsAreTriedInOrder)
{
    // The accents and the euro sign take several bytes in UTF-8 and have different values in the
    // other encodings, so a wrong guess changes the text.
    const QString spanish = QStringLiteral("fecha,concepto\n2024-01-05,Café año €\n");
    const struct {
        const char* label;
        QByteArray bytes;
        TextEncoding encoding;
        QString text;
    } cases[] {
        { "utf8", spanish.toUtf8(), TextEncoding::utf8, spanish },
        { "utf16le bom", utf16(spanish, true, true), TextEncoding::utf16LittleEndian, spanish },
        { "utf16be bom", utf16(spanish, false, true), TextEncoding::utf16BigEndian, spanish },
        { "ascii utf16le without bom", utf16(QStringLiteral("a,b\n1,2\n"), true, false),
            TextEncoding::utf16LittleEndian, QStringLiteral("a,b\n1,2\n") },
        { "ascii utf16be without bom", utf16(QStringLiteral("a,b\n1,2\n"), false, false),
            TextEncoding::utf16BigEndian, QStringLiteral("a,b\n1,2\n") },
        // Even length and accented: must not come out as CJK text.
        { "windows-1252", QByteArray("Caf\xE9,\x80 12\n", 10), TextEncoding::windowsCP1252,
            QStringLiteral("Café,€ 12\n") },
        { "latin-1 with a byte 1252 leaves undefined", QByteArray("Se\xF1or\x81\n", 7), TextEncoding::isoLatin1,
            QStringLiteral("Señor\u0081\n") },
    };
    for (const auto& c : cases) {
        const DecodedFile decoded = decoder.decode(write(QStringLiteral("f.csv"), c.bytes));
        EXPECT_EQ(decoded.encoding, c.encoding) << c.label;
        // Stripping a leading byte order mark first lets the cases with and without one share the
        // same expected text.
        EXPECT_EQ(CSVTokenizer::sanitizeBOM(decoded.text), c.text) << c.label;
    }
}

TEST_F(FileDecoderTest, TheCharsetDetectorTellsCentralEuropeanFromWesternText)
{
    // The literals are split after some escapes because \x takes every hex digit that follows:
    // \xED directly before the a of panadería would be read as one longer number.
    const struct {
        const char* label;
        QByteArray bytes;
        TextEncoding encoding;
        // A word whose letters depend on the code page. The bytes A3 F3 64 9F are Łódź in
        // windows-1250 but £ódŸ in windows-1252.
        QString word;
    } cases[] {
        { "spanish 1252", QByteArray("Fecha;Concepto;Importe\n05/03/2024;Compra en panader\xED" "a El Ni\xF1" "o, a\xF1" "o nuevo;-12,50\n06/03/2024;Pensi\xF3" "n se\xF1" "ora Mu\xF1" "oz, cuota \xFA" "nica;-300,00\n", 133),
            TextEncoding::windowsCP1252, QStringLiteral("Muñoz") },
        { "german 1252", QByteArray("Buchungstag;Empf\xE4" "nger;Verwendungszweck;Betrag\n04.03.2024;B\xE4" "ckerei M\xFC" "ller;Br\xF6" "tchen f\xFC" "r das Fr\xFC" "hst\xFC" "ck;-4,80\n05.03.2024;Stadtwerke D\xFC" "sseldorf;Abschlag Gas M\xE4" "rz, Grundgeb\xFC" "hr;-85,00\n", 177), TextEncoding::windowsCP1252, QStringLiteral("Düsseldorf") },
        { "polish 1250", QByteArray("Data;Opis;Kwota\n05.03.2024;Zakupy spo\xBF" "ywcze Biedronka \xA3" "\xF3" "d\x9F" ", \x9C" "wie\xBF" "e pieczywo;-45,20\n06.03.2024;Przelew przychodz\xB9" "cy wynagrodzenie za luty, dzi\xEA" "kujemy;5200,00\n", 157), TextEncoding::windowsCP1250, QStringLiteral("Łódź") },
    };
    for (const auto& c : cases) {
        const DecodedFile decoded = decoder.decode(write(QStringLiteral("f.csv"), c.bytes));
        EXPECT_EQ(decoded.encoding, c.encoding) << c.label;
        EXPECT_TRUE(decoded.text.contains(c.word)) << c.label << ": " << decoded.text.toStdString();
    }
    EXPECT_EQ(FileDecoder::encodingName(TextEncoding::windowsCP1250), QStringLiteral("windows-1250"));
}

TEST_F(FileDecoderTest, AZeroByteWithoutAUtf16PatternCannotBeDecoded)
{
    QByteArray bytes("fecha,monto\n2024-01-01,10\n");
    // Index 12 is the first digit of the date, since the header and its line break fill 0 to 11.
    // One lone zero differs from ASCII in UTF-16, where every second byte is zero.
    bytes[12] = '\0';
    EXPECT_EQ(failure([&] { decoder.decode(write("nul.csv", bytes)); }), Kind::unableToDecode);
}

TEST_F(FileDecoderTest, BadDelimitedFilesGetAClearErrorFirst)
{
    EXPECT_EQ(failure([&] { decoder.decode(write("quote.csv", "a,b\n\"abierta,1\n2,3\n")); }), Kind::unclosedQuote);
    EXPECT_EQ(failure([&] { decoder.decode(write("long.csv", QByteArray(FileDecoder::maxLineLength + 1, 'x'))); }),
        Kind::lineTooLong);
    // Closed quotes with doubled quotes and line breaks inside are fine.
    EXPECT_NO_THROW(decoder.decode(write("ok.csv", "a,\"dice \"\"hola\"\"\nadiós\"\n")));
    // The longest line and one past it, wherever they lie (first, after short lines, last
    // without a break, ended by CR, LF or CRLF, at every offset of the characters read together),
    // and quotes left open or closed in a long text.
    const qsizetype longest = FileDecoder::maxLineLength;
    // The lead takes offset + 1 characters, so the text after it starts at positions 1 to 9. Nine
    // neighbouring starts cover every alignment of a block of up to nine characters.
    for (int offset = 0; offset < 9; ++offset) {
        const QByteArray lead = QByteArray(offset, 'y') + "\n";
        for (const QByteArray& end : { QByteArray("\n"), QByteArray("\r"), QByteArray("\r\n"), QByteArray() }) {
            const std::string at = "offset " + std::to_string(offset) + " end " + std::to_string(end.size());
            // Lines after it only once it has ended.
            const QByteArray after = end.isEmpty() ? QByteArray() : QByteArray("a,b\n");
            // Exactly the longest length passes with each ending, CRLF included, so the line break
            // itself is not counted.
            EXPECT_NO_THROW(decoder.decode(write("edge.csv", lead + QByteArray(longest, 'x') + end + after))) << at;
            EXPECT_NO_THROW(decoder.decode(write("edge.csv", lead + "a,b\n" + QByteArray(longest, 'x') + end))) << at;
            EXPECT_EQ(failure([&] { decoder.decode(write("edge.csv", lead + QByteArray(longest + 1, 'x') + end + after)); }), Kind::lineTooLong) << at;
            EXPECT_EQ(failure([&] { decoder.decode(write("edge.csv", lead + "a,b\n" + QByteArray(longest + 1, 'x') + end)); }), Kind::lineTooLong) << at;
        }
        // A quote in each place of the characters read together.
        QByteArray quotes = lead;
        // Each line holds one closed pair, with 0 to 8 characters before it and offset characters
        // inside. The 40 lines carry 80 quotes, an even number, and the extra one in the failing
        // case below makes 81.
        for (int i = 0; i < 40; ++i)
            quotes += QByteArray(i % 9, 'z') + "\"" + QByteArray(offset, 'q') + "\"\n";
        EXPECT_NO_THROW(decoder.decode(write("quotes.csv", quotes))) << offset;
        EXPECT_EQ(failure([&] { decoder.decode(write("quotes.csv", quotes + QByteArray(offset, 'w') + "\"abierta\n")); }), Kind::unclosedQuote) << offset;
    }
    // JSON is not delimited text: long lines and lone quotes are its own reader's business.
    EXPECT_NO_THROW(decoder.decode(write("long.json", "[\"" + QByteArray(FileDecoder::maxLineLength + 5, 'x') + "\"]")));

    QFile big(dir.filePath("big.csv"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing sets the length without writing the content, one byte past the limit. Were it to
    // fail, the check below would test a small file, hence the ASSERT.
    ASSERT_TRUE(big.resize(FileDecoder::maxFileBytes + 1));
    big.close();
    EXPECT_EQ(failure([&] { decoder.decode(big.fileName()); }), Kind::fileTooLarge);

    EXPECT_EQ(FileDecoderError(Kind::unclosedQuote).errorDescription(),
        QStringLiteral("El archivo tiene comillas sin cerrar; revisa que sea un CSV válido."));
    EXPECT_EQ(FileDecoderError(Kind::invalidExtension).errorDescription(),
        QStringLiteral("El archivo debe ser CSV, JSON, XML o texto plano."));
}

} // namespace

namespace {

// Runs `read` on a named pipe no one writes to. Should it wait on the pipe, a writer opens
// and closes it after a few seconds so that the test ends, and the wait is reported.
bool readReturnsWithoutWaiting(const QString& path, const std::function<void()>& read)
{
    // Both flags are shared between the test thread and the watchdog, so they must be atomic.
    std::atomic<bool> done { false };
    std::atomic<bool> waited { false };
    std::thread watchdog([&] {
        // Polls every 10 ms for at most 300 rounds, about 3 seconds, and stops early once the read
        // is done.
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done)
            return;
        // Set before the pipe is opened, because that opening is what releases a waiting reader.
        waited = true;
        // With O_NONBLOCK, opening a pipe for writing fails at once when nobody has it open for
        // reading, so the watchdog cannot hang itself. If a reader is waiting, the open succeeds
        // and the close gives it end of file.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    // The callable must not let an exception out: the join would be skipped, and destroying a
    // thread that is still joinable ends the process.
    read();
    done = true;
    // Joining first also makes the value of waited final before it is returned.
    watchdog.join();
    return !waited;
}

} // namespace

TEST_F(FileDecoderTest, ANamedPipeIsRefusedWithoutWaitingOnIt)
{
    // The csv extension gets the pipe past the name check, so the refusal has to come from what
    // the path is.
    const QString fifo = dir.filePath(QStringLiteral("movimientos.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* name;
        std::function<bool()> refuses;
    };
    const Case cases[] = {
        { "the decoder",
            [&] {
                try {
                    // Either error type counts as a refusal; the test fixes that the pipe is
                    // turned down, not which error says so.
                    decoder.decode(fifo);
                } catch (const FileReadError&) {
                    return true;
                } catch (const FileDecoderError&) {
                    return true;
                }
                return false;
            } },
        { "the movements road",
            [&] {
                try {
                    ImportPipeline(testing_support::importCrew()).process(fifo, {}, std::nullopt);
                } catch (const ImportError&) {
                    return true;
                }
                return false;
            } },
        { "the picked copy", [&] { return !PickedFiles::copy(fifo, QStringLiteral("import_"), QStringLiteral("csv")).has_value(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool refused = false;
        // Both checks are needed. A reader that waits, gets end of file from the watchdog and then
        // fails has refused the pipe, yet still breaks the first one.
        EXPECT_TRUE(readReturnsWithoutWaiting(fifo, [&] { refused = c.refuses(); })) << "it waited on the pipe";
        EXPECT_TRUE(refused);
    }
}
