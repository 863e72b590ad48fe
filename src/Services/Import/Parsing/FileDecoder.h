#pragma once

#include <QByteArray>
#include <QString>

#include "Services/Import/Models/ImportConfig.h"
#include "Services/Import/Models/ImportError.h"

// The text encodings an import file may be written in.
enum class TextEncoding { utf8, utf16LittleEndian, utf16BigEndian, windowsCP1252, isoLatin1, windowsCP1250, isoLatin2 };

// A picked file as text, with the encoding that read it and the format its extension names.
struct DecodedFile {
    QString text;
    TextEncoding encoding = TextEncoding::utf8;
    FileFormat format = FileFormat::csv;
};

// Why a file cannot be read as text.
class FileDecoderError : public ImportError {
public:
    enum class Kind {
        invalidExtension,
        binaryOrUnsupportedFormat,
        unableToDecode,
        fileTooLarge,
        lineTooLong,
        unclosedQuote,
        // Text in a bank format that is not read (OFX, QIF, MT940); the error names it.
        unreadBankFormat,
    };

    explicit FileDecoderError(Kind kind, const QString& formatName = {});
    Kind kind() const { return m_kind; }
    bool operator==(const FileDecoderError& other) const { return m_kind == other.m_kind; }

    static QString description(Kind kind, const QString& formatName = {});

private:
    Kind m_kind;
};

// Any other failure to read the file (missing, no permission), with the system's reason.
class FileReadError : public ImportError {
public:
    using ImportError::ImportError;
};

// Turns a picked import file into text: format by extension, office documents and PDFs
// refused; UTF-8 and UTF-16 recognised first, then ICU's charset detector tells Central
// European single-byte text (Windows-1250, ISO-8859-2) from Western (Windows-1252,
// ISO-8859-1). Delimited text is also checked for the shapes
// that would silently swallow rows (an overlong line, a quote left open at the end).
class FileDecoder {
public:
    static constexpr qint64 maxFileBytes = 50LL * 1024 * 1024;
    static constexpr qsizetype maxLineLength = 100'000;

    // Throws FileDecoderError, or FileReadError when the file cannot be read.
    DecodedFile decode(const QString& filePath) const;
    // The same for bytes already in memory, with the file name they came under.
    DecodedFile decode(const QByteArray& bytes, const QString& fileName) const;

    // The format the file name's extension names; empty for an extension that is refused.
    static std::optional<FileFormat> formatForFileName(const QString& fileName);
    // The character set's usual name ("UTF-8", "windows-1252", ...).
    static QString encodingName(TextEncoding encoding);
    // Decodes with the first encoding that gives usable text; nullopt when none does.
    static std::optional<DecodedFile> decodeText(const QByteArray& bytes);
};
