/*
 * Turns one BudgetListEntry into values ready to draw, computed afresh on each read from m_entry
 * and the family, dark and glass state of the base class. The constructor starts with the
 * placeholder entry, and setEntry replaces it and announces the change. rows() takes its colours
 * from rowColors, while the bar geometry comes separately through barLayoutFor, because it depends
 * on a width that the caller supplies. The static functions hold the rules for geometry,
 * brightness and row count and touch no instance state.
 */
#include "CofreloWidget/BudgetListWidgetViewModel.h"

#include <algorithm>
#include <cmath>

#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "Language/Currency.h"
#include "UI/HexColor.h"

namespace {

// The platform's system red.
const QColor systemRed = QColor::fromRgb(255, 59, 48);

// Works on its own copy of the colour, so passing the shared systemRed leaves that constant
// unchanged.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

BudgetListWidgetViewModel::BudgetListWidgetViewModel(const AppSettings& settings, QObject* parent)
    : WidgetViewModel(settings, parent)
    , m_entry(BudgetListEntry::placeholder())
{
    setFamily(QStringLiteral("systemMedium"));
    // rows() depends on the family for its count and on the dark and glass states for its colours,
    // yet has its own notify signal. Without these forwards a binding to rows would keep the old
    // count and colours.
    connect(this, &WidgetViewModel::familyChanged, this, &BudgetListWidgetViewModel::rowsChanged);
    connect(this, &WidgetViewModel::darkChanged, this, &BudgetListWidgetViewModel::rowsChanged);
    connect(this, &WidgetViewModel::accentedOrLiquidGlassChanged, this, &BudgetListWidgetViewModel::rowsChanged);
}

BudgetListWidgetViewModel::BarLayout BudgetListWidgetViewModel::barLayout(double progress, double width, double height)
{
    // Progress arrives unclamped: 1.4 becomes 1 so the fill never outgrows the bar, and a
    // non-finite value becomes 0.
    const double p = std::isfinite(progress) ? std::min(std::max(progress, 0.0), 1.0) : 0.0;
    BarLayout out;
    // At zero progress the fill is still as wide as the bar is high. At 0.4 on a 300 by 32 bar it
    // is 32 + 268 * 0.4 = 139.2.
    out.fillWidth = height + (width - height) * p;
    out.room = width - out.fillWidth - 8;
    // The second test catches narrow bars. Progress 0.4 leaves 152.8 of room at width 300, so the
    // amounts go beside the fill, but only 92.8 at width 200, so they go inside.
    out.amountsInside = p > 0.42 || out.room < 110;
    return out;
}

bool BudgetListWidgetViewModel::isLightColor(const QString& hex)
{
    const HexColor::Reading reading = HexColor::read(hex);
    if (!reading.validLength())
        return false;
    const HexColor::Components c = HexColor::components(hex);
    const double brightness = (0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue) / 255.0;
    // For example #FFCC00 gives about 0.78 and is light, while #34C759 gives about 0.63 and is
    // not.
    return brightness > 0.65;
}

int BudgetListWidgetViewModel::maxItemsFor(const QString& family)
{
    return family == QLatin1String("systemLarge") ? 4 : 2;
}

BudgetListWidgetViewModel::RowColors BudgetListWidgetViewModel::rowColors(const WidgetBudgetItem& item) const
{
    const bool glass = isAccentedOrLiquidGlass();
    const bool over = item.isOverBudget();
    // An over-budget row is filled red whatever its own colour, so the brightness of that colour
    // must not turn the content dark.
    const bool light = !over && isLightColor(item.colorHex);
    const QColor content = light ? QColor::fromRgbF(0.1f, 0.1f, 0.1f) : QColor(Qt::white);
    RowColors out;
    out.track = primaryColor(glass ? 0.10 : 0.12);
    if (glass) {
        out.fill = over ? withOpacity(systemRed, 0.4) : primaryColor(0.28);
        out.fillOutline = over ? withOpacity(systemRed, 0.7) : primaryColor(0.45);
        out.icon = primaryColor();
        out.insideRemaining = primaryColor();
        out.insideSpent = primaryColor(0.75);
    } else {
        out.fill = over ? systemRed : HexColor::fromHex(item.colorHex);
        out.fillOutline = Qt::transparent;
        out.icon = content;
        out.insideRemaining = content;
        out.insideSpent = withOpacity(content, 0.85);
    }
    out.besideRemaining = item.remaining() < 0 ? systemRed : primaryColor();
    out.besideSpent = secondaryColor();
    return out;
}

void BudgetListWidgetViewModel::setEntry(const BudgetListEntry& entry)
{
    // The entry is stored before the signals go out, so a slot that reads back sees the new data.
    // Both signals are needed because rows does not notify through entryChanged.
    m_entry = entry;
    emit entryChanged();
    emit rowsChanged();
}

QString BudgetListWidgetViewModel::title() const
{
    return widgetLoc(settings(), "Presupuestos");
}

QString BudgetListWidgetViewModel::emptyTitle() const
{
    return widgetLoc(settings(), "Sin presupuestos activos");
}

QString BudgetListWidgetViewModel::emptyMessage() const
{
    return widgetLoc(settings(), "Crea presupuestos en la app para verlos aquí.");
}

QVariantList BudgetListWidgetViewModel::rows() const
{
    QVariantList out;
    if (!m_entry.unavailableText.isEmpty())
        return out;
    // Budgets beyond the family's limit are dropped from the end, so the entry's order decides
    // which ones show.
    const qsizetype shown = std::min<qsizetype>(maxItems(), m_entry.budgets.size());
    for (qsizetype i = 0; i < shown; ++i) {
        const WidgetBudgetItem& item = m_entry.budgets.at(i);
        const RowColors colors = rowColors(item);
        out.append(QVariantMap {
            { QStringLiteral("name"), item.categoryName },
            { QStringLiteral("icon"), item.icon },
            { QStringLiteral("limitText"), widgetLoc(settings(), "Límite: %@", Currency::format(item.monthlyLimit, item.currencyCode)) },
            { QStringLiteral("remainingText"), widgetLoc(settings(), "Disponible: %@", Currency::format(item.remaining(), item.currencyCode)) },
            { QStringLiteral("spentText"), widgetLoc(settings(), "Gastado: %@", Currency::format(item.spent, item.currencyCode)) },
            { QStringLiteral("trackColor"), colors.track },
            { QStringLiteral("fillColor"), colors.fill },
            { QStringLiteral("fillOutlineColor"), colors.fillOutline },
            { QStringLiteral("iconColor"), colors.icon },
            { QStringLiteral("insideRemainingColor"), colors.insideRemaining },
            { QStringLiteral("insideSpentColor"), colors.insideSpent },
            { QStringLiteral("besideRemainingColor"), colors.besideRemaining },
            { QStringLiteral("besideSpentColor"), colors.besideSpent },
        });
    }
    return out;
}

QVariantMap BudgetListWidgetViewModel::barLayoutFor(int row, double width) const
{
    // The row is checked against the entry's budgets, not the shown rows; outside that range the
    // map is empty and has neither key.
    if (row < 0 || row >= m_entry.budgets.size())
        return {};
    const BarLayout layout = barLayout(m_entry.budgets.at(row).progress(), width, barHeight());
    return { { QStringLiteral("fillWidth"), layout.fillWidth }, { QStringLiteral("amountsInside"), layout.amountsInside } };
}

#include "moc_BudgetListWidgetViewModel.cpp"
