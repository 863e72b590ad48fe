#pragma once

#include <QObject>
#include <QRectF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/TooltipPlacement.h"

class QQmlEngine;
class QJSEngine;

// What the coach-mark container and card compute, for QML.
class TutorialTooltipSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double defaultMeasuredHeight READ defaultMeasuredHeight CONSTANT)
public:
    static TutorialTooltipSupport* create(QQmlEngine*, QJSEngine*);

    double defaultMeasuredHeight() const { return TooltipMeasuredHeight::defaultValue; }

    // Safe-area insets as top and bottom; see TooltipPlacementCalculator.
    Q_INVOKABLE TooltipPlacement placement(const QRectF& targetRect, double screenWidth, double screenHeight,
        double safeTop, double safeBottom, double tooltipHeight, double spacing, double screenMargin,
        double bottomBarInset) const;
    Q_INVOKABLE bool acceptsMeasuredHeight(double stored, double reported) const;
    Q_INVOKABLE double reduceMeasuredHeight(double value, double nextValue) const;

    // The card's step badge: a non-empty label as passed; else "Paso %d de %d" with both
    // numbers; else empty (no badge). Absent values are undefined or null.
    Q_INVOKABLE QString badgeText(const QVariant& stepLabel, const QVariant& stepIndex, const QVariant& totalSteps) const;

private:
    TutorialTooltipSupport() = default;
};

// The badge text rule, for C++ callers and tests.
QString tutorialStepBadgeText(const std::optional<QString>& stepLabel, std::optional<int> stepIndex, std::optional<int> totalSteps);
