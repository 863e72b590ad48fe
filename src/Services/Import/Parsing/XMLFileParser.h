#pragma once

#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Models/ImportTable.h"

class XMLParserError : public ImportError {
public:
    enum class Kind { parseFailed, invalidData, noRecordsFound, documentTypeNotAllowed };

    // parseFailed carries the reader's message.
    explicit XMLParserError(Kind kind, const QString& message = {});
    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    bool operator==(const XMLParserError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
    QString m_message;
};

// Reads an XML import file into one table: each child of the root that is (or comes before)
// the first repeated element name is a record; its attributes and child elements are its
// fields. Documents with a DTD are refused, so no entity is ever expanded or fetched.
class XMLFileParser {
public:
    // Throws XMLParserError.
    ImportTable parse(const QString& text) const;
};
