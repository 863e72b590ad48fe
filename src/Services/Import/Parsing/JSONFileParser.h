#pragma once

#include <string>
#include <vector>

#include "Platform/Json.h"
#include "Services/Import/Models/ImportEntityType.h"
#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Models/ImportTable.h"

// What a JSON import file holds: one table per kind of record, one of them primary.
struct ParsedJSONData {
    ImportEntityType primaryEntity = ImportEntityType::transaction;
    QStringList primaryHeaders;
    ImportRows primaryRows;
    ImportEntityTables entityTables;
};

class JSONParserError : public ImportError {
public:
    // numberOutOfRange and notANumber are a value the reader cannot hold (1e999, NaN,
    // Infinity), named by the row (from 1) and the field where it stands.
    enum class Kind { invalidData, unsupportedStructure, invalidSyntax, nestingTooDeep, nestedDocument, numberOutOfRange, notANumber };

    explicit JSONParserError(Kind kind, const QString& detail = {});
    JSONParserError(Kind kind, int row, const QString& field, const QString& text);
    Kind kind() const { return m_kind; }
    // Where an unreadable value stands: 0 and empty for the other kinds; the field is empty
    // for a value that stands in the list itself.
    int row() const { return m_row; }
    const QString& field() const { return m_field; }
    bool operator==(const JSONParserError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
    int m_row = 0;
    QString m_field;
};

// Reads a JSON import file into tables: finds the arrays of objects, names the kind of
// record of each, resolves account and category identifiers to names, flattens every
// object into a row (a member object becomes columns named member.field) and merges the tables
// of one kind. A document with no list of objects in its first levels is read as one
// record only when it holds plain values.
class JSONFileParser {
public:
    // Deeper documents are refused before they are parsed.
    static constexpr int maxNestingDepth = 64;

    // Throws JSONParserError.
    ParsedJSONData parseRich(const QString& text) const;

private:
    using Json = OrderedJson;
    struct RawCollection {
        std::string key;
        std::vector<Json> items;
    };

    static void scanForCollections(const Json& dict, int depth, std::vector<RawCollection>& into);
    static ImportEntityType inferEntityType(const RawCollection& collection);
};
