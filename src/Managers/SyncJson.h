#pragma once

#include <functional>
#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <nlohmann/json.hpp>

#include "Platform/Date.h"

// JSON form shared by the watch snapshot, the backup file and the watch commands:
// upper-case UUID texts, dates as seconds since 2001 (doubles), strict typed reading with
// the key path of the first bad value, and the compact and pretty sorted-key writers.
namespace SyncJson {

using Json = nlohmann::ordered_json;

// How a reader takes dates: JSON numbers (seconds since 2001), or ISO 8601 internet
// date-times ("2024-03-01T10:00:00Z", "2024-03-01T10:00:00+01:00", no fractions).
enum class DateForm { Seconds, Iso8601 };

// A document that cannot be read. `kind` is one of keyNotFound, valueNotFound,
// typeMismatch, dataCorrupted; `path` leads to the offending value ("transactions[2].date").
class DecodeError : public std::runtime_error {
public:
    enum class Kind { KeyNotFound, ValueNotFound, TypeMismatch, DataCorrupted };
    DecodeError(Kind kind, QString path, QString detail);

    Kind kind() const { return m_kind; }
    const QString& path() const { return m_path; }
    const QString& detail() const { return m_detail; }
    // One line for logs and messages: "typeMismatch at accounts[0].statementDay: expected an integer".
    QString message() const;
    static QString kindName(Kind kind);

private:
    Kind m_kind;
    QString m_path;
    QString m_detail;
};

// A value that cannot be written (a NaN or infinite number).
class EncodeError : public std::runtime_error {
public:
    EncodeError(QString path, QString detail);
    const QString& path() const { return m_path; }
    QString message() const;

private:
    QString m_path;
    QString m_detail;
};

// Strict identifier text: 36 characters, hex groups 8-4-4-4-12 joined by hyphens, any case.
std::optional<QUuid> parseStrictUuid(const QString& text);
// Upper-case identifier text.
QString uuidText(const QUuid& uuid);

// ISO 8601 internet date-time to a date; empty for anything else (fractions included).
std::optional<Date> parseIso8601(const QString& text);
// The same form in UTC ("2024-03-01T10:00:00Z"), whole seconds.
QString iso8601Text(Date date);

// Parses bytes as one JSON document; DataCorrupted when they are not JSON.
Json parse(const QByteArray& bytes);

// Compact bytes: no whitespace, keys in the order written. EncodeError on a non-finite number.
QByteArray compact(const Json& document);
// Pretty-printed bytes with the keys of every object in ascending order.
QByteArray prettySorted(const Json& document);
// Throws EncodeError for the first NaN or infinite number in the document.
void requireFinite(const Json& document, const QString& path = {});

// Reads the members of one JSON object, each by its declared type.
class ObjectReader {
public:
    // Fails with TypeMismatch unless `value` is an object.
    ObjectReader(const Json& value, QString path, DateForm dates);

    const QString& path() const { return m_path; }
    DateForm dateForm() const { return m_dates; }
    QString pathOf(const char* key) const;
    bool has(const char* key) const;

    QString string(const char* key) const;
    std::optional<QString> optString(const char* key) const;
    double number(const char* key) const;
    std::optional<double> optNumber(const char* key) const;
    int integer(const char* key) const;
    std::optional<int> optInteger(const char* key) const;
    bool boolean(const char* key) const;
    std::optional<bool> optBoolean(const char* key) const;
    QUuid uuid(const char* key) const;
    std::optional<QUuid> optUuid(const char* key) const;
    Date date(const char* key) const;
    std::optional<Date> optDate(const char* key) const;
    QStringList stringList(const char* key) const;
    std::optional<QStringList> optStringList(const char* key) const;

    // A list of objects, each read by `read` from its own reader.
    template<class T>
    QList<T> objects(const char* key, const std::function<T(const ObjectReader&)>& read) const
    {
        return readObjects<T>(required(key), pathOf(key), read);
    }
    template<class T>
    std::optional<QList<T>> optObjects(const char* key, const std::function<T(const ObjectReader&)>& read) const
    {
        const Json* v = optional(key);
        if (!v)
            return std::nullopt;
        return readObjects<T>(*v, pathOf(key), read);
    }

    // The raw member, or null when missing (for readers of nested shapes).
    const Json* member(const char* key) const;

private:
    const Json& required(const char* key) const;
    const Json* optional(const char* key) const;
    template<class T>
    QList<T> readObjects(const Json& array, const QString& path, const std::function<T(const ObjectReader&)>& read) const
    {
        if (!array.is_array())
            throw DecodeError(DecodeError::Kind::TypeMismatch, path, QStringLiteral("expected an array"));
        QList<T> out;
        out.reserve(qsizetype(array.size()));
        qsizetype i = 0;
        for (const Json& element : array) {
            const QString elementPath = path + QLatin1Char('[') + QString::number(i++) + QLatin1Char(']');
            out.append(read(ObjectReader(element, elementPath, m_dates)));
        }
        return out;
    }

    const Json& m_value;
    QString m_path;
    DateForm m_dates;
};

// Single values, for readers of nested shapes (the watch commands).
QString readString(const Json& value, const QString& path);
double readNumber(const Json& value, const QString& path);
int readInteger(const Json& value, const QString& path);
bool readBoolean(const Json& value, const QString& path);
QUuid readUuid(const Json& value, const QString& path);
Date readDate(const Json& value, const QString& path, DateForm form);

// Builds one JSON object in declaration order; optional members are left out when empty.
class ObjectWriter {
public:
    void set(const char* key, const QString& value);
    void set(const char* key, double value);
    void set(const char* key, int value);
    void set(const char* key, bool value);
    void set(const char* key, const QUuid& value);
    void set(const char* key, Date value);
    void set(const char* key, const QStringList& value);
    void set(const char* key, Json value);
    template<class T>
    void set(const char* key, const std::optional<T>& value)
    {
        if (value)
            set(key, *value);
    }
    // Keeps a plain string literal from binding to the bool overload.
    void set(const char* key, const char* value) = delete;

    Json take() { return std::move(m_object); }

private:
    Json m_object = Json::object();
};

template<class T>
Json arrayOf(const QList<T>& items)
{
    Json array = Json::array();
    for (const T& item : items)
        array.push_back(item.toJson());
    return array;
}

} // namespace SyncJson
