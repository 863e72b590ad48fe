/*
 * Turns hex text into colours and derives shades, luma and contrast from them. A text is trimmed,
 * measured and scanned into a Reading, whose length then decides how the value's bits are cut into
 * components; functions with a fallback of their own test usable() first. The shade functions go
 * through hue, saturation and brightness, all in 0...1, and come back through fromHSB, which
 * clamps what it is given.
 */
#include "UI/HexColor.h"

#include <algorithm>
#include <cmath>

#include <QChar>

#include "Platform/Text.h"

namespace HexColor {

namespace {

bool isAlphanumeric(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// Removes every character that is not a letter, digit or mark from both ends.
QString trimNonAlphanumerics(const QString& text)
{
    // Code points rather than UTF-16 units, so that a surrogate pair is classified and kept or
    // dropped as a whole. The number sign goes here too: " #34C759 " becomes "34C759".
    const QList<uint> points = text.toUcs4();
    qsizetype first = 0;
    qsizetype last = points.size();
    while (first < last && !isAlphanumeric(points[first]))
        ++first;
    while (last > first && !isAlphanumeric(points[last - 1]))
        --last;
    const QList<uint> kept = points.mid(first, last - first);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads an unsigned hexadecimal value from the start of the text, with an optional "0x" prefix;
// an overflowing value saturates.
bool scanHex(const QString& text, quint64& value)
{
    qsizetype i = 0;
    // The prefix is skipped only when a hex digit follows it; "0x" alone is scanned from its "0"
    // and gives the value 0.
    if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X') && hexDigit(text[2]) >= 0)
        i = 2;
    if (i >= text.size() || hexDigit(text[i]) < 0)
        return false;
    quint64 v = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0)
            break;
        // Must run before the shift: a value above this limit has bits in its top four places,
        // which the shift would push out. The flag stays set for the rest of the scan.
        if (v > (std::numeric_limits<quint64>::max() >> 4))
            overflow = true;
        v = (v << 4) | quint64(d);
    }
    value = overflow ? std::numeric_limits<quint64>::max() : v;
    return true;
}

Components componentsOf(const Reading& r)
{
    const quint64 v = r.value;
    switch (r.length) {
    case 3:
        // Times 17 repeats a hex digit, so F becomes 255 and "FA0" gives 255, 170, 0.
        return { int(((v >> 8) & 0xF) * 17), int(((v >> 4) & 0xF) * 17), int((v & 0xF) * 17), 255 };
    case 6:
        return { int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), 255 };
    case 8:
        // Alpha is the leading byte: "80FF0000" is red 255 with alpha 128.
        return { int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), int((v >> 24) & 0xFF) };
    default:
        return { 1, 1, 0, 1 };
    }
}

// Ignores the alpha of an eight-digit text, so shades computed from this colour start out opaque.
QColor opaqueColorOf(const Reading& r)
{
    Components c = componentsOf(r);
    return QColor::fromRgbF(float(c.red / 255.0), float(c.green / 255.0), float(c.blue / 255.0), 1.0f);
}

} // namespace

Reading read(const QString& hex)
{
    Reading r;
    const QString trimmed = trimNonAlphanumerics(hex);
    // Measured before the scan, so a "0x" prefix counts: "0xFFF" has length 5 and is not usable.
    // When the scan fails, the value keeps its initial 0.
    r.length = Text::characterCount(trimmed);
    r.scanned = scanHex(trimmed, r.value);
    return r;
}

Components components(const QString& hex)
{
    return componentsOf(read(hex));
}

QColor fromHex(const QString& hex)
{
    const Components c = components(hex);
    return QColor::fromRgbF(float(c.red / 255.0), float(c.green / 255.0), float(c.blue / 255.0), float(c.alpha / 255.0));
}

QString toHex(const QColor& color)
{
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb).toUpper();
    return color.name(QColor::HexArgb).toUpper();
}

double luminance(const QString& hex)
{
    const Reading r = read(hex);
    if (!r.usable())
        return 0.5;
    const Components c = componentsOf(r);
    return 0.299 * c.red / 255.0 + 0.587 * c.green / 255.0 + 0.114 * c.blue / 255.0;
}

bool isLight(const QString& hex)
{
    const Reading r = read(hex);
    if (!r.usable())
        return false;
    return luminance(hex) > 0.6;
}

HSB hsb(const QColor& color)
{
    const double r = color.redF();
    const double g = color.greenF();
    const double b = color.blueF();
    const double maxC = std::max({ r, g, b });
    const double minC = std::min({ r, g, b });
    const double delta = maxC - minC;
    double h = 0;
    // A smaller spread counts as grey: the hue stays 0 and nothing is divided by a number close to
    // zero.
    if (delta > 0.0001) {
        if (maxC == r)
            h = std::fmod((g - b) / delta, 6.0) / 6.0;
        else if (maxC == g)
            h = ((b - r) / delta + 2.0) / 6.0;
        else
            h = ((r - g) / delta + 4.0) / 6.0;
        // fmod keeps the sign of its dividend, so reds with more blue than green come out
        // negative. Red 1, green 0, blue 0.5 gives -0.083, which wraps to 0.917.
        if (h < 0)
            h += 1.0;
    }
    return { h, maxC > 0 ? delta / maxC : 0.0, maxC };
}

QColor fromHSB(double hue, double saturation, double brightness, double alpha)
{
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double v = std::clamp(brightness, 0.0, 1.0);
    // The hue is a circle: 1.25 and -0.75 both mean 0.25.
    double h = std::fmod(hue, 1.0);
    if (h < 0)
        h += 1.0;
    const double scaled = h * 6.0;
    // The remainder matters when adding 1.0 to a tiny negative hue rounds to exactly 1.0: sector 6
    // then wraps to 0. Hue 0.25 at full saturation and brightness falls in sector 1 with f 0.5,
    // giving red 0.5, green 1, blue 0.
    const int sector = int(std::floor(scaled)) % 6;
    const double f = scaled - std::floor(scaled);
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (sector) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return QColor::fromRgbF(float(r), float(g), float(b), float(std::clamp(alpha, 0.0, 1.0)));
}

QColor adaptiveThemeAccent(const QString& hex, ColorScheme scheme)
{
    const Reading reading = read(hex);
    if (!reading.usable())
        return fromHex(scheme == ColorScheme::light ? QStringLiteral("#3E4C5E") : QStringLiteral("#D1D5DB"));
    const QColor color = opaqueColorOf(reading);
    const HSB c = hsb(color);
    const double h = c.hue, s = c.saturation, v = c.brightness;
    const double lum = 0.299 * color.redF() + 0.587 * color.greenF() + 0.114 * color.blueF();

    if (scheme == ColorScheme::light) {
        // Near-greys come first because their low saturation needs a raised floor of 0.24; under
        // 0.005 the hue means nothing and a fixed 0.6 replaces it.
        if (s < 0.08)
            return fromHSB(s < 0.005 ? 0.6 : h, std::max(s * 3.5, 0.24), 0.38);
        if (lum > 0.6)
            return fromHSB(h, std::min(std::max(s * 1.45, 0.7), 0.95), 0.4);
        // "#34C759" lands here with luma 0.56: saturation 0.74 rises to 0.92 and brightness 0.78
        // falls to 0.50.
        if (lum > 0.4)
            return fromHSB(h, std::min(s * 1.25, 0.95), std::max(v * 0.64, 0.38));
        return fromHSB(h, std::min(s * 1.08, 1.0), std::max(v * 0.88, 0.32));
    }
    if (lum < 0.38 && s < 0.08)
        return fromHSB(s < 0.005 ? 0.6 : h, 0.12, 0.85);
    if (lum < 0.38)
        return fromHSB(h, std::max(s * 0.8, 0.42), 0.86);
    if (v < 0.75)
        return fromHSB(h, s, 0.8);
    // Bright enough already, so the text's own colour is returned with its alpha, unlike the
    // opaque results above.
    return fromHex(hex);
}

QColor contrastText(const QString& hex, ColorScheme scheme)
{
    if (scheme == ColorScheme::light)
        return QColor(Qt::white);
    const double lum = luminance(hex);
    // Luma 0.38 is also the limit below which adaptiveThemeAccent brightens a colour in the dark
    // appearance, so black then suits the brightened accent. Unreadable text has luma 0.5 and gets
    // white.
    return (lum > 0.55 || lum < 0.38) ? QColor(Qt::black) : QColor(Qt::white);
}

QString surfaceThemeHex(const QString& hex)
{
    return read(hex).usable() ? hex : QString::fromLatin1(defaultThemeHex);
}

QColor darker(const QColor& color, double amount)
{
    if (!color.isValid())
        return color;
    const HSB c = hsb(color);
    // Saturation rises as brightness falls: the default amount takes 0.25 from brightness and adds
    // 0.075 to saturation.
    return fromHSB(c.hue, std::min(c.saturation + amount * 0.3, 1.0), std::max(c.brightness - amount, 0.0), color.alphaF());
}

QColor lighter(const QColor& color, double amount)
{
    if (!color.isValid())
        return color;
    const HSB c = hsb(color);
    return fromHSB(c.hue, std::max(c.saturation - amount * 0.5, 0.0), std::min(c.brightness + amount, 1.0), color.alphaF());
}

QColor blend(const QColor& color, const QColor& other, double fraction)
{
    // With either colour invalid there is nothing to mix, and the first is returned unchanged.
    if (!color.isValid() || !other.isValid())
        return color;
    const double f = std::min(std::max(fraction, 0.0), 1.0);
    auto mix = [f](double a, double b) { return float(a * (1 - f) + b * f); };
    return QColor::fromRgbF(mix(color.redF(), other.redF()), mix(color.greenF(), other.greenF()),
        mix(color.blueF(), other.blueF()), mix(color.alphaF(), other.alphaF()));
}

QColor withOpacity(const QColor& color, double opacity)
{
    QColor c = color;
    // Scales the alpha the colour already has: 0.5 applied to a half-transparent colour gives
    // about 0.25.
    c.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return c;
}

} // namespace HexColor
