#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Platform/Json.h"

// One value that fills a placeholder of an alert's template: a text, a whole number, an
// amount in a currency or a span of months and days (written in the language shown).
struct LiquidityAlertArgument {
    enum class Kind { text, number, amount, duration };
    Kind kind = Kind::text;
    QString text;
    qint64 number = 0; // the months of a duration
    double amount = 0;
    QString currencyCode;
    qint64 days = 0; // the days of a duration

    static LiquidityAlertArgument ofText(const QString& text) { return { Kind::text, text, 0, 0, {} }; }
    static LiquidityAlertArgument ofNumber(qint64 number) { return { Kind::number, {}, number, 0, {} }; }
    static LiquidityAlertArgument ofAmount(double amount, const QString& currencyCode) { return { Kind::amount, {}, 0, amount, currencyCode }; }
    static LiquidityAlertArgument ofDuration(qint64 months, qint64 days) { return { Kind::duration, {}, months, 0, {}, days }; }
    bool operator==(const LiquidityAlertArgument&) const = default;
};

// One liquidity-risk alert; identified by its message (a list keys its alerts with `keys`). Its JSON form {"severity", "message"}
// is stored in the "liquidityAlertsData" preference; an alert of the risk rules also stores
// "templateKey" and "arguments" (its raw amounts and spans), so that a screen writes it again
// in the language and money format shown, with the amounts masked while the privacy mode
// hides them. The message itself always holds the real amounts, in the language of the check.
struct LiquidityAlert {
    QString severity; // "high", "medium" or "low" by convention; any text is kept
    QString message;
    QString templateKey {}; // empty for an alert of a model's reply
    QList<LiquidityAlertArgument> arguments {};

    QString id() const { return message; }
};

namespace LiquidityAlerts {

// The Spanish template of a risk rule's alert ("%@" a text, "%d" a whole number, "%%" a
// percent sign); empty for a key no rule uses.
QString templateText(const QString& key);
// An alert of the risk rules: the template of `key` through the text lookup, filled with the
// real amounts.
LiquidityAlert make(const QString& severity, const QString& key, const QList<LiquidityAlertArgument>& arguments);
// The message as a screen shows it: written again from its template in the current language
// and money format, with the amounts masked while the privacy mode hides them; the stored
// message for an alert without a template.
QString displayMessage(const LiquidityAlert& alert);
// One key per position of `alerts`: the alert's message, followed by "#n" from a message's
// n-th occurrence on (n >= 2), so that alerts with the same text stay apart.
QStringList keys(const QList<LiquidityAlert>& alerts);

OrderedJson toJson(const LiquidityAlert& alert);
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
