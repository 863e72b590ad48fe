/*
 * Converts liquidity alerts to and from their stored JSON, and filters the alerts a model proposes
 * against the accounts text. Replies pass through the same strict decode as stored data, so one
 * malformed element discards the whole list before any filtering starts.
 */
#include "Managers/LiquidityAlert.h"

#include <algorithm>

#include "Managers/FinanceAIService.h"
#include "Platform/Text.h"

namespace LiquidityAlerts {

nlohmann::ordered_json toJson(const LiquidityAlert& alert)
{
    return { { "severity", alert.severity.toStdString() }, { "message", alert.message.toStdString() } };
}

QByteArray encode(const QList<LiquidityAlert>& alerts)
{
    auto array = nlohmann::ordered_json::array();
    for (const LiquidityAlert& alert : alerts)
        array.push_back(toJson(alert));
    return QByteArray::fromStdString(array.dump());
}

std::optional<QList<LiquidityAlert>> decode(const QByteArray& json)
{
    // The false argument turns off exceptions: bad input yields a discarded value, which the next
    // test catches.
    const auto parsed = nlohmann::ordered_json::parse(json.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array())
        return std::nullopt;
    QList<LiquidityAlert> out;
    for (const auto& element : parsed) {
        if (!element.is_object())
            return std::nullopt;
        const auto severity = element.find("severity");
        const auto message = element.find("message");
        if (severity == element.end() || message == element.end() || !severity->is_string() || !message->is_string())
            return std::nullopt;
        out.append({ QString::fromStdString(severity->get<std::string>()),
            QString::fromStdString(message->get<std::string>()) });
    }
    return out;
}

QList<LiquidityAlert> alertsFromModelReply(const QString& reply, const QString& accountsText)
{
    const auto decoded = decode(FinanceAIService::extractJSON(reply).toUtf8());
    if (!decoded)
        return {};
    // Both facts come from the accounts text once, before the loop, and decide which claims an
    // alert may make.
    const bool hasCard = accountsText.contains(QStringLiteral("TDC '"));
    const bool mentionsAmount = accountsText.contains(QStringLiteral("35000")) || accountsText.contains(QStringLiteral("35,000"));
    static const QStringList cardWords { QStringLiteral("tdc"), QStringLiteral("tarjeta de credito"),
        QStringLiteral("fecha de corte"), QStringLiteral("corte de tu tarjeta"), QStringLiteral("limite de pago") };
    QList<LiquidityAlert> out;
    for (const LiquidityAlert& alert : *decoded) {
        // Folding lets "Tarjeta de Crédito" match "tarjeta de credito", so entries in cardWords
        // must be lower case and without accents.
        const QString folded = Text::foldingCaseAndDiacritics(alert.message);
        if (folded.contains(QStringLiteral("35,000")) && !mentionsAmount)
            continue;
        if (!hasCard && std::any_of(cardWords.begin(), cardWords.end(), [&](const QString& w) { return folded.contains(w); }))
            continue;
        if (Text::trimmed(alert.message).isEmpty())
            continue;
        out.append(alert);
        // Counted after the filters, so a dropped alert takes no place: if the first of three is
        // dropped, the second and third are kept.
        if (out.size() == 2)
            break;
    }
    return out;
}

} // namespace LiquidityAlerts
