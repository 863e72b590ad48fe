/*
 * Turns XML text into a table in one streaming pass. parse pulls tokens from QXmlStreamReader and
 * passes starts, text and ends to a delegate, which tells records from fields by nesting depth: 1
 * is the root, 2 a record, 3 a field, and deeper content is folded into its field. Once the
 * document has ended without an error, the finished records, which may differ in their fields, are
 * lined up under one sorted set of headers. A failure throws, so no partial table is returned.
 */
#include "Services/Import/Parsing/XMLFileParser.h"

#include <map>
#include <optional>
#include <set>

#include <QHash>
#include <QXmlStreamReader>

#include "Platform/Text.h"

namespace {

using Record = std::map<QString, QString>;

// Builds the records as the reader's events arrive.
class XMLTabularDelegate {
public:
    void startElement(const QString& name, const QXmlStreamAttributes& attributes)
    {
        // Raised before the tests here and lowered last in endElement, so both methods see the
        // same depth for the same element.
        ++m_depth;
        if (m_depth == 1)
            m_root = name;
        // An element inside a field makes that field a structure. Deeper levels need no test, as
        // they are reached only through this one.
        if (m_depth == 4 && m_currentElement)
            m_currentIsStructure = true;
        if (m_depth == 2) {
            if (!m_seenNames.contains(name))
                m_seenNames.append(name);
            const int count = ++m_elementCounts[name];
            // Until a name repeats, every child of the root opens a record; afterwards only that
            // name does. With the children head, tx, tx, foot, the second tx fixes the name and
            // foot is ignored, while head remains a record if it holds values.
            if (!m_repeatingElement || *m_repeatingElement == name) {
                Record record;
                for (const QXmlStreamAttribute& attribute : attributes)
                    record[attribute.qualifiedName().toString()] = attribute.value().toString();
                // Attributes alone are enough for the record to count as having values.
                m_recordHasValue = !record.empty();
                m_currentRecord = std::move(record);
            }
            if (count >= 2 && !m_repeatingElement)
                m_repeatingElement = name;
        } else if (m_depth == 3 && m_currentRecord) {
            m_currentElement = name;
            m_currentText.clear();
            m_currentIsStructure = false;
        }
    }

    void characters(QStringView text)
    {
        // Text can arrive in several pieces, so it is appended. Text of deeper elements joins the
        // same field, and text directly under a record is dropped because no field is open.
        if (m_currentElement)
            m_currentText.append(text);
    }

    void endElement(const QString& name)
    {
        if (m_depth == 3 && m_currentElement) {
            // A child element replaces an attribute or an earlier child of the same name.
            if (m_currentRecord) {
                (*m_currentRecord)[name] = Text::trimmed(m_currentText);
                // One plain field is enough, even an empty one; a structure leaves the flag as it
                // was.
                m_recordHasValue = m_recordHasValue || !m_currentIsStructure;
            }
            m_currentElement.reset();
            m_currentText.clear();
        } else if (m_depth == 2) {
            // A record made only of structures (a statement wrapping its entries deeper
            // down) holds no values of its own.
            if (m_currentRecord && !m_currentRecord->empty() && m_recordHasValue)
                m_records.push_back(std::move(*m_currentRecord));
            // Cleared whether or not it was stored; otherwise the fields of a later, ignored
            // sibling would be collected into it.
            m_currentRecord.reset();
        }
        --m_depth;
    }

    std::vector<Record>& records() { return m_records; }
    // Where records are looked for: the root and the names of its children.
    const QString& root() const { return m_root; }
    const QStringList& childNames() const { return m_seenNames; }

private:
    QString m_root;
    QStringList m_seenNames;
    bool m_currentIsStructure = false;
    bool m_recordHasValue = false;
    std::vector<Record> m_records;
    QHash<QString, int> m_elementCounts;
    // Set once, by the first name seen twice under the root, and not changed afterwards.
    std::optional<QString> m_repeatingElement;
    // Empty between records and inside ignored children; m_currentElement is set only while a
    // record is open.
    std::optional<Record> m_currentRecord;
    std::optional<QString> m_currentElement;
    QString m_currentText;
    int m_depth = 0;
};

// Code-point order: UTF-16 order differs only for characters beyond the basic plane.
bool codePointLess(const QString& a, const QString& b)
{
    // U+1F600 is stored starting with 0xD83D, so UTF-16 order would put it before U+FF01;
    // comparing code points puts it after.
    return a.toUcs4() < b.toUcs4();
}

} // namespace

XMLParserError::XMLParserError(Kind kind, const QString& message)
    : ImportError([&] {
        // The text is built for the base class before m_kind and m_message are initialised, so it
        // must read the constructor's parameters.
        switch (kind) {
        case Kind::parseFailed:
            return QStringLiteral("Error al analizar el XML: ") + message;
        case Kind::invalidData:
            return QStringLiteral("No se pudo leer el contenido del archivo XML.");
        case Kind::noRecordsFound:
            return QStringLiteral("No se encontraron registros en el archivo XML.") + message;
        case Kind::documentTypeNotAllowed:
            break;
        }
        return QStringLiteral("El archivo XML declara un tipo de documento (DTD) o entidades, que no se admiten "
                              "por seguridad.");
    }())
    , m_kind(kind)
    , m_message(message)
{
}

ImportTable XMLFileParser::parse(const QString& text) const
{
    QXmlStreamReader reader(text);
    // Names reach the records as written, prefix included.
    reader.setNamespaceProcessing(false);
    XMLTabularDelegate handler;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // A DTD stands before the root element, so the refusal comes before any record is begun.
        // XML's predefined entities, such as the one for an ampersand, arrive as ordinary
        // characters.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            throw XMLParserError(XMLParserError::Kind::documentTypeNotAllowed);
        case QXmlStreamReader::StartElement:
            handler.startElement(reader.qualifiedName().toString(), reader.attributes());
            break;
        case QXmlStreamReader::Characters:
            handler.characters(reader.text());
            break;
        case QXmlStreamReader::EndElement:
            handler.endElement(reader.qualifiedName().toString());
            break;
        default:
            break;
        }
    }
    // atEnd is also true after a reader error, so this check tells a complete document from a
    // broken one. Records finished before the error are discarded with the handler.
    if (reader.hasError()) {
        const QString message = reader.errorString().isEmpty()
            ? QStringLiteral("Error desconocido")
            : QStringLiteral("%1 (línea %2)").arg(reader.errorString()).arg(reader.lineNumber());
        throw XMLParserError(XMLParserError::Kind::parseFailed, message);
    }
    std::vector<Record>& records = handler.records();
    if (records.empty()) {
        // Begins with a space because XMLParserError appends it to a complete sentence.
        QString where = QStringLiteral(" Se leen como movimientos los elementos con valores directamente bajo la raíz <%1>").arg(handler.root());
        // Lists at most the first five distinct child names, in document order.
        if (!handler.childNames().isEmpty())
            where += QStringLiteral(", y ahí solo hay: <") + handler.childNames().mid(0, 5).join(QStringLiteral(">, <")) + QLatin1Char('>');
        throw XMLParserError(XMLParserError::Kind::noRecordsFound, where + QLatin1Char('.'));
    }

    // Collects the names from all records, so a field present in just one of them still gets a
    // column.
    std::set<QString> names;
    for (const Record& record : records)
        for (const auto& field : record)
            names.insert(field.first);
    ImportTable table;
    table.headers = QStringList(names.begin(), names.end());
    std::stable_sort(table.headers.begin(), table.headers.end(), codePointLess);
    table.rows.reserve(qsizetype(records.size()));
    for (const Record& record : records) {
        QStringList row;
        row.reserve(table.headers.size());
        for (const QString& header : table.headers) {
            // A field the record lacks becomes a null string, which keeps every row as long as the
            // headers and each cell under its own header.
            const auto found = record.find(header);
            row.append(found == record.end() ? QString() : found->second);
        }
        table.rows.append(std::move(row));
    }
    return table;
}
