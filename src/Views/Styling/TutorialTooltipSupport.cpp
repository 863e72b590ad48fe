/*
 * Gives QML access to the tooltip placement and height rules, and builds the step badge text. QML
 * values arrive as variants and are turned into optionals first, so that a missing value stays
 * distinct from zero.
 */
#include "Views/Styling/TutorialTooltipSupport.h"

#include <QJSEngine>
#include <QQmlEngine>

#include "Language/LocalizationManager.h"

namespace {

std::optional<int> optionalInt(const QVariant& value)
{
    // Undefined or null from QML means no number, and so does a value that can't be converted.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Fills each "%d" in turn with the next number, in plain decimal digits.
QString fillIntegers(QString format, std::initializer_list<int> numbers)
{
    qsizetype from = 0;
    for (const int number : numbers) {
        const qsizetype at = format.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        format.replace(at, 2, digits);
        // The search goes on after the inserted digits. Numbers go in by position: 2 and 5 turn
        // "Paso %d de %d" into "Paso 2 de 5", so a text must mention the step before the total.
        from = at + digits.size();
    }
    return format;
}

} // namespace

QString tutorialStepBadgeText(const std::optional<QString>& stepLabel, std::optional<int> stepIndex, std::optional<int> totalSteps)
{
    // A label that isn't empty wins over the numbers; an empty one falls through to them.
    if (stepLabel && !stepLabel->isEmpty())
        return *stepLabel;
    // Both numbers are needed, otherwise the badge is empty. The index is shown as given, so
    // callers pass it counted from one.
    if (stepIndex && totalSteps)
        return fillIntegers(loc("Paso %d de %d"), { *stepIndex, *totalSteps });
    return {};
}

TutorialTooltipSupport* TutorialTooltipSupport::create(QQmlEngine*, QJSEngine*)
{
    return new TutorialTooltipSupport();
}

TooltipPlacement TutorialTooltipSupport::placement(const QRectF& targetRect, double screenWidth, double screenHeight,
    double safeTop, double safeBottom, double tooltipHeight, double spacing, double screenMargin, double bottomBarInset) const
{
    // This overload looks at the focused window at the moment of the call, so the same arguments
    // can give another result once focus changes.
    return TooltipPlacementCalculator::calculate(targetRect, QSizeF(screenWidth, screenHeight),
        QMarginsF(0, safeTop, 0, safeBottom), tooltipHeight, spacing, screenMargin, bottomBarInset);
}

bool TutorialTooltipSupport::acceptsMeasuredHeight(double stored, double reported) const
{
    return TooltipMeasuredHeight::accepts(stored, reported);
}

double TutorialTooltipSupport::reduceMeasuredHeight(double value, double nextValue) const
{
    return TooltipMeasuredHeight::reduce(value, nextValue);
}

QString TutorialTooltipSupport::badgeText(const QVariant& stepLabel, const QVariant& stepIndex, const QVariant& totalSteps) const
{
    std::optional<QString> label;
    if (stepLabel.isValid() && !stepLabel.isNull())
        label = stepLabel.toString();
    return tutorialStepBadgeText(label, optionalInt(stepIndex), optionalInt(totalSteps));
}

#include "moc_TutorialTooltipSupport.cpp"
