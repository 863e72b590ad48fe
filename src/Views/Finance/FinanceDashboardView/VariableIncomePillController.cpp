/*
 * Copies the switch state, label visibility and theme colour from the screen and derives the
 * pill's symbol, text and colours from that copy. Only refresh() writes the copy, on attachment
 * and on the screen's two change signals. toggle() therefore passes the tap to the screen and
 * leaves the local state alone.
 */
#include "Views/Finance/FinanceDashboardView/VariableIncomePillController.h"

#include <QColor>

#include "Managers/LocalizationManager.h"
#include "UI/HexColor.h"
#include "Views/Finance/FinanceDashboardView/DashboardServices.h"
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"

namespace {

// Replaces any alpha the colour had; 0.45 becomes 73 in hex, placed ahead of the red, green and
// blue digits.
QString argb(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color.name(QColor::HexArgb);
}

} // namespace

VariableIncomePillController::VariableIncomePillController(QObject* parent)
    : DashboardSection(parent)
{
}

void VariableIncomePillController::screenAttached(FinanceDashboardViewModel* screen)
{
    if (screen) {
        connect(screen, &FinanceDashboardViewModel::preferencesChanged, this, &VariableIncomePillController::refresh);
        connect(screen, &FinanceDashboardViewModel::stateChanged, this, &VariableIncomePillController::refresh);
    }
    refresh();
}

// Without a screen it falls back to the members' initial values, so a pill that was never attached
// emits nothing. The comparison also spares QML a redraw on unrelated screen changes.
void VariableIncomePillController::refresh()
{
    FinanceDashboardViewModel* s = screen();
    const bool on = s && s->includeVariableIncomeInAccrual();
    const bool label = s && s->showVariableIncomeText();
    const QString theme = s ? s->appThemeColor() : QStringLiteral("#34C759");
    if (on == m_on && label == m_showsLabel && theme == m_themeHex)
        return;
    m_on = on;
    m_showsLabel = label;
    m_themeHex = theme;
    emit lookChanged();
}

void VariableIncomePillController::setDarkTheme(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit lookChanged();
}

QString VariableIncomePillController::symbol() const
{
    return m_on ? QStringLiteral("chart.line.uptrend.xyaxis") : QStringLiteral("chart.line.flattrend.xyaxis");
}

QString VariableIncomePillController::label() const
{
    return m_on ? loc(QStringLiteral("Ingresos variables")) : loc(QStringLiteral("Sin ingresos variables"));
}

QString VariableIncomePillController::contentColor() const
{
    if (m_on)
        return argb(Qt::white, 1);
    return m_dark ? argb(Qt::white, 0.7) : argb(Qt::black, 0.65);
}

// The theme colour shows only while the pill is on; the off fills depend on the surface alone.
QString VariableIncomePillController::fillColor() const
{
    if (m_on)
        return argb(HexColor::fromHex(m_themeHex), 0.45);
    return m_dark ? argb(QColor::fromRgbF(0.22f, 0.22f, 0.22f), 0.4) : argb(Qt::black, 0.05);
}

void VariableIncomePillController::toggle()
{
    // Checked before the haptic, so a tap that cannot act gives no feedback either.
    if (!screen())
        return;
    DashboardServices::shared().lightImpact();
    screen()->toggleVariableIncome();
}

#include "moc_VariableIncomePillController.cpp"
