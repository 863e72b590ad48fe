#pragma once

#include <optional>

#include <QSizeF>
#include <QString>

// Sheet radii, sheet paddings and side insets of landscape layouts, from what is known about
// the display. On the desktop the display is the app window: its size stands in for the
// screen, there is no physical corner radius and no notch inset.
namespace DeviceDisplay {

enum class Idiom { phone, pad, desktop };
enum class Orientation { portrait, landscapeLeft, landscapeRight, other };

struct Traits {
    Idiom idiom = Idiom::desktop;
    std::optional<double> physicalCornerRadius;
    QString hardwareIdentifier;
    QSizeF screen { 375, 812 };
};

struct Insets {
    double leading = 0;
    double trailing = 0;
    double top = 0;
    double bottom = 0;
};

// The traits of a desktop window of the given size (the machine name as model identifier).
Traits desktopTraits(QSizeF windowSize);
QString machineIdentifier();

bool isiPhone11OrSimilar(const Traits& traits);
double standardSheetCornerRadius(const Traits& traits);
double adaptSheetCornerRadius(std::optional<double> requested, const Traits& traits);
double standardSheetTopPadding(const Traits& traits);
double standardSheetHorizontalPadding(const Traits& traits);

// Window safe-area insets as the platform reports them (left and right, not leading/trailing).
struct WindowInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

// Leading, trailing, top and bottom content insets of the landscape layouts.
Insets horizontalContentInsets(const Traits& traits, const Insets& proxy,
    std::optional<WindowInsets> window = std::nullopt, bool rightToLeft = false,
    Orientation orientation = Orientation::portrait);

} // namespace DeviceDisplay
