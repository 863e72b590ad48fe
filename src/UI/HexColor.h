#pragma once

#include <QColor>
#include <QString>

// The appearance a colour is chosen for.
enum class ColorScheme { light, dark };

// Colours stored as hex text ("#34C759", "#FFF", "#80FF0000") and the shades derived from them.
// Every function is pure: the text is read again on each call.
namespace HexColor {

inline constexpr const char* defaultThemeHex = "#34C759";
// The text colour of the light appearance.
inline constexpr const char* primaryTextHex = "#1C1C1E";

// What reading a hex text yields: the scanned value, whether the scan found a leading hex digit,
// and the number of characters (3, 6 or 8 are the valid forms).
struct Reading {
    quint64 value = 0;
    bool scanned = false;
    int length = 0;
    bool validLength() const { return length == 3 || length == 6 || length == 8; }
    bool usable() const { return scanned && validLength(); }
};

struct Components {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;
};

struct HSB {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
};

Reading read(const QString& hex);
// Components of the text: an invalid length gives (1, 1, 0) at alpha 1, practically invisible;
// a valid length that could not be scanned gives black.
Components components(const QString& hex);
QColor fromHex(const QString& hex);
// Upper-case "#RRGGBB" (or "#AARRGGBB" when not opaque) of a colour.
QString toHex(const QColor& color);

// Rec. 601 luma of the colour's components; 0.5 for unreadable text. Alpha never counts.
double luminance(const QString& hex);
bool isLight(const QString& hex);
// The theme colour adapted to stay legible in the appearance.
QColor adaptiveThemeAccent(const QString& hex, ColorScheme scheme);
// Black or white for text on a surface of that colour.
QColor contrastText(const QString& hex, ColorScheme scheme);
// The text itself when readable, else the default theme colour: for surfaces that must never
// turn invisible because of a damaged preference.
QString surfaceThemeHex(const QString& hex);

HSB hsb(const QColor& color);
QColor fromHSB(double hue, double saturation, double brightness, double alpha = 1.0);

QColor darker(const QColor& color, double amount = 0.25);
QColor lighter(const QColor& color, double amount = 0.25);
// Component-wise mix of red, green, blue and alpha; fraction clamped to 0...1.
QColor blend(const QColor& color, const QColor& other, double fraction);
QColor withOpacity(const QColor& color, double opacity);

// The gold gradient ends.
inline constexpr const char* goldStartHex = "#FFD700";
inline constexpr const char* goldEndHex = "#FFA500";
inline constexpr double goldSoftOpacity = 0.18;

} // namespace HexColor
