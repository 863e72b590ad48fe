#pragma once

#include <optional>
#include <functional>
#include <type_traits>

#include <QList>
#include <QString>
#include <QStringList>

#include "Platform/LanguageModelSession.h"

// The records the on-device model fills: the guided reply and the arguments of the four
// tools. Each lists its properties once; its schema, its content and its decoding come from
// that list.
template<typename T> struct GuidedProperty {
    QString name;
    QString description;
    GenerationSchema::Kind kind = GenerationSchema::Kind::text;
    bool optional = false;
    // The value as JSON; nothing for an absent optional one.
    std::function<std::optional<OrderedJson>(const T&)> read;
    // Stores a JSON value already checked to hold the kind.
    std::function<void(T&, const OrderedJson&)> write;
};

// A record read from content, or why it could not be read.
template<typename T> struct GuidedDecoding {
    std::optional<T> value;
    std::optional<DomainError> error;
};

namespace Guided {
// The partial form of T, as a generation fills it: the generation it belongs to and T's
// properties, each absent until it arrives (also those T requires). `value` holds the ones
// that arrived; `arrived` tells them apart, in schema order.
template<typename T> struct Partial {
    QUuid id;
    T value {};
    QList<bool> arrived;
};
} // namespace Guided

struct OrvikAssistantOutput {
    QString responseMarkdown;
    QStringList referencedTransactionTags;
    QStringList referencedObjectiveTags;
    static const QString typeName;
    static const QList<GuidedProperty<OrvikAssistantOutput>>& properties();
    using PartiallyGenerated = Guided::Partial<OrvikAssistantOutput>;
    bool operator==(const OrvikAssistantOutput&) const = default;
};

struct SearchTransactionsArguments {
    std::optional<QString> query;
    std::optional<QString> categoryName;
    std::optional<QString> accountName;
    std::optional<QString> type;
    std::optional<bool> includeCashback;
    static const QString typeName;
    static const QList<GuidedProperty<SearchTransactionsArguments>>& properties();
    using PartiallyGenerated = Guided::Partial<SearchTransactionsArguments>;
    bool operator==(const SearchTransactionsArguments&) const = default;
};

struct GetAccountStatusArguments {
    std::optional<QString> accountName;
    static const QString typeName;
    static const QList<GuidedProperty<GetAccountStatusArguments>>& properties();
    using PartiallyGenerated = Guided::Partial<GetAccountStatusArguments>;
    bool operator==(const GetAccountStatusArguments&) const = default;
};

struct GetObjectivesAndBudgetsArguments {
    std::optional<QString> query;
    static const QString typeName;
    static const QList<GuidedProperty<GetObjectivesAndBudgetsArguments>>& properties();
    using PartiallyGenerated = Guided::Partial<GetObjectivesAndBudgetsArguments>;
    bool operator==(const GetObjectivesAndBudgetsArguments&) const = default;
};

struct GetMonthlyBreakdownArguments {
    std::optional<qint64> monthOffset;
    static const QString typeName;
    static const QList<GuidedProperty<GetMonthlyBreakdownArguments>>& properties();
    using PartiallyGenerated = Guided::Partial<GetMonthlyBreakdownArguments>;
    bool operator==(const GetMonthlyBreakdownArguments&) const = default;
};

namespace Guided {

// Domain of the errors of reading content.
QString decodingErrorDomain();
DomainError missingProperty(const QString& name);
DomainError wrongKind(const QString& name, GenerationSchema::Kind kind);
// Whether a JSON value holds the kind.
bool holds(const OrderedJson& value, GenerationSchema::Kind kind);

namespace detail {
inline OrderedJson toJson(const QString& v) { return v.toStdString(); }
inline OrderedJson toJson(const QStringList& v)
{
    OrderedJson out = OrderedJson::array();
    for (const QString& s : v)
        out.push_back(s.toStdString());
    return out;
}
inline OrderedJson toJson(qint64 v) { return v; }
inline OrderedJson toJson(bool v) { return v; }
inline void fromJson(const OrderedJson& j, QString& v) { v = QString::fromStdString(j.get<std::string>()); }
inline void fromJson(const OrderedJson& j, QStringList& v)
{
    v.clear();
    for (const auto& s : j)
        v.append(QString::fromStdString(s.get<std::string>()));
}
inline void fromJson(const OrderedJson& j, qint64& v) { v = j.get<qint64>(); }
inline void fromJson(const OrderedJson& j, bool& v) { v = j.get<bool>(); }
template<typename F> struct IsOptional : std::false_type {};
template<typename F> struct IsOptional<std::optional<F>> : std::true_type {
    using Value = F;
};
} // namespace detail

// A property of T held in `member`: a text, a list of texts, or an optional text, whole
// number or truth value.
template<typename T, typename Field> GuidedProperty<T> property(QString name, Field T::*member, QString description)
{
    GuidedProperty<T> p;
    p.name = std::move(name);
    p.description = std::move(description);
    if constexpr (detail::IsOptional<Field>::value) {
        using Value = typename detail::IsOptional<Field>::Value;
        static_assert(std::is_same_v<Value, QString> || std::is_same_v<Value, qint64> || std::is_same_v<Value, bool>);
        p.optional = true;
        p.kind = std::is_same_v<Value, QString> ? GenerationSchema::Kind::text
            : std::is_same_v<Value, qint64>     ? GenerationSchema::Kind::integer
                                                : GenerationSchema::Kind::boolean;
        p.read = [member](const T& v) -> std::optional<OrderedJson> {
            return v.*member ? std::optional<OrderedJson>(detail::toJson(*(v.*member))) : std::nullopt;
        };
        p.write = [member](T& v, const OrderedJson& j) {
            Value read {};
            detail::fromJson(j, read);
            v.*member = read;
        };
    } else {
        static_assert(std::is_same_v<Field, QString> || std::is_same_v<Field, QStringList>);
        p.kind = std::is_same_v<Field, QString> ? GenerationSchema::Kind::text : GenerationSchema::Kind::textList;
        p.read = [member](const T& v) -> std::optional<OrderedJson> { return detail::toJson(v.*member); };
        p.write = [member](T& v, const OrderedJson& j) { detail::fromJson(j, v.*member); };
    }
    return p;
}

template<typename T> GenerationSchema schema()
{
    GenerationSchema out;
    out.typeName = T::typeName;
    for (const GuidedProperty<T>& p : T::properties())
        out.properties.append({ p.name, p.kind, p.optional, p.description });
    return out;
}

// Required properties always; the others only when present.
template<typename T> GeneratedContent content(const T& value)
{
    GeneratedContent out;
    for (const GuidedProperty<T>& p : T::properties())
        if (auto json = p.read(value))
            out.properties[p.name.toStdString()] = std::move(*json);
    return out;
}

namespace detail {
// Reads the schema's properties of `content` into `value`, in schema order; others are
// ignored, and a null counts as missing. The first missing required property (when not
// `allOptional`) or value of another kind is the error.
template<typename T>
std::optional<DomainError> readProperties(const GeneratedContent& content, T& value, bool allOptional, QList<bool>* arrived)
{
    for (const GuidedProperty<T>& p : T::properties()) {
        const std::string key = p.name.toStdString();
        const auto found = content.properties.is_object() ? content.properties.find(key) : content.properties.end();
        const bool present = found != content.properties.end() && !found->is_null();
        if (arrived)
            arrived->append(present);
        if (!present) {
            if (!p.optional && !allOptional)
                return missingProperty(p.name);
            continue;
        }
        if (!holds(*found, p.kind))
            return wrongKind(p.name, p.kind);
        p.write(value, *found);
    }
    return std::nullopt;
}
} // namespace detail

// The record in `content`, or the first missing required property or value of another kind;
// nothing partly filled.
template<typename T> GuidedDecoding<T> decode(const GeneratedContent& content)
{
    T value {};
    if (auto error = detail::readProperties(content, value, false, nullptr))
        return { std::nullopt, std::move(error) };
    return { std::move(value), std::nullopt };
}

// The partial form in `content`: every property may be absent; a present one of another kind
// is the error. Its id is the content's generation, or a new one.
template<typename T> GuidedDecoding<Partial<T>> decodePartial(const GeneratedContent& content)
{
    Partial<T> partial;
    partial.id = content.generationId.value_or(QUuid::createUuid());
    if (auto error = detail::readProperties(content, partial.value, true, &partial.arrived))
        return { std::nullopt, std::move(error) };
    return { std::move(partial), std::nullopt };
}

} // namespace Guided
