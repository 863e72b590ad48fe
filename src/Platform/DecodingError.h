#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <QString>

// Dates read from outside (backups, sync, watch commands, proposals, imports) must fall in
// these years; anything else is refused by name, so no stored value can send date
// arithmetic stepping over centuries.
inline constexpr int earliestPlausibleYear = 1900;
inline constexpr int latestPlausibleYear = 2200;

// A JSON document that does not have the expected shape or values, with the path of the first
// bad value ("transactions[2].date"): backups, sync payloads, watch commands, proposals and
// parsed documents. A few enumeration readers outside documents describe the fault in words.
class DecodingError : public std::runtime_error {
public:
    enum class Kind { KeyNotFound, ValueNotFound, TypeMismatch, DataCorrupted };

    // A bad value at `path` (empty for the whole document). The message reads
    // "typeMismatch at accounts[0].statementDay: expected an integer but found a string".
    DecodingError(Kind kind, QString path, QString detail);
    // A bad value described in words; the message is the description.
    DecodingError(Kind kind, const QString& description);
    explicit DecodingError(const QString& message) : DecodingError(Kind::DataCorrupted, message) {}
    // Bytes that are not JSON at all; paths are never put in front of it.
    static DecodingError syntax(const QString& detail);
    // The reading ran out of memory: nothing is known about the document.
    static DecodingError outOfMemory();

    Kind kind() const { return m_kind; }
    const QString& path() const { return m_path; }
    const QString& detail() const { return m_detail; }
    // The message without the kind: "installments: 1e300 does not fit", or the detail alone
    // for the whole document or an error described in words.
    QString description() const;
    QString message() const { return QString::fromStdString(m_what); }
    const char* what() const noexcept override { return m_what.c_str(); }
    static QString kindName(Kind kind);

    // Completes the path as the error travels out of the member or element holding it.
    void prependKey(std::string_view key);
    void prependIndex(qsizetype index);
    bool isSyntax() const { return m_syntax; }
    bool isOutOfMemory() const { return m_outOfMemory; }
    // How far into the document the reader got, in bytes; -1 when unknown.
    qsizetype offset() const { return m_offset; }
    void setOffset(qsizetype offset) { m_offset = offset; }

private:
    void rebuild();

    Kind m_kind;
    QString m_path;
    QString m_detail;
    std::string m_what;
    qsizetype m_offset = -1;
    bool m_located = true;
    bool m_syntax = false;
    bool m_outOfMemory = false;
};
