/*
 * Holds the appearance state the widget views bind to and signals real changes only: setting the
 * same value again does nothing. Each setter stores the value before it emits, so a handler reads
 * the new state.
 */
#include "CofreloWidget/WidgetViewModel.h"

void WidgetViewModel::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

void WidgetViewModel::setRenderingMode(const QString& mode)
{
    if (m_renderingMode == mode)
        return;
    // Taken before the change to compare afterwards. From "accented" to "vibrant" the derived
    // value stays true and only renderingModeChanged() is emitted.
    const bool before = isAccentedOrLiquidGlass();
    m_renderingMode = mode;
    emit renderingModeChanged();
    if (before != isAccentedOrLiquidGlass())
        emit accentedOrLiquidGlassChanged();
}

void WidgetViewModel::setShowsContainerBackground(bool shows)
{
    if (m_showsContainerBackground == shows)
        return;
    const bool before = isAccentedOrLiquidGlass();
    m_showsContainerBackground = shows;
    emit showsContainerBackgroundChanged();
    if (before != isAccentedOrLiquidGlass())
        emit accentedOrLiquidGlassChanged();
}

bool WidgetViewModel::isAccentedOrLiquidGlass() const
{
    // Any text but exactly "fullColor" counts as accented, the empty one included.
    if (m_renderingMode != QLatin1String("fullColor"))
        return true;
    return !m_showsContainerBackground;
}

void WidgetViewModel::setFamily(const QString& family)
{
    if (m_family == family)
        return;
    m_family = family;
    emit familyChanged();
}

// `opacity` runs from 0 to 1. The colour follows m_dark, so ask again after darkChanged().
QColor WidgetViewModel::primaryColor(double opacity) const
{
    QColor color = m_dark ? QColor(Qt::white) : QColor(Qt::black);
    color.setAlphaF(float(opacity));
    return color;
}

QColor WidgetViewModel::secondaryColor() const
{
    // The platform's secondary label: grey at 60 % in either appearance.
    return m_dark ? QColor::fromRgbF(0.92f, 0.92f, 0.96f, 0.6f) : QColor::fromRgbF(0.24f, 0.24f, 0.26f, 0.6f);
}

#include "moc_WidgetViewModel.cpp"
