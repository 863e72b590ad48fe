/*
 * Turns loosely written JSON into a savings goal and back. Decoding runs in three steps inside
 * read: the field table fills a goal, title and amount are checked, and the icon is normalised
 * last. The long constructor shares only the icon step, so a goal built there can hold an empty
 * title or an amount of 0.
 */
#include "Models/AIProposedGoal.h"

#include <QHash>

#include <unicode/uchar.h>

#include "Platform/Text.h"

using namespace ProposalJson;

namespace {

const QString defaultIcon = QStringLiteral("🎯");

// The keys are all lower case because the lookup lower-cases the name first; a key with a capital
// would never match.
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

// `contribution` is not a parameter, so it starts empty here.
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

// Trims, looks for an emoji, then tries the symbol table. " Car.Fill " is trimmed, holds no emoji,
// is looked up as "car.fill" and gives 🚗. The table's own emoji pass the test below, so
// normalising twice changes nothing.
QString AIProposedGoal::normalizeGoalEmojiIcon(const std::optional<QString>& icon)
{
    if (!icon)
        return defaultIcon;
    const QString trimmed = Text::trimmed(*icon);
    if (trimmed.isEmpty())
        return defaultIcon;
    // Goes by code points because an emoji such as 🚗 takes two UTF-16 units. One hit keeps the
    // whole text. The second test lets in signs such as ✈ (U+2708), which Unicode does not show as
    // emoji by default.
    for (char32_t scalar : trimmed.toUcs4()) {
        if (u_hasBinaryProperty(UChar32(scalar), UCHAR_EMOJI_PRESENTATION) || scalar > 0x2388)
            return trimmed;
    }
    return symbolEmoji().value(Text::lowercased(trimmed), defaultIcon);
}

namespace {
constexpr const char* goalTitleSynonyms[] = { "meta", "nombre", "concepto", "objetivo" };
constexpr const char* goalAmountSynonyms[] = { "montoObjetivo", "monto", "target", "metaAhorro" };
} // namespace

std::span<const SyncJson::LenientField<AIProposedGoal>> AIProposedGoal::lenientFields()
{
    using P = AIProposedGoal;
    namespace lenient = SyncJson::lenient;
    using SyncJson::lenientField;
    // A value under "targetAmount" is taken whatever it says; synonyms only above 0.
    static constexpr SyncJson::LenientField<P> list[] = {
        lenientField<&P::title, &lenient::filledText>("title", goalTitleSynonyms),
        lenientField<&P::targetAmount, &rules::amount, nullptr, &rules::positiveAmount>("targetAmount", goalAmountSynonyms),
        lenientField<&P::currentAmount, &lenient::number>("currentAmount"),
        lenientField<&P::deadline, &rules::dayText>("deadline"),
        lenientField<&P::icon, &lenient::text>("icon"),
        lenientField<&P::colorHex, &lenient::text>("colorHex"),
        lenientField<&P::reason, &lenient::text>("reason"),
        lenientField<&P::contribution, &lenient::number>("contribution"),
    };
    return list;
}

AIProposedGoal AIProposedGoal::fromJson(const Json& value)
{
    return ProposalJson::read<AIProposedGoal>(value);
}

AIProposedGoal AIProposedGoal::read(SyncJson::Reader& in)
{
    AIProposedGoal p = SyncJson::readLenientRecord<AIProposedGoal>(in);
    if (p.title.isEmpty())
        failCorrupted(QStringLiteral("AIProposedGoal requires a valid non-empty title"));
    // Negated so that NaN is refused too; `<= 0` would let it through.
    if (!(p.targetAmount > 0))
        failCorrupted(QStringLiteral("AIProposedGoal requires targetAmount > 0"));
    // The table reads the icon as plain text, so "house" is still a symbol name until this step. A
    // missing icon becomes 🎯.
    p.icon = normalizeGoalEmojiIcon(p.icon);
    return p;
}

Json AIProposedGoal::toJson() const
{
    return SyncJson::writeLenientRecord(*this);
}
