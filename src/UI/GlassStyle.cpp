/*
 * Describes glass surfaces as plain values: each modifier copies the style, changes one field and
 * returns the copy, so calls can be chained and the original stays as it was. The drawing
 * opacities are worked out from the fields on demand.
 */
#include "UI/GlassStyle.h"

// An omitted opacity depends on the type, 0.55 for clear and 1.0 for regular; a given one is
// stored unclamped.
AppGlassStyle::AppGlassStyle(StyleType t, std::optional<QColor> tint, bool interactive, std::optional<double> o)
    : type(t)
    , tintColor(std::move(tint))
    , isInteractive(interactive)
    , opacity(o.value_or(t == StyleType::clear ? 0.55 : 1.0))
{
}

AppGlassStyle AppGlassStyle::tint(std::optional<QColor> color) const
{
    AppGlassStyle copy = *this;
    copy.tintColor = std::move(color);
    return copy;
}

AppGlassStyle AppGlassStyle::interactive(bool value) const
{
    AppGlassStyle copy = *this;
    copy.isInteractive = value;
    return copy;
}

AppGlassStyle AppGlassStyle::withOpacity(double value) const
{
    AppGlassStyle copy = *this;
    copy.opacity = value;
    return copy;
}

double AppGlassStyle::materialOpacity() const
{
    // A regular surface always shows the full material; only clear surfaces use the opacity.
    return type == StyleType::clear ? opacity : 1.0;
}

double AppGlassStyle::tintOpacity() const
{
    if (!tintColor)
        return 0;
    return type == StyleType::clear ? 0.08 : 0.12;
}

bool AppGlassStyle::operator==(const AppGlassStyle& other) const
{
    return type == other.type && tintColor == other.tintColor && isInteractive == other.isInteractive
        && opacity == other.opacity;
}

#include "moc_GlassStyle.cpp"
