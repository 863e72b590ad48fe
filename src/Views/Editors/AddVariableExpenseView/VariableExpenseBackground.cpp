/*
 * Computes the colours, gradient geometry and tilt drawn behind and on the forecast form. Apart
 * from the dark flag and the change tracker it keeps no state: each getter works its value out
 * afresh from the editor's theme colour and type and from the device's attitude. A new attitude or
 * appearance therefore only has to reach refresh(), which announces the properties that changed.
 */
#include "Views/Editors/AddVariableExpenseView/VariableExpenseBackground.h"

#include <array>

#include "Platform/AppSettings.h"
#include "Views/Editors/AddVariableExpenseView/AddVariableExpenseViewModel.h"
#include "Views/WalletCards/MotionObserver.h"

namespace {

struct Stop {
    double location;
    bool white;
    double lightOpacity;
    double darkOpacity;
};

// Opacities mirror around the peak at 0.5, except at the ends: the first stop is transparent
// white, the last a faint black.
constexpr std::array<Stop, 7> sheen { {
    { 0.0, true, 0.0, 0.0 },
    { 0.15, true, 0.03, 0.02 },
    { 0.35, true, 0.08, 0.06 },
    { 0.5, true, 0.14, 0.10 },
    { 0.65, true, 0.08, 0.06 },
    { 0.85, true, 0.03, 0.02 },
    { 1.0, false, 0.05, 0.08 },
} };

} // namespace

// The editor's motion observer must exist before this is built, because tilt() dereferences it
// without a check.
VariableExpenseBackground::VariableExpenseBackground(AddVariableExpenseViewModel& editor)
    : QObject(&editor)
    , m_editor(editor)
{
    connect(editor.motionObserver(), &MotionObserver::attitudeChanged, this, &VariableExpenseBackground::refresh);
    // Goes to the editor's refresh, since the setting feeds the editor's own themeHex() as a
    // fallback.
    connect(&editor.settings(), &AppSettings::appThemeColorChanged, &editor, &AddVariableExpenseViewModel::refresh);
    refresh();
}

void VariableExpenseBackground::setDarkAppearance(bool dark)
{
    m_dark = dark;
    refresh();
}

QString VariableExpenseBackground::themeHex() const
{
    return m_editor.themeHex();
}

QColor VariableExpenseBackground::themeColor() const
{
    return HexColor::fromHex(themeHex());
}

QColor VariableExpenseBackground::baseColor() const
{
    return m_dark ? QColor(Qt::black) : themeColor();
}

ColorScheme VariableExpenseBackground::effectiveForegroundScheme() const
{
    // Over the black base the content stays light, however bright the theme colour is.
    if (m_dark)
        return ColorScheme::dark;
    return HexColor::isLight(themeHex()) ? ColorScheme::light : ColorScheme::dark;
}

QString VariableExpenseBackground::effectiveForegroundSchemeName() const
{
    return effectiveForegroundScheme() == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

QColor VariableExpenseBackground::foregroundColor() const
{
    return effectiveForegroundScheme() == ColorScheme::dark ? QColor(Qt::white) : QColor(Qt::black);
}

QColor VariableExpenseBackground::secondaryForegroundColor() const
{
    // The platform's secondary label colour of each scheme.
    return effectiveForegroundScheme() == ColorScheme::dark ? QColor::fromRgbF(0.92f, 0.92f, 0.96f, 0.6f)
                                                            : QColor::fromRgbF(0.24f, 0.24f, 0.26f, 0.6f);
}

double VariableExpenseBackground::tilt() const
{
    return m_editor.motionObserver()->roll() * 1.6;
}

// The band keeps its size, 2.4 wide and 0.6 high, and only slides sideways. A roll of 0.25 gives a
// tilt of 0.4, so it runs from x -0.3 to 2.1; at zero roll its middle sits at the centre.
QPointF VariableExpenseBackground::sheenStart() const
{
    return { tilt() - 0.7, 0.2 };
}

QPointF VariableExpenseBackground::sheenEnd() const
{
    return { tilt() + 1.7, 0.8 };
}

QVariantList VariableExpenseBackground::sheenStops() const
{
    QVariantList out;
    for (const Stop& s : sheen) {
        QColor c = s.white ? QColor(Qt::white) : QColor(Qt::black);
        c.setAlphaF(float(m_dark ? s.darkOpacity : s.lightOpacity));
        out.append(QVariantMap { { QStringLiteral("position"), s.location }, { QStringLiteral("color"), c } });
    }
    return out;
}

QColor VariableExpenseBackground::accentColor() const
{
    return HexColor::fromHex(QString::fromLatin1(m_editor.isIncome() ? AddVariableExpenseViewModel::incomeFallbackHex
                                                                     : AddVariableExpenseViewModel::expenseFallbackHex));
}

double VariableExpenseBackground::tiltX() const
{
    return tilt();
}

// Measured from the resting pitch, so a device held there shifts nothing; 0.1 beyond it gives
// 0.16.
double VariableExpenseBackground::tiltY() const
{
    return (m_editor.motionObserver()->pitch() - MotionObserver::restingPitch) * 1.6;
}

#include "moc_VariableExpenseBackground.cpp"
