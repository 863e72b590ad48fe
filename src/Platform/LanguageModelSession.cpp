#include "Platform/LanguageModelSession.h"

#include "Platform/TextLookup.h"

namespace {

class UnavailableSession final : public LanguageModelSession {
public:
    bool isAvailable() const override { return false; }
    void respond(const QString&, const QString&, Handler done) override
    {
        done(Reply { {}, {}, unavailableDescription() });
    }
};

} // namespace

nlohmann::ordered_json GenerationSchema::jsonSchema() const
{
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    nlohmann::ordered_json required = nlohmann::ordered_json::array();
    for (const Property& p : properties) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        switch (p.kind) {
        case Kind::text:
            entry["type"] = "string";
            break;
        case Kind::textList:
            entry["type"] = "array";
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
        props[p.name.toStdString()] = std::move(entry);
        if (!p.optional)
            required.push_back(p.name.toStdString());
    }
    return { { "title", typeName.toStdString() }, { "type", "object" }, { "properties", std::move(props) },
        { "required", std::move(required) }, { "additionalProperties", false } };
}

QString LanguageModelSession::errorDomain()
{
    return QStringLiteral("AppleIntelligence");
}

QString LanguageModelSession::unavailableDescription()
{
    return loc("El modelo de lenguaje del dispositivo no está disponible en este equipo.");
}

LanguageModelSession& LanguageModelSession::unavailable()
{
    static UnavailableSession session;
    return session;
}
