#pragma once

#include <map>
#include <optional>

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

struct DashboardDerivedInput;

// The home screen's coach-mark steps, where their holes go, and what each step says.
enum class DashboardTutorialStep {
    chooseBasis = 0,
    liquidityVsDebts = 1,
    smartAccounts = 2,
    crystalBallProjections = 3,
    keepMonthUpdated = 4,
};

namespace DashboardTutorial {

using Step = DashboardTutorialStep;
// Frames of the marked views, in screen coordinates.
using Frames = std::map<Step, QRectF>;

const QList<Step>& allCases();
std::optional<Step> stepFromRaw(int raw);
// The four steps of the home tutorial (the pending-section step is shown on its own).
QList<Step> defaultSteps();

QString titleKey(Step step);
QString title(Step step);
double cornerRadius(Step step);
double padding(Step step);
bool isCircle(Step step);

// Merges reported frames: a later report of a step replaces the earlier one.
void mergeFrames(Frames& value, const Frames& next);

struct Geometry {
    QSizeF screenSize;
    double safeTop = 0;
    QPointF globalOrigin;
};

// The hole of a step in the overlay's coordinates: the reported frame grown by the step's
// padding and widened by the step's rule, or the step's fallback when nothing usable was reported.
QRectF targetRect(Step step, const Frames& frames, const Geometry& geometry);
// The second hole: the basis switch's, on the projections step only.
std::optional<QRectF> secondaryRect(Step current, const Frames& frames, const Geometry& geometry);
// The dimming shape as an SVG path: the bounds with one or two rounded holes (even-odd fill).
QString holePath(const QRectF& bounds, const QRectF& target, bool circle, double radius,
    std::optional<QRectF> secondary, double secondaryRadius);
bool hasArea(const QRectF& rect);

// One paragraph of a step's message: its lookup key, whether its bold markers are read, and
// whether it is the first (primary) one.
struct Paragraph {
    QString key;
    bool markdown = false;
    bool primary = false;
};
QList<Paragraph> messageParagraphs(Step step);

// A text with "**strong**" markers as runs; markers without a partner stay as characters.
struct Run {
    QString text;
    bool bold = false;
    bool operator==(const Run&) const = default;
};
QList<Run> strongRuns(const QString& text);
// The runs as styled text for QML: every character escaped, bold runs in <b>, line breaks and
// runs of spaces kept.
QString styledText(const QList<Run>& runs);
// A plain text escaped the same way (shown exactly, asterisks included).
QString plainStyledText(const QString& text);

// The card's label for the step, when the step has one ("Paso extra", "Paso 4 de 4 • ...").
std::optional<QString> stepLabelKey(Step current, const QList<Step>& steps);

// The pending-section tutorial's delayed step on the state at that moment: false when the
// entry test (DashboardDerived::shouldTriggerPendingSectionTutorial) now fails or the pending
// block's frame is missing or not larger than 20 x 20 points. Otherwise the caller expands the
// pending section, sets the step to keepMonthUpdated and shows the overlay, in the basis the
// person chose.
bool pendingSectionStarts(const DashboardDerivedInput& in, const Frames& frames);

} // namespace DashboardTutorial
