#include "Models/AIProposedCategory.h"

using namespace ProposalJson;

AIProposedCategory AIProposedCategory::fromJson(const Json& value)
{
    requireObject(value, "AIProposedCategory");
    AIProposedCategory p;
    const auto name = readText(value, "name");
    if (!name || isBlank(*name) || *name == QStringLiteral("Nueva Categoría"))
        failCorrupted(QStringLiteral("AIProposedCategory requires a valid name"));
    p.name = *name;
    p.type = readText(value, "type").value_or(QStringLiteral("Gasto"));
    p.icon = readText(value, "icon");
    p.colorHex = readText(value, "colorHex");
    p.reason = readText(value, "reason");
    return p;
}

Json AIProposedCategory::toJson() const
{
    Json json = Json::object();
    json["name"] = utf8(name);
    json["type"] = utf8(type);
    putIfPresent(json, "icon", icon);
    putIfPresent(json, "colorHex", colorHex);
    putIfPresent(json, "reason", reason);
    return json;
}
