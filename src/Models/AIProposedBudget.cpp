#include "Models/AIProposedBudget.h"

using namespace ProposalJson;

AIProposedBudget AIProposedBudget::fromJson(const Json& value)
{
    requireObject(value, "AIProposedBudget");
    AIProposedBudget p;
    p.categoryName = readText(value, "categoryName").value_or(QStringLiteral("General"));
    p.monthlyLimit = readAmount(value, "monthlyLimit").value_or(0.0);
    p.action = readText(value, "action");
    p.previousLimit = readDouble(value, "previousLimit");
    p.icon = readText(value, "icon");
    p.colorHex = readText(value, "colorHex");
    p.reason = readText(value, "reason");
    return p;
}

Json AIProposedBudget::toJson() const
{
    Json json = Json::object();
    json["categoryName"] = utf8(categoryName);
    json["monthlyLimit"] = monthlyLimit;
    putIfPresent(json, "action", action);
    putIfPresent(json, "previousLimit", previousLimit);
    putIfPresent(json, "icon", icon);
    putIfPresent(json, "colorHex", colorHex);
    putIfPresent(json, "reason", reason);
    return json;
}
