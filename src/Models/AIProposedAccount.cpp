#include "Models/AIProposedAccount.h"

using namespace ProposalJson;

AIProposedAccount AIProposedAccount::fromJson(const Json& value)
{
    requireObject(value, "AIProposedAccount");
    AIProposedAccount p;
    const auto name = readText(value, "name");
    if (!name || isBlank(*name) || *name == QStringLiteral("Nueva Cuenta"))
        failCorrupted(QStringLiteral("AIProposedAccount requires a valid name"));
    p.name = *name;
    const auto type = readText(value, "type");
    if (!type || isBlank(*type))
        failCorrupted(QStringLiteral("AIProposedAccount requires a valid type"));
    p.type = *type;

    p.initialBalance = readDouble(value, "initialBalance");
    p.creditLimit = readDouble(value, "creditLimit");
    p.statementDay = readInteger(value, "statementDay");
    p.paymentDay = readInteger(value, "paymentDay");
    p.annualInterestRate = readDouble(value, "annualInterestRate");
    p.colorHex = readText(value, "colorHex");
    p.icon = readText(value, "icon");
    p.loanTotalAmount = readDouble(value, "loanTotalAmount");
    p.loanMonths = readInteger(value, "loanMonths");
    p.yieldEnabled = readBool(value, "yieldEnabled");
    p.yieldRate = readDouble(value, "yieldRate");
    p.yieldMaxAmount = readDouble(value, "yieldMaxAmount");
    p.yieldFrequency = readText(value, "yieldFrequency");
    p.rewardUnitType = readText(value, "rewardUnitType");
    p.rewardUnitName = readText(value, "rewardUnitName");
    p.estimatedPointValueInCurrency = readDouble(value, "estimatedPointValueInCurrency");
    p.hasCashbackEnabled = readBool(value, "hasCashbackEnabled");
    p.cashbackPercentage = readDouble(value, "cashbackPercentage");
    p.cashbackDestinationAccountName = readText(value, "cashbackDestinationAccountName");
    p.reason = readText(value, "reason");
    return p;
}

Json AIProposedAccount::toJson() const
{
    Json json = Json::object();
    json["name"] = utf8(name);
    json["type"] = utf8(type);
    putIfPresent(json, "initialBalance", initialBalance);
    putIfPresent(json, "creditLimit", creditLimit);
    putIfPresent(json, "statementDay", statementDay);
    putIfPresent(json, "paymentDay", paymentDay);
    putIfPresent(json, "annualInterestRate", annualInterestRate);
    putIfPresent(json, "colorHex", colorHex);
    putIfPresent(json, "icon", icon);
    putIfPresent(json, "loanTotalAmount", loanTotalAmount);
    putIfPresent(json, "loanMonths", loanMonths);
    putIfPresent(json, "yieldEnabled", yieldEnabled);
    putIfPresent(json, "yieldRate", yieldRate);
    putIfPresent(json, "yieldMaxAmount", yieldMaxAmount);
    putIfPresent(json, "yieldFrequency", yieldFrequency);
    putIfPresent(json, "rewardUnitType", rewardUnitType);
    putIfPresent(json, "rewardUnitName", rewardUnitName);
    putIfPresent(json, "estimatedPointValueInCurrency", estimatedPointValueInCurrency);
    putIfPresent(json, "hasCashbackEnabled", hasCashbackEnabled);
    putIfPresent(json, "cashbackPercentage", cashbackPercentage);
    putIfPresent(json, "cashbackDestinationAccountName", cashbackDestinationAccountName);
    putIfPresent(json, "reason", reason);
    return json;
}
