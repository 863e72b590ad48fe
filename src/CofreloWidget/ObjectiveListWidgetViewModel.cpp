/*
 * Turns one objective list entry and the widget's family into the texts, colours and measures the
 * view binds to. The family sets how many cards fit, that limit cuts the entry's objectives, and
 * the shown part alone decides the header currency and whether cards carry pills. Apart from the
 * entry nothing is stored: values are worked out on each read from the entry and the inherited
 * appearance state. The view therefore learns of a change only through the notify signals, which
 * setEntry and the constructor's connections must keep complete.
 */
#include "CofreloWidget/ObjectiveListWidgetViewModel.h"

#include <algorithm>

#include <QSet>

#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "Language/Currency.h"
#include "UI/HexColor.h"

namespace {

// The platform's system green.
const QColor systemGreen = QColor::fromRgb(52, 199, 89);

// Replaces the alpha rather than scaling it, so an already translucent colour ends at exactly
// `opacity`. The argument is a copy, which leaves the shared systemGreen opaque.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

// Starts on the placeholder entry, so there are sample cards to draw until setEntry is first
// called.
ObjectiveListWidgetViewModel::ObjectiveListWidgetViewModel(const AppSettings& settings, QObject* parent)
    : WidgetViewModel(settings, parent)
    , m_entry(ObjectiveListEntry::placeholder())
{
    // Set before the connections below, so this first family does not reach cardsChanged through
    // them.
    setFamily(QStringLiteral("systemMedium"));
    // The cards and the header pill notify through cardsChanged alone, yet they are computed from
    // the family and the appearance. Without these three forwards their bindings would keep the
    // old card count and colours.
    connect(this, &WidgetViewModel::familyChanged, this, &ObjectiveListWidgetViewModel::cardsChanged);
    connect(this, &WidgetViewModel::darkChanged, this, &ObjectiveListWidgetViewModel::cardsChanged);
    connect(this, &WidgetViewModel::accentedOrLiquidGlassChanged, this, &ObjectiveListWidgetViewModel::cardsChanged);
}

// Names are matched exactly, case included. Any other name, such as "systemMedium" or an empty
// one, gets a single card.
int ObjectiveListWidgetViewModel::maxItemsFor(const QString& family)
{
    if (family == QLatin1String("systemLarge"))
        return 4;
    if (family == QLatin1String("systemExtraLarge") || family == QLatin1String("systemExtraLargePortrait"))
        return 7;
    return 1;
}

// Derived from the card limit: "systemLarge" fits 4 and is compact, "systemMedium" fits 1 and is
// not. Moving a family's limit to or from 1 thus also switches its measures and its card colours.
bool ObjectiveListWidgetViewModel::isCompactFamily(const QString& family)
{
    return maxItemsFor(family) > 1;
}

std::optional<QString> ObjectiveListWidgetViewModel::sharedCurrency(const QList<WidgetObjectiveItem>& shown)
{
    // Codes are compared as written. "MXN" twice leaves one code and returns it; "MXN" and "USD"
    // leave two and return none. An empty code counts as a code of its own.
    QSet<QString> codes;
    for (const WidgetObjectiveItem& item : shown)
        codes.insert(item.currencyCode);
    if (codes.size() != 1)
        return std::nullopt;
    return *codes.begin();
}

QVariantMap ObjectiveListWidgetViewModel::measuresFor(bool compact, bool extraTall)
{
    // The extra tall sizes apply only to compact cards; without `compact` the flag changes
    // nothing.
    const bool tall = compact && extraTall;
    // The glyph follows the icon at 0.44 of its size: 44 gives 19.36, 31 gives 13.64 and 28 gives
    // 12.32.
    const double iconSize = !compact ? 44 : (tall ? 28 : 31);
    return {
        { QStringLiteral("horizontalPadding"), compact ? 10 : 12 },
        { QStringLiteral("verticalPadding"), !compact ? 9 : (tall ? 7 : 7.5) },
        { QStringLiteral("cornerRadius"), compact ? 13 : 18 },
        { QStringLiteral("rowSpacing"), compact ? 5.5 : 12 },
        { QStringLiteral("topRowSpacing"), compact ? 8 : 10 },
        { QStringLiteral("iconSize"), iconSize },
        { QStringLiteral("glyphSize"), iconSize * 0.44 },
        { QStringLiteral("barHeight"), !compact ? 12 : (tall ? 7.5 : 8.5) },
        { QStringLiteral("titleSize"), compact ? 11.5 : 14.5 },
        { QStringLiteral("pillSize"), compact ? 7.5 : 8.5 },
        { QStringLiteral("deadlineSize"), compact ? 9 : 11 },
        { QStringLiteral("savedSize"), compact ? 11.5 : 14.5 },
        { QStringLiteral("targetSize"), compact ? 8.5 : 10.5 },
        { QStringLiteral("percentSize"), compact ? 9.5 : 11.5 },
        { QStringLiteral("remainingSize"), compact ? 8.5 : 11 },
    };
}

void ObjectiveListWidgetViewModel::setEntry(const ObjectiveListEntry& entry)
{
    // Stored before the signals, so that whoever reads on a signal gets the new entry. Both
    // signals are needed: entryChanged covers the titles and the empty or unavailable state,
    // cardsChanged the cards and the header pill.
    m_entry = entry;
    emit entryChanged();
    emit cardsChanged();
}

QList<WidgetObjectiveItem> ObjectiveListWidgetViewModel::displayedObjectives() const
{
    // An unreadable store shows its text instead of cards, even if the entry carries objectives.
    if (!m_entry.unavailableText.isEmpty())
        return {};
    // Keeps the entry's order; mid stops at the end of the list, so 2 objectives under a limit of
    // 4 give 2.
    return m_entry.objectives.mid(0, maxItems());
}

QString ObjectiveListWidgetViewModel::title() const
{
    return widgetLoc(settings(), "Objetivos");
}

QString ObjectiveListWidgetViewModel::emptyTitle() const
{
    return widgetLoc(settings(), "Sin objetivos financieros");
}

QString ObjectiveListWidgetViewModel::emptyMessage() const
{
    return widgetLoc(settings(), "Crea tus metas de ahorro en la app para ver su seguimiento aquí.");
}

QString ObjectiveListWidgetViewModel::headerCurrency() const
{
    // Looks at the shown objectives only: a one-card widget names that card's currency even when
    // objectives beyond the limit use another.
    return sharedCurrency(displayedObjectives()).value_or(QString());
}

QColor ObjectiveListWidgetViewModel::headerPillTextColor() const
{
    return isAccentedOrLiquidGlass() ? primaryColor() : HexColor::fromHex(m_entry.appThemeColor);
}

QColor ObjectiveListWidgetViewModel::headerPillFillColor() const
{
    // The same tint as the pill's text at low opacity, so the two methods must choose their colour
    // by the same test.
    return isAccentedOrLiquidGlass() ? primaryColor(0.12) : faded(HexColor::fromHex(m_entry.appThemeColor), 0.18);
}

// Builds the map one card is drawn from; the keys are what the view looks up. Colours follow two
// questions: whether the widget is drawn accented or as glass, where the label colours replace the
// theme's and the objective's, and whether the objective is complete.
QVariantMap ObjectiveListWidgetViewModel::cardMap(const WidgetObjectiveItem& item, bool showsPill) const
{
    const bool glass = isAccentedOrLiquidGlass();
    const bool complete = item.isComplete();
    const QColor objective = HexColor::fromHex(item.colorHex);
    const QColor theme = HexColor::fromHex(m_entry.appThemeColor);
    // The dark container carries the dark appearance's label colours.
    const bool onDarkContainer = isCompact() && !glass;
    const QColor primary = onDarkContainer ? QColor(Qt::white) : primaryColor();
    const QColor secondary = onDarkContainer ? QColor::fromRgbF(0.92f, 0.92f, 0.96f, 0.6f) : secondaryColor();
    const QColor containerFill = glass ? primaryColor(0.06) : faded(HexColor::fromHex(QStringLiteral("#101012")), 0.85);
    // Completion wins over the objective's own colour. In the glass case both become translucent
    // and gain a stronger outline; otherwise the outline stays transparent.
    QColor fill = complete ? systemGreen : objective;
    QColor fillOutline = Qt::transparent;
    if (glass) {
        fill = complete ? faded(systemGreen, 0.4) : primaryColor(0.32);
        fillOutline = complete ? faded(systemGreen, 0.7) : primaryColor(0.5);
    }
    return {
        { QStringLiteral("title"), item.title },
        { QStringLiteral("icon"), item.icon },
        { QStringLiteral("currencyCode"), item.currencyCode },
        { QStringLiteral("showsPill"), showsPill },
        { QStringLiteral("deadlineText"),
            item.deadline ? widgetLoc(settings(), "Para el %@", widgetFormatDate(settings(), *item.deadline, nullptr)) : widgetLoc(settings(), "Sin fecha límite") },
        { QStringLiteral("savedText"), Currency::format(item.currentAmount, item.currencyCode) },
        { QStringLiteral("targetText"), widgetLoc(settings(), "de %@", Currency::format(item.targetAmount, item.currencyCode)) },
        { QStringLiteral("percentText"), QString::number(item.percentText()) + QLatin1Char('%') },
        { QStringLiteral("progress"), item.progressPercentage() },
        { QStringLiteral("isComplete"), complete },
        { QStringLiteral("completeText"), widgetLoc(settings(), "¡Completado!") },
        { QStringLiteral("remainingText"), widgetLoc(settings(), "Faltan %@", Currency::format(item.remainingAmount(), item.currencyCode)) },
        { QStringLiteral("containerFillColor"), containerFill },
        { QStringLiteral("containerWashColor"), glass ? QColor(Qt::transparent) : faded(theme, 0.05) },
        { QStringLiteral("containerBorderColor"), glass ? primaryColor(0.18) : faded(theme, 0.16) },
        { QStringLiteral("badgeColor"), glass ? primaryColor(0.18) : faded(objective, 0.2) },
        { QStringLiteral("glyphColor"), glass ? primaryColor() : objective },
        { QStringLiteral("pillTextColor"), glass ? primaryColor() : objective },
        { QStringLiteral("pillFillColor"), glass ? primaryColor(0.12) : faded(objective, 0.18) },
        { QStringLiteral("savedColor"), glass ? primaryColor() : theme },
        { QStringLiteral("trackColor"), faded(primary, glass ? 0.10 : 0.14) },
        { QStringLiteral("fillColor"), fill },
        { QStringLiteral("fillOutlineColor"), fillOutline },
        { QStringLiteral("percentColor"), glass ? primaryColor() : objective },
        { QStringLiteral("completeColor"), systemGreen },
        { QStringLiteral("secondaryColor"), secondary },
        { QStringLiteral("primaryColor"), primary },
    };
}

QVariantList ObjectiveListWidgetViewModel::cards() const
{
    // Taken once, so the cards and the pill decision rest on the same objectives.
    const QList<WidgetObjectiveItem> shown = displayedObjectives();
    // Several currencies: each card shows its own; one currency shows in the header.
    const bool pills = isCompact() && !sharedCurrency(shown);
    QVariantList out;
    for (const WidgetObjectiveItem& item : shown)
        out.append(cardMap(item, pills));
    return out;
}

#include "moc_ObjectiveListWidgetViewModel.cpp"
