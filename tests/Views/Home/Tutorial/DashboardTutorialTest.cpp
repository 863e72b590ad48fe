/*
 * Checks the dashboard tutorial from the inside out: the free functions that turn a step and the
 * reported frames into hole rectangles, a path string and styled text, then the overlay model that
 * walks a step list, then the QML overlay built on that model. The geometry tests and the
 * navigation test share a 390 by 844 screen with a top inset of 47, so the expected numbers can be
 * worked out by hand. The model tests are sequences: a check relies on the step, step list and
 * showing state left by the calls before it, so moving a line can change what later ones see.
 */
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QSignalSpy>

#include "Support/QmlTesting.h"
#include "Views/Home/Tutorial/DashboardTutorial.h"
#include "Views/Home/Tutorial/DashboardTutorialOverlayModel.h"

using namespace DashboardTutorial;
using S = DashboardTutorialStep;

namespace {

// The 47 is the top inset, and it is contained in the fallback positions: the basis switch's 97 is
// 50 + 47. With the default origin, reported frames are not moved.
Geometry phone(QPointF origin = {})
{
    return { QSizeF(390, 844), 47, origin };
}

// Compares with a tolerance because some expected widths are fractions of the screen width, such
// as 241.8, which binary floating point cannot hold exactly.
void expectRect(const QRectF& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x(), x, 1e-9);
    EXPECT_NEAR(r.y(), y, 1e-9);
    EXPECT_NEAR(r.width(), w, 1e-9);
    EXPECT_NEAR(r.height(), h, 1e-9);
}

} // namespace

TEST(DashboardTutorial, StepsAndConstants)
{
    EXPECT_EQ(allCases().size(), 5);
    EXPECT_EQ(allCases().first(), S::chooseBasis);
    EXPECT_EQ(allCases().last(), S::keepMonthUpdated);
    // Raw values just outside the five steps give an empty result; they are not clamped to the
    // first or last step.
    EXPECT_FALSE(stepFromRaw(5));
    EXPECT_FALSE(stepFromRaw(-1));
    EXPECT_EQ(stepFromRaw(3), S::crystalBallProjections);
    EXPECT_EQ(title(S::liquidityVsDebts), QStringLiteral("Tu baño de realidad financiera"));
    EXPECT_EQ(cornerRadius(S::smartAccounts), 20);
    EXPECT_EQ(padding(S::keepMonthUpdated), 4);

    Frames frames { { S::chooseBasis, QRectF(1, 1, 10, 10) } };
    // A frame reported again replaces the older one and a new step is added, so one entry merged
    // with two leaves two, not three.
    mergeFrames(frames, { { S::chooseBasis, QRectF(2, 2, 20, 20) }, { S::smartAccounts, QRectF(0, 0, 5, 5) } });
    EXPECT_EQ(frames.at(S::chooseBasis), QRectF(2, 2, 20, 20));
    EXPECT_EQ(frames.size(), 2u);
}

TEST(DashboardTutorial, TargetRectangles)
{
    const Frames none;
    // With nothing reported, each step falls back to a rectangle derived from the screen. On a
    // width of 390, 241.8 is 62 percent, 253.5 is 65 percent, and 366 leaves 12 on both sides.
    expectRect(targetRect(S::chooseBasis, none, phone()), 12, 97, 203, 52);
    expectRect(targetRect(S::liquidityVsDebts, none, phone()), 12, 154, 241.8, 226);
    expectRect(targetRect(S::smartAccounts, none, phone()), 248, 167, 142, 295);
    expectRect(targetRect(S::crystalBallProjections, none, phone()), 12, 154, 253.5, 226);
    expectRect(targetRect(S::keepMonthUpdated, none, phone()), 12, 383, 366, 178);

    // Frames of 5 points on a side are not usable; 6 are.
    expectRect(targetRect(S::chooseBasis, { { S::chooseBasis, QRectF(50, 50, 5, 100) } }, phone()), 12, 97, 203, 52);
    // One short side is enough to reject a frame, however long the other is.
    expectRect(targetRect(S::chooseBasis, { { S::chooseBasis, QRectF(50, 50, 100, 5) } }, phone()), 12, 97, 203, 52);
    // The smallest usable frame here shows the padding of 4 on each side: 50 - 4 = 46 and 6 + 8 =
    // 14.
    expectRect(targetRect(S::chooseBasis, { { S::chooseBasis, QRectF(50, 50, 6, 6) } }, phone()), 46, 46, 14, 14);

    // This step grows the frame by 8 upwards and downwards (200 - 8 = 192, 80 + 16 = 96) but keeps
    // a minimum width: a 100 wide frame still gives 241.8, while the 300 wide one below exceeds it
    // and gives 332.
    expectRect(targetRect(S::liquidityVsDebts, { { S::liquidityVsDebts, QRectF(20, 200, 100, 80) } }, phone()), 12, 192, 241.8, 96);
    expectRect(targetRect(S::liquidityVsDebts, { { S::liquidityVsDebts, QRectF(20, 200, 300, 80) } }, phone()), 12, 192, 332, 96);
    // The width is bounded at both ends: a 400 wide frame is held to 358, which is 390 - 32, and a
    // 100 wide one is raised to the fallback's 253.5.
    EXPECT_EQ(targetRect(S::crystalBallProjections, { { S::crystalBallProjections, QRectF(0, 0, 400, 80) } }, phone()).width(), 358);
    EXPECT_EQ(targetRect(S::crystalBallProjections, { { S::crystalBallProjections, QRectF(0, 0, 100, 80) } }, phone()).width(), 253.5);
    // The cards' frame is where they are drawn.
    expectRect(targetRect(S::smartAccounts, { { S::smartAccounts, QRectF(230, 300, 160, 120) } }, phone()), 224, 294, 172, 132);

    // The overlay's origin moves reported frames, not fallbacks.
    const Frames reported { { S::keepMonthUpdated, QRectF(16, 400, 358, 170) } };
    // The origin is subtracted before the padding is added: 400 - 20 - 4 = 376. The fallback on
    // the next line keeps its 383 because it is already in the overlay's own coordinates.
    expectRect(targetRect(S::keepMonthUpdated, reported, phone({ 0, 20 })), 12, 376, 366, 178);
    expectRect(targetRect(S::keepMonthUpdated, none, phone({ 0, 20 })), 12, 383, 366, 178);

    // The second hole: the basis switch's, only on the projections step.
    EXPECT_FALSE(secondaryRect(S::liquidityVsDebts, none, phone()));
    expectRect(*secondaryRect(S::crystalBallProjections, none, phone()), 12, 97, 203, 52);
    // The second hole is looked up under chooseBasis although the current step is the projections
    // one, and gets the same padding of 4 as when it is the main hole.
    expectRect(*secondaryRect(S::crystalBallProjections, { { S::chooseBasis, QRectF(16, 100, 200, 44) } }, phone()), 12, 96, 208, 52);
}

TEST(DashboardTutorial, HoleShapeFillsAllButTheHoles)
{
    const QRectF bounds(0, 0, 390, 844);
    const QRectF hole(12, 154, 241.8, 226);
    const QRectF second(12, 97, 203, 52);
    // Expects tokens separated by spaces, with each command letter followed by its numbers as
    // separate tokens. An unknown command fails the test and stops the loop, which would otherwise
    // never advance.
    auto painterPath = [](const QString& svg) {
        // Rebuild the path from its commands to test which points are covered (even-odd).
        QPainterPath path;
        // Even-odd filling is what makes the holes: a point inside a hole is enclosed by two
        // outlines, the bounds and the hole, and so counts as uncovered. The two holes must not
        // overlap for this, and here they don't: the second ends at 149 and the first starts at
        // 154.
        path.setFillRule(Qt::OddEvenFill);
        const QStringList t = svg.split(u' ', Qt::SkipEmptyParts);
        for (int i = 0; i < t.size();) {
            const QString& c = t[i];
            // An arc is replaced by a straight line to its end point, the sixth and seventh
            // numbers after the letter. That cuts the rounded corners slightly, which is harmless
            // because the points tested lie well away from them.
            if (c == QLatin1String("M")) { path.moveTo(t[i + 1].toDouble(), t[i + 2].toDouble()); i += 3; } else if (c == QLatin1String("L")) { path.lineTo(t[i + 1].toDouble(), t[i + 2].toDouble()); i += 3; } else if (c == QLatin1String("A")) { path.lineTo(t[i + 6].toDouble(), t[i + 7].toDouble()); i += 8; } else if (c == QLatin1String("Z")) { path.closeSubpath(); i += 1; } else { ADD_FAILURE() << c.toStdString(); break; }
        }
        return path;
    };
    const QPainterPath both = painterPath(holePath(bounds, hole, false, 22, second, 24));
    EXPECT_TRUE(both.contains(QPointF(5, 5)));
    EXPECT_FALSE(both.contains(hole.center()));
    EXPECT_FALSE(both.contains(second.center()));
    EXPECT_TRUE(both.contains(QPointF(200, 700)));
    // An empty target leaves everything dimmed.
    const QPainterPath none = painterPath(holePath(bounds, QRectF(10, 10, 0, 50), false, 22, std::nullopt, 24));
    EXPECT_TRUE(none.contains(QPointF(10, 30)));
    // Each closed outline ends in one Z, so the count tells how many shapes were drawn: one for
    // the bounds alone, two with a hole.
    EXPECT_EQ(holePath(bounds, QRectF(), false, 22, std::nullopt, 24).count(u'Z'), 1);
    EXPECT_EQ(holePath(bounds, hole, true, 22, std::nullopt, 24).count(u'Z'), 2);
}

TEST(DashboardTutorial, MessagesAndBoldRuns)
{
    for (Step step : allCases())
        EXPECT_EQ(messageParagraphs(step).size(), step == S::crystalBallProjections ? 3 : 2);
    const auto basis = messageParagraphs(S::chooseBasis);
    EXPECT_TRUE(basis[0].markdown && basis[0].primary);
    EXPECT_FALSE(basis[1].primary);
    EXPECT_FALSE(messageParagraphs(S::liquidityVsDebts)[0].markdown);
    // Both steps have a second paragraph, but it must not be the same text.
    EXPECT_NE(messageParagraphs(S::liquidityVsDebts)[1].key, messageParagraphs(S::crystalBallProjections)[1].key);

    // Splitting at the paired markers gives plain, bold, plain; the markers themselves are dropped
    // and the bullet stays in the first run.
    const auto runs = strongRuns(basis[0].key);
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0], (DashboardTutorial::Run { QStringLiteral("• "), false }));
    EXPECT_EQ(runs[1], (DashboardTutorial::Run { QStringLiteral("Dinero en mano"), true }));
    EXPECT_TRUE(runs[2].text.startsWith(QStringLiteral(": Muestra")));
    EXPECT_FALSE(runs[2].bold);

    struct Case {
        const char* text;
        const char* styled;
    };
    const Case cases[] = {
        { "• **Compromisos**: plan", "• <b>Compromisos</b>: plan" },
        { "• **Compromisos: plan", "• **Compromisos: plan" },           // unpaired stays
        { "a ** b ** c", "a ** b ** c" },                                // spaces inside: no emphasis
        { "**<i>x</i>** & \"y\"", "<b>&lt;i&gt;x&lt;/i&gt;</b> &amp; &quot;y&quot;" }, // markup is escaped
        { "two  spaces\nline", "two &nbsp;spaces<br>line" },
        { "***x***", "***x***" },
    };
    // Goes through both stages, splitting into runs and then styling, so a case fails if either
    // one changes. Of two adjacent spaces the second becomes a non-breaking one, since rich text
    // would collapse them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(styledText(strongRuns(QString::fromUtf8(c.text))), QString::fromUtf8(c.styled));
    }
    // The plain variant escapes markup but leaves the asterisks as they are.
    EXPECT_EQ(plainStyledText(QStringLiteral("**a** <b>")), QStringLiteral("**a** &lt;b&gt;"));
}

TEST(DashboardTutorialOverlayModel, LabelsAndNavigation)
{
    DashboardTutorialOverlayModel model;
    model.setScreenSize({ 390, 844 });
    model.setSafeTop(47);
    model.setShowing(true);
    // The spies are attached after the setup, so they count only what the calls below cause.
    QSignalSpy moves(&model, &DashboardTutorialOverlayModel::stepChangedByUser);
    QSignalSpy ends(&model, &DashboardTutorialOverlayModel::dismissed);

    EXPECT_EQ(model.chipText(), QStringLiteral("Paso 1 de 4"));
    EXPECT_FALSE(model.canGoBack());
    model.previous();
    EXPECT_EQ(moves.count(), 0);
    model.next();
    EXPECT_EQ(model.currentStep(), int(S::liquidityVsDebts));
    ASSERT_EQ(moves.count(), 1);
    // Taking the entry out also empties the spy.
    EXPECT_EQ(moves.takeFirst().at(0).toInt(), int(S::liquidityVsDebts));
    EXPECT_EQ(model.chipText(), QStringLiteral("Paso 2 de 4"));
    model.previous();
    EXPECT_EQ(model.currentStep(), int(S::chooseBasis));
    model.setCurrentStep(int(S::crystalBallProjections));
    EXPECT_EQ(model.chipText(), QStringLiteral("Paso 4 de 4 • Modo Compromisos"));
    EXPECT_TRUE(model.isLastStep());
    EXPECT_TRUE(model.hasSecondary());
    // A tap inside either hole does nothing; outside, it ends the tutorial on the last step.
    EXPECT_FALSE(model.tapAt(model.targetRect().center().x(), model.targetRect().center().y()));
    EXPECT_FALSE(model.tapAt(model.secondaryRect()->center().x(), model.secondaryRect()->center().y()));
    EXPECT_TRUE(model.showing());
    // Drops the moves made so far, so that the zero below speaks for the final tap alone.
    moves.clear();
    // The point is far from both holes, which end at y 380 and 149. On the last step the tap sends
    // dismissed and no step change, and the step stays where it was.
    EXPECT_TRUE(model.tapAt(380, 830));
    EXPECT_FALSE(model.showing());
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(model.currentStep(), int(S::crystalBallProjections));

    // The pending-section tutorial.
    model.setStepList({ S::keepMonthUpdated });
    model.setCurrentStep(int(S::keepMonthUpdated));
    EXPECT_EQ(model.chipText(), QStringLiteral("Paso extra"));
    EXPECT_EQ(model.cardSpacing(), 24);
    EXPECT_EQ(model.cardMargin(), 20);
    EXPECT_FALSE(model.canGoBack());
    EXPECT_TRUE(model.isLastStep());
    // All five steps; a single step that is neither of the two labelled ones.
    model.setStepList(allCases());
    model.setCurrentStep(int(S::crystalBallProjections));
    EXPECT_EQ(model.chipText(), QStringLiteral("Paso 4 de 5 • Modo Compromisos"));
    model.setCurrentStep(int(S::keepMonthUpdated));
    EXPECT_EQ(model.chipText(), QStringLiteral("Paso 5 de 5"));
    model.setStepList({ S::smartAccounts });
    model.setCurrentStep(int(S::smartAccounts));
    EXPECT_EQ(model.chipText(), QStringLiteral("Paso 1 de 1"));
    // A current step outside the list counts as the first; next ends at once.
    model.setCurrentStep(int(S::chooseBasis));
    EXPECT_EQ(model.chipText(), QStringLiteral("Paso 1 de 1"));
    EXPECT_FALSE(model.canGoBack());
    // The tap above hid the overlay, so it has to be shown again before next can end it.
    model.setShowing(true);
    ends.clear();
    model.next();
    EXPECT_FALSE(model.showing());
    EXPECT_EQ(ends.count(), 1);
    // Skip ends the same way and keeps the step.
    model.setStepList(defaultSteps());
    model.setCurrentStep(int(S::liquidityVsDebts));
    model.setShowing(true);
    model.skip();
    EXPECT_FALSE(model.showing());
    EXPECT_EQ(model.currentStep(), int(S::liquidityVsDebts));
    // One from next and one from skip, counted since the spy was last cleared.
    EXPECT_EQ(ends.count(), 2);
}

TEST(DashboardTutorialOverlayModel, ReportedFramesAndMessage)
{
    DashboardTutorialOverlayModel model;
    model.setScreenSize({ 390, 844 });
    model.reportFrame(int(S::chooseBasis), QRectF(16, 100, 200, 44));
    model.reportFrame(int(S::chooseBasis), QRectF(16, 110, 200, 44));
    // The second report for the same step wins: 110 - 4 = 106.
    expectRect(model.targetRect(), 12, 106, 208, 52);
    model.removeFrame(int(S::chooseBasis));
    // Removing the frame brings the fallback back. No safe top was set on this model, so it sits
    // at 50 and not at 97.
    expectRect(model.targetRect(), 12, 50, 203, 52);
    const QVariantList message = model.message();
    ASSERT_EQ(message.size(), 2);
    EXPECT_TRUE(message[0].toMap().value("text").toString().startsWith(QStringLiteral("• <b>Dinero en mano</b>:")));
    EXPECT_TRUE(message[0].toMap().value("primary").toBool());
    // The card goes below a target in the upper half, clear of it by the spacing.
    const QVariantMap placement = model.cardPlacement(200, 0);
    EXPECT_TRUE(placement.value("isBelow").toBool());
    // The fallback target ends at 50 + 52 = 102, so the card starts at 116. The spacing is 14
    // here, against 24 for the pending-section step.
    EXPECT_EQ(placement.value("topY").toDouble(), model.targetRect().bottom() + 14);
}

TEST(DashboardTutorialOverlay, LoadsCleanly)
{
    // Each step gets a newly loaded overlay, and the size given as initial properties must have
    // reached the model.
    for (int step : { 0, 3, 4 }) {
        auto result = testing_support::loadQml(QStringLiteral("Home/DashboardTutorialOverlay.qml"), {},
            { { "width", 390 }, { "height", 844 }, { "safeTop", 47 } });
        EXPECT_QML_LOADS_CLEANLY(result);
        ASSERT_NE(result.object, nullptr);
        auto* model = result.object->property("model").value<DashboardTutorialOverlayModel*>();
        ASSERT_NE(model, nullptr);
        model->setCurrentStep(step);
        EXPECT_EQ(model->screenSize(), QSizeF(390, 844));
    }
}
