/*
 * Turns plain records into model schemas and content, and content back into records, from one
 * property list per type. Each entry pairs a name with a pointer to member, and the templates
 * visit that pointer so the field's C++ type picks the JSON kind and whether the property is
 * required. schema and content walk the list directly, while decode first builds the schema and
 * then walks both by the same index. A field left out of properties() is neither described,
 * written nor read, though the defaulted comparison still looks at it.
 */
#pragma once

#include <optional>
#include <variant>

#include <QList>
#include <QString>
#include <QStringList>

#include "Platform/LanguageModelSession.h"

// The records the on-device model fills: the guided reply and the arguments of the four
// tools. Each lists its properties once; its schema, its content and its decoding come from
// that list.
template <typename T> struct GuidedProperty {
    using Member = std::variant<QString T::*, QStringList T::*, std::optional<QString> T::*, std::optional<qint64> T::*,
        std::optional<bool> T::*>;
    QString name;
    // The alternative held decides everything about the property: plain text and text lists are
    // required, the std::optional types are not.
    Member member;
    QString description;
};

// A record read from content, or why it could not be read.
template <typename T> struct GuidedDecoding {
    // decode sets exactly one of the two, so testing `value` is enough to tell success from
    // failure.
    std::optional<T> value;
    std::optional<DomainError> error;
};

// All three fields have required types. For those listed in properties(), a reply without tags
// must still carry an empty array, because decode rejects a missing or null list.
struct OrvikAssistantOutput {
    QString responseMarkdown;
    QStringList referencedTransactionTags;
    QStringList referencedObjectiveTags;
    static const QString typeName;
    static const QList<GuidedProperty<OrvikAssistantOutput>>& properties();
    bool operator==(const OrvikAssistantOutput&) const = default;
};

// Every field is optional, so an empty object decodes to a record with no filter set, and no
// property can fail as missing.
struct SearchTransactionsArguments {
    std::optional<QString> query;
    std::optional<QString> categoryName;
    std::optional<QString> accountName;
    std::optional<QString> type;
    std::optional<bool> includeCashback;
    static const QString typeName;
    static const QList<GuidedProperty<SearchTransactionsArguments>>& properties();
    bool operator==(const SearchTransactionsArguments&) const = default;
};

struct GetAccountStatusArguments {
    std::optional<QString> accountName;
    static const QString typeName;
    static const QList<GuidedProperty<GetAccountStatusArguments>>& properties();
    bool operator==(const GetAccountStatusArguments&) const = default;
};

struct GetObjectivesAndBudgetsArguments {
    std::optional<QString> query;
    static const QString typeName;
    static const QList<GuidedProperty<GetObjectivesAndBudgetsArguments>>& properties();
    bool operator==(const GetObjectivesAndBudgetsArguments&) const = default;
};

// As an example, {"monthOffset": -1} decodes to -1, while a null or absent value leaves the field
// empty; empty and 0 therefore stay distinguishable.
struct GetMonthlyBreakdownArguments {
    std::optional<qint64> monthOffset;
    static const QString typeName;
    static const QList<GuidedProperty<GetMonthlyBreakdownArguments>>& properties();
    bool operator==(const GetMonthlyBreakdownArguments&) const = default;
};

namespace Guided {

// Domain of the errors of reading content.
QString decodingErrorDomain();
DomainError missingProperty(const QString& name);
DomainError wrongKind(const QString& name, GenerationSchema::Kind kind);
// Whether a JSON value holds the kind.
bool holds(const nlohmann::ordered_json& value, GenerationSchema::Kind kind);

// Appends one schema property per list entry, in list order. decode relies on this when it pairs
// the two by index, so an entry must not be skipped or reordered here.
template <typename T> GenerationSchema schema()
{
    GenerationSchema out;
    out.typeName = T::typeName;
    for (const GuidedProperty<T>& p : T::properties()) {
        GenerationSchema::Property property;
        property.name = p.name;
        property.description = p.description;
        std::visit(
            [&property](auto member) {
                using Field = std::remove_reference_t<decltype(std::declval<T>().*member)>;
                if constexpr (std::is_same_v<Field, QString>) {
                    property.kind = GenerationSchema::Kind::text;
                } else if constexpr (std::is_same_v<Field, QStringList>) {
                    property.kind = GenerationSchema::Kind::textList;
                } else if constexpr (std::is_same_v<Field, std::optional<QString>>) {
                    property.kind = GenerationSchema::Kind::text;
                    property.optional = true;
                } else if constexpr (std::is_same_v<Field, std::optional<qint64>>) {
                    property.kind = GenerationSchema::Kind::integer;
                    property.optional = true;
                } else {
                    // Reached only by std::optional<bool>, the last alternative of Member. A new
                    // alternative needs its own branch above, or it would be described as a
                    // boolean.
                    property.kind = GenerationSchema::Kind::boolean;
                    property.optional = true;
                }
            },
            p.member);
        out.properties.append(property);
    }
    return out;
}

namespace detail {
inline nlohmann::ordered_json toJson(const QString& v) { return v.toStdString(); }
inline nlohmann::ordered_json toJson(const QStringList& v)
{
    // Made an array explicitly, because a default JSON value is null: an empty list would
    // otherwise be written as null and read back by decode as missing.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const QString& s : v)
        out.push_back(s.toStdString());
    return out;
}
inline nlohmann::ordered_json toJson(qint64 v) { return v; }
// Separate from the integer overload so that a flag is written as true or false and not as a
// number.
inline nlohmann::ordered_json toJson(bool v) { return v; }
// The get calls in these readers throw when the JSON type does not fit, so decode checks the value
// with holds() before calling them.
inline void fromJson(const nlohmann::ordered_json& j, QString& v) { v = QString::fromStdString(j.get<std::string>()); }
inline void fromJson(const nlohmann::ordered_json& j, QStringList& v)
{
    // Starts from an empty list, so the result holds the JSON elements alone.
    v.clear();
    for (const auto& s : j)
        v.append(QString::fromStdString(s.get<std::string>()));
}
inline void fromJson(const nlohmann::ordered_json& j, qint64& v) { v = j.get<qint64>(); }
inline void fromJson(const nlohmann::ordered_json& j, bool& v) { v = j.get<bool>(); }
} // namespace detail

// Required properties always; the others only when present.
template <typename T> GeneratedContent content(const T& value)
{
    GeneratedContent out;
    for (const GuidedProperty<T>& p : T::properties()) {
        std::visit(
            [&](auto member) {
                const auto& field = value.*member;
                using Field = std::remove_cvref_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, QString> || std::is_same_v<Field, QStringList>)
                    out.properties[p.name.toStdString()] = detail::toJson(field);
                else if (field)
                    out.properties[p.name.toStdString()] = detail::toJson(*field);
            },
            p.member);
    }
    return out;
}

// Reads the schema's properties by name; others are ignored. A missing required property or
// a value of another kind fails with the first such error and gives no record. A null counts
// as missing.
template <typename T> GuidedDecoding<T> decode(const GeneratedContent& content)
{
    // Property i of the schema and entry i of the list describe the same field.
    const GenerationSchema s = schema<T>();
    T value {};
    const auto& props = T::properties();
    for (qsizetype i = 0; i < props.size(); ++i) {
        const GenerationSchema::Property& property = s.properties[i];
        const std::string key = property.name.toStdString();
        // Content whose properties are not a JSON object is treated as having none: a record with
        // required fields fails on the first of them, and one with only optional fields comes back
        // empty.
        const auto found = content.properties.is_object() ? content.properties.find(key) : content.properties.end();
        const bool present = found != content.properties.end() && !found->is_null();
        if (!present) {
            // The loop follows list order, so with several problems the error reported belongs to
            // the earliest listed property.
            if (!property.optional)
                return { std::nullopt, missingProperty(property.name) };
            continue;
        }
        if (!holds(*found, property.kind))
            return { std::nullopt, wrongKind(property.name, property.kind) };
        std::visit(
            [&](auto member) {
                auto& field = value.*member;
                using Field = std::remove_cvref_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, QString> || std::is_same_v<Field, QStringList>) {
                    detail::fromJson(*found, field);
                } else {
                    // The readers take plain types, so the value is read into a bare local first
                    // and only then assigned, which gives the optional its value.
                    typename Field::value_type read {};
                    detail::fromJson(*found, read);
                    field = read;
                }
            },
            props[i].member);
    }
    return { std::move(value), std::nullopt };
}

} // namespace Guided
