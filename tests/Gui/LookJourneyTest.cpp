/*
 * Drives the GUI through clicks and keys, then checks what ends up on screen: colour contrast,
 * placeholder text, a switch and a menu. The colour helpers feed one another: luminance gives a
 * contrast ratio, and the colours compared come either from item properties or from a pixel of the
 * rendered window. Each test builds its own GuiDriver, finds items by object name and lets the
 * interface settle before it measures. The appearance tests repeat their checks over a small table
 * of cases, with SCOPED_TRACE naming the case that failed.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Gui/DraftDates.h"
#include "Support/GuiDriver.h"
#include "Views/Styling/Styling.h"

using testing_support::GuiDriver;

namespace {

// Luminance on the WCAG scale, from 0 for black to 1 for white. Each sRGB channel is made linear
// before weighting, because stored values are not proportional to light: a mid grey of 0.5 becomes
// about 0.214. The weights add up to 1, so that grey's luminance is also about 0.214. Alpha is
// ignored, so a translucent colour has to go through composite() first.
double relativeLuminance(const QColor& colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The order of the arguments does not matter, since the lighter colour always goes on top. The
// result runs from 1 for equal colours to 21 for black and white: (1 + 0.05) / (0 + 0.05). The
// 0.05 also keeps the divisor above zero.
double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `over` painted with its alpha on the opaque `under`.
QColor composite(const QColor& over, const QColor& under)
{
    // Plain linear blend per channel: red 1.0 at alpha 0.25 over red 0.2 gives 0.25 + 0.15 = 0.4.
    // The result is opaque, and any alpha in `under` is not taken into account.
    const double a = over.alphaF();
    return QColor::fromRgbF(over.redF() * a + under.redF() * (1 - a), over.greenF() * a + under.greenF() * (1 - a),
        over.blueF() * a + under.blueF() * (1 - a));
}

// Reads the property by name at run time. A name the item lacks gives an invalid QColor, which the
// contrast functions treat as black instead of failing.
QColor colourOf(const QQuickItem* item, const char* property = "color")
{
    return item->property(property).value<QColor>();
}

// Opens the objective editor the way a person does: the objectives tab, then its "+" button.
QQuickItem* openObjectiveEditor(GuiDriver& gui)
{
    gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
    QQuickItem* add = gui.waitForItem(QStringLiteral("addObjectiveButton"));
    if (!add)
        return nullptr;
    gui.click(add);
    // May be null, so callers assert on the result before using it.
    QQuickItem* editor = gui.waitForItem(QStringLiteral("addObjectiveView"));
    GuiDriver::settle();
    return editor;
}

// The window's pixel at a point of `item` (item coordinates).
QColor pixelOf(GuiDriver& gui, const QQuickItem* item, QPointF at)
{
    const QImage shot = gui.window()->grabWindow();
    // The grabbed image is in device pixels while scene coordinates are logical, hence the
    // scaling: scene point (10, 4) at a ratio of 2 is pixel (20, 8).
    const QPointF p = item->mapToScene(at) * gui.window()->devicePixelRatio();
    return shot.pixelColor(p.toPoint());
}

} // namespace

// The editor's reminder chip says on or off at rest: on is filled with the accent and its
// words and bell read on that fill; off is the plain glass. In a 320-point window the words
// give way to the bell alone, which still differs between the two states.
TEST(LookJourney, ReminderChipReadsOnAndOffAtRest)
{
    struct Case {
        int width;
        bool dark;
    };
    for (const Case& c : { Case { 390, false }, Case { 390, true }, Case { 320, false }, Case { 320, true } }) {
        SCOPED_TRACE(std::to_string(c.width) + (c.dark ? " dark" : " light"));
        GuiDriver::Options options;
        options.windowSize = QSize(c.width, 844);
        // A new driver for each case, because the window size is passed in at construction. The
        // appearance and the account are in place before open().
        GuiDriver gui(options);
        gui.styling().setDarkAppearance(c.dark);
        gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
        gui.open();
        gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
        QQuickItem* chip = gui.waitForItem(QStringLiteral("reminderChip"));
        ASSERT_NE(chip, nullptr);
        // Dated today the purchase is done and its chip is off for good.
        ASSERT_NO_FATAL_FAILURE(testing_support::dateTheDraftTomorrow(gui));
        auto* label = chip->findChild<QQuickItem*>(QStringLiteral("reminderChipLabel"));
        auto* icon = chip->findChild<QQuickItem*>(QStringLiteral("reminderChipIcon"));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(icon, nullptr);
        // The fill is read from rendered pixels, so a chip still changing would give an in-between
        // colour.
        GuiDriver::settle(600);

        // Sampled inside the capsule, clear of its bell and words.
        const QPointF inside(chip->height() / 2, 4);
        struct State {
            bool on = false;
            QColor fill;
            QString symbol;
            bool worded = false;
        };
        QList<State> states;
        // Each pass records the chip first and clicks it afterwards: states[0] is the chip as
        // found, states[1] the chip after one click. The test therefore does not depend on which
        // state comes first.
        for (int tap = 0; tap < 2; ++tap) {
            State s;
            s.on = chip->property("active").toBool();
            s.fill = pixelOf(gui, chip, inside);
            s.symbol = icon->property("icon").toString();
            s.worded = label->isVisible();
            states.append(s);
            if (s.on) {
                gui.screenshot(QStringLiteral("look-reminder-on-%1%2").arg(c.width).arg(c.dark ? "-dark" : ""));
                // The bell needs 3:1 as a graphic, the words 4.5:1 as text, following the WCAG
                // minimums.
                EXPECT_GE(contrastRatio(colourOf(icon), s.fill), 3.0)
                    << colourOf(icon).name().toStdString() << " on " << s.fill.name().toStdString();
                if (s.worded) {
                    EXPECT_GE(contrastRatio(colourOf(label), s.fill), 4.5)
                        << colourOf(label).name().toStdString() << " on " << s.fill.name().toStdString();
                }
            }
            gui.click(chip);
            GuiDriver::settle(600);
        }
        // Also proves that one of the two passes saw the chip on, so the contrast checks inside
        // the loop did run.
        ASSERT_NE(states[0].on, states[1].on);
        // Compares the two fills with each other: luminances of 0.15 and 0.05 would just pass, at
        // 0.20 / 0.10 = 2.
        EXPECT_GE(contrastRatio(states[0].fill, states[1].fill), 2.0)
            << states[0].fill.name().toStdString() << " vs " << states[1].fill.name().toStdString();
        EXPECT_NE(states[0].symbol, states[1].symbol);
        for (const State& s : states)
            EXPECT_EQ(s.worded, c.width > 320) << "words beside the bell only where the row has room";
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// The objective editor's name field shows its placeholder while it waits for typing, and its
// text reads clearly on the editor's background in either appearance and for dark and light
// objective colours.
TEST(LookJourney, ObjectiveNameFieldShowsItsPlaceholderAndReadsOnItsBackground)
{
    GuiDriver gui;
    gui.open();
    QQuickItem* editor = openObjectiveEditor(gui);
    ASSERT_NE(editor, nullptr);
    QQuickItem* name = gui.waitForItem(QStringLiteral("nameField"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("placeholderText").toString(), QStringLiteral("Nombre del objetivo"));
    EXPECT_TRUE(name->property("placeholderShown").toBool());
    // This click also gives the field the focus that the typing at the end of the test relies on.
    gui.click(name);
    EXPECT_TRUE(name->hasActiveFocus());
    EXPECT_TRUE(name->property("placeholderShown").toBool()) << "the focused empty field keeps its placeholder";
    gui.screenshot(QStringLiteral("look-objective-editor"));

    auto* viewModel = editor->property("viewModel").value<QObject*>();
    ASSERT_NE(viewModel, nullptr);
    QQuickItem* backdrop = gui.item(QStringLiteral("editorBackdrop"));
    QQuickItem* wash = gui.item(QStringLiteral("editorWash"));
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(wash, nullptr);
    struct Case {
        bool dark;
        const char* colorHex;
    };
    // The cases share one open editor, and the field stays empty throughout, so the placeholder
    // colour is measured while it applies.
    for (const Case& c : { Case { false, "#34C759" }, Case { false, "#FF9F0A" }, Case { true, "#34C759" }, Case { true, "#FF9F0A" } }) {
        SCOPED_TRACE(std::string(c.colorHex) + (c.dark ? " dark" : " light"));
        gui.styling().setDarkAppearance(c.dark);
        // Called by name on the view model, so no click moves the focus away from the name field.
        QMetaObject::invokeMethod(viewModel, "swatchTapped", Q_ARG(QString, QString::fromLatin1(c.colorHex)));
        GuiDriver::settle(600);
        // The background is worked out from two items' colours, the wash blended over the
        // backdrop, not sampled from the window.
        const QColor background = composite(colourOf(wash), colourOf(backdrop));
        EXPECT_GE(contrastRatio(colourOf(name), background), 4.5)
            << colourOf(name).name().toStdString() << " on " << background.name().toStdString();
        EXPECT_GE(contrastRatio(colourOf(name, "placeholderTextColor"), background), 3.0);
    }
    // Has to come last: once there is text, the placeholder is gone.
    gui.type(QStringLiteral("Viaje"));
    EXPECT_EQ(viewModel->property("title").toString(), QStringLiteral("Viaje"));
    EXPECT_FALSE(name->property("placeholderShown").toBool());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The deadline switch of the objective editor toggles with a click and with Space.
TEST(LookJourney, ASwitchTogglesWithAClickAndWithSpace)
{
    GuiDriver gui;
    gui.open();
    QQuickItem* editor = openObjectiveEditor(gui);
    ASSERT_NE(editor, nullptr);
    auto* viewModel = editor->property("viewModel").value<QObject*>();
    ASSERT_NE(viewModel, nullptr);
    // The chip is clicked first, and only then does the test wait for the switch.
    gui.click(gui.waitForItem(QStringLiteral("deadlineChip")));
    QQuickItem* toggle = gui.waitForItem(QStringLiteral("deadlineToggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, toggle));
    // The starting value is remembered, not assumed. The click and two presses of Space should
    // then give !before, before and !before.
    const bool before = viewModel->property("hasDeadline").toBool();
    gui.click(toggle);
    EXPECT_EQ(viewModel->property("hasDeadline").toBool(), !before);
    EXPECT_EQ(toggle->property("checked").toBool(), !before);
    // Nothing here sets the focus explicitly, so Space reaches the switch only if the click left
    // the focus on it.
    gui.key(Qt::Key_Space);
    EXPECT_EQ(viewModel->property("hasDeadline").toBool(), before);
    gui.key(Qt::Key_Space);
    EXPECT_EQ(viewModel->property("hasDeadline").toBool(), !before);
    gui.screenshot(QStringLiteral("look-deadline-switch"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Escape closes the home "+" menu and nothing behind it.
TEST(LookJourney, EscapeClosesTheMenuAlone)
{
    GuiDriver gui;
    gui.open();
    QQuickItem* plus = gui.waitForItem(QStringLiteral("actionMenuButton"));
    ASSERT_NE(plus, nullptr);
    gui.click(plus);
    QQuickItem* entry = gui.waitForItem(QStringLiteral("menuExpense"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(entry));
    gui.screenshot(QStringLiteral("look-action-menu"));
    gui.key(Qt::Key_Escape);
    // Polls until the entry can no longer be found, as the menu need not vanish at once.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("menuExpense")) == nullptr; }));
    // The home tab and its button must still be found, which shows that Escape went no further
    // than the menu.
    EXPECT_NE(gui.item(QStringLiteral("tabRoot0")), nullptr);
    EXPECT_NE(gui.item(QStringLiteral("actionMenuButton")), nullptr);
}
