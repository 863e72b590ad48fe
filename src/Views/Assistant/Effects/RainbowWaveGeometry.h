#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The outlines and placements the rainbow effect views draw: the travelling wave bands of the
// wave background, the looping bands of the glass and keyboard views, and where every layer
// sits for a given size and clock. Pure functions; QML reads them through the singleton.
class RainbowWaveGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RainbowWaveGeometry(QObject* parent = nullptr);

    struct Wave {
        double phase = 0;
        double amplitude = 0;
        double frequency = 1;
        double baselineYRatio = 0.5;
        double harmonicOffset = 0;
    };
    // The closed outline of a band hanging from the top edge down to the wave (or, inverted,
    // rising from the bottom edge), sampled every 4 points from x = 0 while x <= width.
    static QList<QPointF> travelingWave(double width, double height, const Wave& wave, bool inverted = false);
    // A looping band of the glass and keyboard views: two wavelengths wider than the view,
    // sampled every `step` points.
    static QList<QPointF> loopingBand(double width, double height, double baseline, double amplitude, double wavelength,
        bool inverted, double step);

    // Where the glass view's layers sit: nothing (valid false) for an empty size.
    struct BandLayout {
        bool valid = false;
        double radius = 0;
        double shimmerWidth = 0;
        double travel1 = 0;
        double travel2 = 0;
        double band1Width = 0;
        double band2Width = 0;
        double baseline1 = 0;
        double amplitude1 = 0;
        double baseline2 = 0;
        double amplitude2 = 0;
        double shadeHeight = 0;
    };
    static BandLayout glassLayout(double width, double height, double cornerRadius, bool isCapsule);
    // The looping band moved `offset` points across and cut to the w x h rounded rectangle of
    // that radius: what of it shows through the view, sampled every `step` points.
    static QList<QPointF> clippedBand(double width, double height, double baseline, double amplitude, double wavelength,
        bool inverted, double step, double offset, double radius);
    static BandLayout keyboardLayout(double width, double height);
    // Playing speed of the keyboard view's loops; the level is not clamped.
    static float keyboardSpeed(bool isSpeaking, float audioLevel);

    // The wave background at clock t and intensity I for a w x h view.
    struct Node {
        QPointF centre;
        double side = 0;
    };
    struct Scene {
        double regionHeight = 0;
        QPointF auroraCentre;
        QPointF auroraGradientCentre;
        double auroraWidth = 0;
        double auroraHeight = 0;
        double auroraRotation = 0;
        QList<Node> nodes;
        QList<Wave> waves;
    };
    static Scene scene(double width, double height, double t, double intensity);

    Q_INVOKABLE QVariantList travelingWavePoints(double width, double height, double phase, double amplitude, double frequency,
        double baselineYRatio, double harmonicOffset) const;
    Q_INVOKABLE QVariantList loopingBandPoints(double width, double height, double baseline, double amplitude, double wavelength,
        bool inverted, double step) const;
    Q_INVOKABLE QVariantList clippedBandPoints(double width, double height, double baseline, double amplitude, double wavelength,
        bool inverted, double step, double offset, double radius) const;
    // The closed outline of the w x h rounded rectangle.
    Q_INVOKABLE QVariantList roundedRectPoints(double width, double height, double radius) const;
    Q_INVOKABLE QVariantMap glassLayoutFor(double width, double height, double cornerRadius, bool isCapsule) const;
    Q_INVOKABLE QVariantMap keyboardLayoutFor(double width, double height) const;
    Q_INVOKABLE double keyboardSpeedFor(bool isSpeaking, double audioLevel) const;
    // {regionHeight, aurora: {x, y, width, height, centerX, centerY, rotation}, nodes: [{x, y,
    // side}], waves: [{phase, amplitude, frequency, baselineYRatio, harmonicOffset}]}.
    Q_INVOKABLE QVariantMap sceneFor(double width, double height, double t, double intensity) const;
};
