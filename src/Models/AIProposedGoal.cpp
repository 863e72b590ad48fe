#include "Models/AIProposedGoal.h"

#include <QHash>

#include <unicode/uchar.h>

#include "Platform/Text.h"

using namespace ProposalJson;

namespace {

const QString defaultIcon = QStringLiteral("🎯");

const QHash<QString, QString>& symbolEmoji()
{
    static const QHash<QString, QString> table = {
        { "iphone", "📱" }, { "ipad", "📱" }, { "applewatch", "⌚️" }, { "laptopcomputer", "💻" },
        { "desktopcomputer", "🖥️" }, { "display", "🖥️" }, { "tv", "📺" }, { "headphones", "🎧" }, { "camera", "📷" },
        { "car", "🚗" }, { "car.fill", "🚗" }, { "airplane", "✈️" }, { "house", "🏠" }, { "house.fill", "🏠" },
        { "building", "🏢" }, { "building.columns", "🏛️" }, { "target", "🎯" }, { "shield", "🛡️" },
        { "shield.lefthalf.filled", "🛡️" }, { "shield.fill", "🛡️" }, { "sparkles", "✨" }, { "cross.case", "🩺" },
        { "cross.case.fill", "🩺" }, { "stethoscope", "🩺" }, { "graduationcap", "🎓" }, { "graduationcap.fill", "🎓" },
        { "book", "📚" }, { "gift", "🎁" }, { "gift.fill", "🎁" }, { "cart", "🛒" }, { "cart.fill", "🛒" },
        { "bag", "🛍️" }, { "bag.fill", "🛍️" }, { "creditcard", "💳" }, { "banknote", "💵" }, { "dollarsign", "💰" },
        { "chart.bar", "📊" }, { "heart", "❤️" }, { "heart.fill", "❤️" }, { "star", "⭐️" }, { "star.fill", "⭐️" },
    };
    return table;
}

} // namespace

AIProposedGoal::AIProposedGoal(QString title_, double targetAmount_, std::optional<double> currentAmount_,
    std::optional<QString> deadline_, std::optional<QString> icon_, std::optional<QString> colorHex_,
    std::optional<QString> reason_, QUuid id_)
    : id(id_)
    , title(std::move(title_))
    , targetAmount(targetAmount_)
    , currentAmount(currentAmount_)
    , deadline(std::move(deadline_))
    , icon(normalizeGoalEmojiIcon(icon_))
    , colorHex(std::move(colorHex_))
    , reason(std::move(reason_))
{
}

QString AIProposedGoal::normalizeGoalEmojiIcon(const std::optional<QString>& icon)
{
    if (!icon)
        return defaultIcon;
    const QString trimmed = Text::trimmed(*icon);
    if (trimmed.isEmpty())
        return defaultIcon;
    for (char32_t scalar : trimmed.toUcs4()) {
        if (u_hasBinaryProperty(UChar32(scalar), UCHAR_EMOJI_PRESENTATION) || scalar > 0x2388)
            return trimmed;
    }
    return symbolEmoji().value(Text::lowercased(trimmed), defaultIcon);
}

AIProposedGoal AIProposedGoal::fromJson(const Json& value)
{
    requireObject(value, "AIProposedGoal");
    AIProposedGoal p;

    if (auto title = readText(value, "title"); title && !isBlank(*title))
        p.title = *title;
    else if (auto synonym = decodeFirstString(value, { "meta", "nombre", "concepto", "objetivo" }))
        p.title = *synonym;
    else
        failCorrupted(QStringLiteral("AIProposedGoal requires a valid non-empty title"));

    if (auto amount = readAmount(value, "targetAmount"))
        p.targetAmount = *amount;
    else
        p.targetAmount = decodeFirstAmount(value, { "montoObjetivo", "monto", "target", "metaAhorro" }).value_or(0.0);
    if (!(p.targetAmount > 0))
        failCorrupted(QStringLiteral("AIProposedGoal requires targetAmount > 0"));

    p.currentAmount = readDouble(value, "currentAmount");
    p.deadline = readDayText(value, "deadline");
    p.icon = normalizeGoalEmojiIcon(readText(value, "icon"));
    p.colorHex = readText(value, "colorHex");
    p.reason = readText(value, "reason");
    return p;
}

Json AIProposedGoal::toJson() const
{
    Json json = Json::object();
    json["title"] = utf8(title);
    json["targetAmount"] = targetAmount;
    putIfPresent(json, "currentAmount", currentAmount);
    putIfPresent(json, "deadline", deadline);
    putIfPresent(json, "icon", icon);
    putIfPresent(json, "colorHex", colorHex);
    putIfPresent(json, "reason", reason);
    return json;
}
