/*
 * Supplies the model used when there is no back end, the text of an error, and the JSON schema of
 * a record. That model reports itself unavailable and hands out a null session, so callers must
 * check for one before making a request.
 */
#include "Platform/LanguageModelSession.h"

namespace {

class NoBackEnd final : public LanguageModel {
public:
    bool hasBackEnd() const override { return false; }
    Availability availability() const override { return Availability::otherReason; }
    std::unique_ptr<LanguageModelSession> openSession(const LanguageModelTools&, const std::optional<QString>&) override
    {
        return nullptr;
    }
};

} // namespace

QString describe(const LanguageModelError& error)
{
    return std::visit(
        [](const auto& e) {
            // DomainError keeps its text in message, the other alternatives in description; a
            // further alternative needs a description to compile.
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, DomainError>)
                return e.message;
            else
                return e.description;
        },
        error);
}

LanguageModel& LanguageModel::unavailable()
{
    static NoBackEnd model;
    return model;
}

OrderedJson GenerationSchema::jsonSchema() const
{
    OrderedJson props = OrderedJson::object();
    OrderedJson required = OrderedJson::array();
    for (const Property& p : properties) {
        OrderedJson entry = OrderedJson::object();
        switch (p.kind) {
        case Kind::text:
            entry["type"] = "string";
            break;
        case Kind::textList:
            entry["type"] = "array";
            // A braced list of pairs led by strings becomes an object, so items holds an object
            // with the type string, not an array.
            entry["items"] = { { "type", "string" } };
            break;
        case Kind::integer:
            entry["type"] = "integer";
            break;
        case Kind::boolean:
            entry["type"] = "boolean";
            break;
        }
        entry["description"] = p.description.toStdString();
        // Members keep the order of the properties. An optional one is described here like the
        // rest but left out of the required list.
        props[p.name.toStdString()] = std::move(entry);
        if (!p.optional)
            required.push_back(p.name.toStdString());
    }
    return { { "title", typeName.toStdString() }, { "type", "object" }, { "properties", std::move(props) },
        { "required", std::move(required) }, { "additionalProperties", false } };
}
