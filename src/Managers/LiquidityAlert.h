#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// One liquidity-risk alert; identified by its message. Its JSON form {"severity", "message"}
// is stored in the "liquidityAlertsData" preference.
struct LiquidityAlert {
    QString severity; // "high", "medium" or "low" by convention; any text is kept
    QString message;

    QString id() const { return message; }
};

namespace LiquidityAlerts {

nlohmann::ordered_json toJson(const LiquidityAlert& alert);
QByteArray encode(const QList<LiquidityAlert>& alerts);
// Both members must be strings; extra members are ignored. Nothing for anything else,
// including an array with one bad element.
std::optional<QList<LiquidityAlert>> decode(const QByteArray& json);

// The alerts of a model's reply: the JSON array found in it (inside a "```json" or plain
// fence, else from the first "[" to the last "]"), filtered: amounts of 35,000 the accounts
// text does not hold, card talk without a "TDC '" account, and empty messages are dropped;
// at most two are kept. An unreadable reply gives none.
QList<LiquidityAlert> alertsFromModelReply(const QString& reply, const QString& accountsText);

} // namespace LiquidityAlerts
