/*
 * Computes wave outlines as point lists and layer placements as plain structs, from sizes, a clock
 * and an intensity passed in on each call. The static functions do the arithmetic, and the
 * invokable ones wrap them, converting points and structs into lists and maps that QML can read.
 * The object holds no state, so calls may come in any order. The looping and clipped bands share
 * one wave formula and must change together to keep the same shape.
 */
#include "Views/Assistant/Effects/RainbowWaveGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainterPath>
#include <QPolygonF>

RainbowWaveGeometry::RainbowWaveGeometry(QObject* parent)
    : QObject(parent)
{
}

QList<QPointF> RainbowWaveGeometry::travelingWave(double w, double h, const Wave& wave, bool inverted)
{
    constexpr double pi = std::numbers::pi;
    const double baseline = h * wave.baselineYRatio;
    const double edge = inverted ? h : 0;
    QList<QPointF> points;
    points.reserve(int(std::max(0.0, w) / 4) + 4);
    points.append({ 0, edge });
    points.append({ 0, baseline });
    for (double x = 0; x <= w; x += 4) {
        // Position as a fraction of the width, so frequency counts waves across the view whatever
        // its size. The floor of 1 avoids dividing by zero when the width is 0.
        const double u = x / std::max(1.0, w);
        // The phase is subtracted here but added in the secondary term, so the two components
        // drift in opposite directions and the shape changes as it moves. Together they stay
        // within 1.4 amplitudes of the baseline when inverted and 1.45 otherwise.
        const double primary = std::sin(((u * wave.frequency) * pi) * 2 - wave.phase);
        const double secondary = inverted
            ? std::cos(((u * wave.frequency) * pi) * 1.5 + wave.phase * 0.8 + wave.harmonicOffset) * 0.4
            : std::cos(((u * wave.frequency) * pi) * 1.4 + wave.phase * 0.75 + wave.harmonicOffset) * 0.45;
        points.append({ x, baseline + wave.amplitude * (primary + secondary) });
    }
    points.append({ w, edge });
    points.append({ 0, edge });
    return points;
}

QList<QPointF> RainbowWaveGeometry::loopingBand(double width, double height, double baseline, double amplitude,
    double wavelength, bool inverted, double step)
{
    // The sine repeats every wavelength and the 1.5 cosine every two thirds of one, so the sum
    // repeats after two wavelengths. The extra length is therefore one full repeat, and a shift of
    // that distance ends on the same picture it began with.
    const double extended = width + 2 * wavelength;
    const double edge = inverted ? height : 0;
    QList<QPointF> points;
    points.append({ 0, edge });
    points.append({ 0, baseline });
    // The loop ends only because x grows, so step must be above 0.
    for (double x = 0; x <= extended; x += step) {
        const double a = x / wavelength * 2 * std::numbers::pi;
        points.append({ x, baseline + amplitude * (std::sin(a) + 0.35 * std::cos(1.5 * a)) });
    }
    points.append({ extended, edge });
    points.append({ 0, edge });
    return points;
}

namespace {

// The shimmer two widths wide; each band two travels wider than the view, its wave centred
// at a fraction of the height with an amplitude of another.
RainbowWaveGeometry::BandLayout bandLayout(double w, double h, double minTravel1, double minTravel2, double baseline1,
    double amplitude1, double baseline2, double amplitude2)
{
    RainbowWaveGeometry::BandLayout l;
    l.valid = true;
    // The minimum keeps the travel from shrinking with narrow views. For the glass minimum of 80,
    // a width of 100 gives 80 and a band 260 wide, while a width of 200 gives 140 and a band 480
    // wide.
    l.travel1 = std::max(minTravel1, 0.7 * w);
    l.travel2 = std::max(minTravel2, 0.55 * w);
    l.shimmerWidth = 2 * w;
    l.band1Width = w + 2 * l.travel1;
    l.band2Width = w + 2 * l.travel2;
    l.baseline1 = baseline1 * h;
    l.amplitude1 = amplitude1 * h;
    l.baseline2 = baseline2 * h;
    l.amplitude2 = amplitude2 * h;
    return l;
}

} // namespace

RainbowWaveGeometry::BandLayout RainbowWaveGeometry::glassLayout(double w, double h, double cornerRadius, bool isCapsule)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(w > 0) || !(h > 0))
        return {};
    BandLayout l = bandLayout(w, h, 80, 70, 0.42, 0.28, 0.58, 0.26);
    // A corner can't take more than half the height: a radius of 30 on a height of 40 becomes 20.
    l.radius = isCapsule ? h / 2 : std::min(cornerRadius, h / 2);
    return l;
}

QList<QPointF> RainbowWaveGeometry::clippedBand(double width, double height, double baseline, double amplitude,
    double wavelength, bool inverted, double step, double offset, double radius)
{
    if (!(width > 0) || !(height > 0) || !(wavelength > 0) || !(step > 0))
        return {};
    // Limiting the radius to half the shorter side keeps the top inset at or above the bottom edge
    // at every x, which the clamp in the sampler relies on.
    const double r = std::clamp(radius, 0.0, std::min(width, height) / 2);
    // How far the rounded corners take in the top and bottom edges at x.
    const auto inset = [r, width](double x) {
        // Horizontal distance into a corner, 0 between the corners. With r at 10 and x at 4 it is
        // 6, so the edge moves in by 10 - sqrt(100 - 36) = 2.
        const double from = x < r ? r - x : x > width - r ? x - (width - r) : 0;
        return r - std::sqrt(std::max(0.0, r * r - from * from));
    };
    QList<QPointF> top;
    QList<QPointF> bottom;
    const auto sample = [&](double x) {
        // Subtracting the offset moves the wave to the right as the offset grows, while the
        // sampled x stays within the view.
        const double a = (x - offset) / wavelength * 2 * std::numbers::pi;
        const double wave = baseline + amplitude * (std::sin(a) + 0.35 * std::cos(1.5 * a));
        const double edgeTop = inset(x);
        const double edgeBottom = height - edgeTop;
        double upper = inverted ? std::max(wave, edgeTop) : edgeTop;
        double lower = inverted ? edgeBottom : std::min(wave, edgeBottom);
        // The wave lies beyond the visible shape at this x, so the band has no thickness here.
        // Both edges collapse onto the nearest visible point: a wave at -5 under a top edge at 0
        // puts both at 0, and the outline doesn't cross itself.
        if (lower < upper)
            upper = lower = std::clamp(wave, edgeTop, edgeBottom);
        top.append({ x, upper });
        bottom.append({ x, lower });
    };
    for (double x = 0; x < width; x += step)
        sample(x);
    // The loop stops short of the width, so this adds the right edge exactly once, even when the
    // width isn't a multiple of the step.
    sample(width);
    QList<QPointF> outline = top;
    // The lower edge is walked right to left, so the outline goes round the band instead of
    // jumping back to the left side.
    for (auto it = bottom.crbegin(); it != bottom.crend(); ++it)
        outline.append(*it);
    outline.append(top.constFirst());
    return outline;
}

RainbowWaveGeometry::BandLayout RainbowWaveGeometry::keyboardLayout(double w, double h)
{
    if (!(w > 0) || !(h > 0))
        return {};
    BandLayout l = bandLayout(w, h, 120, 100, 0.4, 0.22, 0.6, 0.2);
    // A quarter of the height, up to 28: a height of 80 gives 20, and the cap holds from 112 on.
    // The radius stays 0 in this layout.
    l.shadeHeight = std::min(28.0, 0.25 * h);
    return l;
}

float RainbowWaveGeometry::keyboardSpeed(bool isSpeaking, float audioLevel)
{
    // The level matters only while speaking: 0.5 gives 2.25, and silence plays at 1 whatever the
    // level.
    return isSpeaking ? 1.6f + audioLevel * 1.3f : 1.0f;
}

RainbowWaveGeometry::Scene RainbowWaveGeometry::scene(double w, double h, double t, double intensity)
{
    Scene s;
    s.regionHeight = 0.58 * h;
    s.auroraWidth = 1.25 * w;
    s.auroraHeight = 0.52 * h;
    s.auroraCentre = { 0.5 * w, 0.22 * h };
    // A fraction rather than a position in points, unlike the aurora's centre above, so it doesn't
    // depend on the size. It swings between 0.23 and 0.67 across and 0.14 and 0.30 down.
    s.auroraGradientCentre = { 0.45 + 0.22 * std::sin(0.35 * t), 0.22 + 0.08 * std::cos(0.42 * t) };
    s.auroraRotation = 22 * t;
    const double I = intensity;
    // Intensity scales the node sides and, below, the wave amplitudes, but not the aurora or any
    // position. At 0 the nodes have no size and the waves are flat.
    s.nodes = {
        { { w * (0.22 + 0.18 * std::sin(0.65 * t)), h * (0.14 + 0.06 * std::cos(0.55 * t)) }, 220 * I },
        { { w * (0.78 + 0.16 * std::cos(0.58 * t + 1.2)), h * (0.19 + 0.07 * std::sin(0.62 * t + 0.8)) }, 240 * I },
        { { w * (0.50 + 0.20 * std::sin(0.48 * t + 2.4)), h * (0.11 + 0.05 * std::cos(0.50 * t + 1.8)) }, 260 * I },
        { { w * (0.72 + 0.16 * std::sin(0.72 * t + 3.6)), h * (0.28 + 0.07 * std::cos(0.60 * t + 2.6)) }, 200 * I },
        { { w * (0.28 + 0.15 * std::cos(0.54 * t + 4.2)), h * (0.33 + 0.07 * std::sin(0.68 * t + 3.2)) }, 200 * I },
    };
    // Fields follow the order of Wave: phase, amplitude, frequency, baseline ratio, harmonic
    // offset. The second and fourth phases fall with time, so their main crests run against those
    // of the other two.
    s.waves = {
        { 1.35 * t, 24 * I, 1.35, 0.16, 0 },
        { 1.8 - 1.15 * t, 28 * I, 1.55, 0.25, 1.5 },
        { 1.5 * t + 3.2, 30 * I, 1.25, 0.34, 2.7 },
        { 4.5 - 1.2 * t, 32 * I, 1.15, 0.42, 3.8 },
    };
    return s;
}

namespace {

QVariantList rainbowPointList(const QList<QPointF>& points)
{
    QVariantList out;
    out.reserve(points.size());
    for (const QPointF& p : points)
        out.append(p);
    return out;
}

QVariantMap rainbowLayoutMap(const RainbowWaveGeometry::BandLayout& l)
{
    // An empty layout still yields every key, with zeros, so QML has to look at valid before using
    // the numbers.
    return { { QStringLiteral("valid"), l.valid }, { QStringLiteral("radius"), l.radius },
        { QStringLiteral("shimmerWidth"), l.shimmerWidth }, { QStringLiteral("travel1"), l.travel1 },
        { QStringLiteral("travel2"), l.travel2 }, { QStringLiteral("band1Width"), l.band1Width },
        { QStringLiteral("band2Width"), l.band2Width }, { QStringLiteral("baseline1"), l.baseline1 },
        { QStringLiteral("amplitude1"), l.amplitude1 }, { QStringLiteral("baseline2"), l.baseline2 },
        { QStringLiteral("amplitude2"), l.amplitude2 }, { QStringLiteral("shadeHeight"), l.shadeHeight } };
}

} // namespace

QVariantList RainbowWaveGeometry::travelingWavePoints(double width, double height, double phase, double amplitude,
    double frequency, double baselineYRatio, double harmonicOffset) const
{
    // Inversion isn't passed on, so QML gets the band that hangs from the top edge.
    return rainbowPointList(travelingWave(width, height, { phase, amplitude, frequency, baselineYRatio, harmonicOffset }));
}

QVariantList RainbowWaveGeometry::loopingBandPoints(double width, double height, double baseline, double amplitude,
    double wavelength, bool inverted, double step) const
{
    return rainbowPointList(loopingBand(width, height, baseline, amplitude, wavelength, inverted, step));
}

QVariantList RainbowWaveGeometry::clippedBandPoints(double width, double height, double baseline, double amplitude,
    double wavelength, bool inverted, double step, double offset, double radius) const
{
    return rainbowPointList(clippedBand(width, height, baseline, amplitude, wavelength, inverted, step, offset, radius));
}

QVariantList RainbowWaveGeometry::roundedRectPoints(double width, double height, double radius) const
{
    if (!(width > 0) || !(height > 0))
        return {};
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, width, height), radius, radius);
    // Flattens the curved corners into straight segments, giving the same kind of point list as
    // the bands.
    const QPolygonF outline = frame.toFillPolygon();
    return rainbowPointList(QList<QPointF>(outline.begin(), outline.end()));
}

QVariantMap RainbowWaveGeometry::glassLayoutFor(double width, double height, double cornerRadius, bool isCapsule) const
{
    return rainbowLayoutMap(glassLayout(width, height, cornerRadius, isCapsule));
}

QVariantMap RainbowWaveGeometry::keyboardLayoutFor(double width, double height) const
{
    return rainbowLayoutMap(keyboardLayout(width, height));
}

double RainbowWaveGeometry::keyboardSpeedFor(bool isSpeaking, double audioLevel) const
{
    return double(keyboardSpeed(isSpeaking, float(audioLevel)));
}

QVariantMap RainbowWaveGeometry::sceneFor(double width, double height, double t, double intensity) const
{
    const Scene s = scene(width, height, t, intensity);
    QVariantList nodes;
    for (const Node& n : s.nodes)
        nodes.append(QVariantMap { { QStringLiteral("x"), n.centre.x() }, { QStringLiteral("y"), n.centre.y() },
            { QStringLiteral("side"), n.side } });
    QVariantList waves;
    for (const Wave& wave : s.waves)
        waves.append(QVariantMap { { QStringLiteral("phase"), wave.phase }, { QStringLiteral("amplitude"), wave.amplitude },
            { QStringLiteral("frequency"), wave.frequency }, { QStringLiteral("baselineYRatio"), wave.baselineYRatio },
            { QStringLiteral("harmonicOffset"), wave.harmonicOffset } });
    // The aurora changes from a centre to a top-left corner here: a width of 400 gives a centre of
    // 200, an aurora 500 wide and x at -50. Its centerX and centerY are the gradient's fractions,
    // and the nodes keep their centres as x and y.
    return { { QStringLiteral("regionHeight"), s.regionHeight },
        { QStringLiteral("aurora"),
            QVariantMap { { QStringLiteral("x"), s.auroraCentre.x() - s.auroraWidth / 2 },
                { QStringLiteral("y"), s.auroraCentre.y() - s.auroraHeight / 2 }, { QStringLiteral("width"), s.auroraWidth },
                { QStringLiteral("height"), s.auroraHeight }, { QStringLiteral("centerX"), s.auroraGradientCentre.x() },
                { QStringLiteral("centerY"), s.auroraGradientCentre.y() }, { QStringLiteral("rotation"), s.auroraRotation } } },
        { QStringLiteral("nodes"), nodes }, { QStringLiteral("waves"), waves } };
}
