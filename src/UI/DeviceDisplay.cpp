/*
 * Works out sheet corner radii, paddings and content insets from a description of the device. The
 * standard corner radius is the central value: it caps some requested radii, selects the paddings
 * and helps decide how much room a notch takes. Nothing is remembered between calls, so a changed
 * window or device needs fresh traits.
 */
#include "UI/DeviceDisplay.h"

#include <algorithm>

#include <sys/utsname.h>

namespace DeviceDisplay {

QString machineIdentifier()
{
    struct utsname info {};
    if (uname(&info) != 0)
        return {};
    return QString::fromLatin1(info.machine);
}

Traits desktopTraits(QSizeF windowSize)
{
    Traits traits;
    traits.idiom = Idiom::desktop;
    traits.hardwareIdentifier = machineIdentifier();
    // An empty size, with either side zero or less, is replaced by 375 x 812, which
    // isiPhone11OrSimilar accepts.
    traits.screen = windowSize.isEmpty() ? QSizeF(375, 812) : windowSize;
    return traits;
}

bool isiPhone11OrSimilar(const Traits& traits)
{
    // Sorting the two sides makes the match independent of rotation.
    const double shorter = std::min(traits.screen.width(), traits.screen.height());
    const double longer = std::max(traits.screen.width(), traits.screen.height());
    const bool screenMatches = (shorter == 375 && longer == 812) || (shorter == 414 && longer == 896);
    if (screenMatches)
        return true;
    const QString& id = traits.hardwareIdentifier;
    return id.startsWith(QLatin1String("iPhone10,")) || id.startsWith(QLatin1String("iPhone11,"))
        || id.startsWith(QLatin1String("iPhone12,"));
}

double standardSheetCornerRadius(const Traits& traits)
{
    if (traits.idiom == Idiom::pad)
        return 24;
    // A known physical radius takes precedence over the screen size; 47, for example, falls in the
    // band up to 48 and gives 46.
    if (traits.physicalCornerRadius) {
        const double r = *traits.physicalCornerRadius;
        if (r < 10)
            return 20;
        if (r <= 42)
            return 38;
        if (r <= 48)
            return 46;
        if (r <= 56)
            return 55;
        return 64;
    }
    if (isiPhone11OrSimilar(traits))
        return 38;
    const double longer = std::max(traits.screen.width(), traits.screen.height());
    if (longer <= 736)
        return 20;
    if (longer <= 896)
        return 38;
    if (longer <= 926)
        return 46;
    return 64;
}

double adaptSheetCornerRadius(std::optional<double> requested, const Traits& traits)
{
    const double standard = standardSheetCornerRadius(traits);
    if (!requested)
        return standard;
    // An unknown radius counts as 100, so it never triggers the cap by itself. With a known 40 on
    // a phone, a request of 50 comes back as 38.
    const double physical = traits.physicalCornerRadius.value_or(100);
    if (isiPhone11OrSimilar(traits) || physical <= 42)
        return std::min(*requested, standard);
    if (traits.idiom == Idiom::pad)
        return std::min(*requested, standard);
    return *requested;
}

double standardSheetTopPadding(const Traits& traits)
{
    // Of the possible standard radii, only 55 and 64 reach 50.
    return standardSheetCornerRadius(traits) >= 50 ? 24 : 16;
}

double standardSheetHorizontalPadding(const Traits& traits)
{
    return standardSheetCornerRadius(traits) >= 50 ? 22 : 16;
}

Insets horizontalContentInsets(const Traits& traits, const Insets& proxy, std::optional<WindowInsets> window,
    bool rightToLeft, Orientation orientation)
{
    double top = proxy.top;
    double bottom = proxy.bottom;
    double windowLeading = 0;
    double windowTrailing = 0;
    if (window) {
        // Window insets name physical sides, so a right-to-left layout swaps them.
        windowLeading = rightToLeft ? window->right : window->left;
        windowTrailing = rightToLeft ? window->left : window->right;
        top = std::max(top, window->top);
        bottom = std::max(bottom, window->bottom);
    }
    double leading = std::max(proxy.leading, windowLeading);
    double trailing = std::max(proxy.trailing, windowTrailing);

    const double standard = standardSheetCornerRadius(traits);
    // A notch is assumed only when neither side already has 20 or more.
    if (traits.idiom == Idiom::phone && (standard >= 38 || traits.physicalCornerRadius) && leading < 20 && trailing < 20) {
        const double notch = standard >= 55 ? 59 : 44;
        if (orientation == Orientation::landscapeRight)
            trailing = notch;
        else
            leading = notch;
    }
    // A leading notch of 44 becomes 58, and a trailing side of 0 becomes 20.
    return {
        leading > 0 ? leading + 14 : 20,
        trailing > 0 ? trailing + 16 : 20,
        std::max(16.0, top),
        std::max(18.0, bottom),
    };
}

} // namespace DeviceDisplay
