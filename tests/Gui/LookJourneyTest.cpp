#include <cmath>

#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>

#include "Support/GuiDriver.h"
#include "Views/Styling/Styling.h"

using testing_support::GuiDriver;

namespace {

double relativeLuminance(const QColor& colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `over` painted with its alpha on the opaque `under`.
QColor composite(const QColor& over, const QColor& under)
{
    const double a = over.alphaF();
    return QColor::fromRgbF(over.redF() * a + under.redF() * (1 - a), over.greenF() * a + under.greenF() * (1 - a),
        over.blueF() * a + under.blueF() * (1 - a));
}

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
    QQuickItem* editor = gui.waitForItem(QStringLiteral("addObjectiveView"));
    GuiDriver::settle();
    return editor;
}

} // namespace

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
    for (const Case& c : { Case { false, "#34C759" }, Case { false, "#FF9F0A" }, Case { true, "#34C759" }, Case { true, "#FF9F0A" } }) {
        SCOPED_TRACE(std::string(c.colorHex) + (c.dark ? " dark" : " light"));
        Styling::shared().setDarkAppearance(c.dark);
        QMetaObject::invokeMethod(viewModel, "swatchTapped", Q_ARG(QString, QString::fromLatin1(c.colorHex)));
        GuiDriver::settle(600);
        const QColor background = composite(colourOf(wash), colourOf(backdrop));
        EXPECT_GE(contrastRatio(colourOf(name), background), 4.5)
            << colourOf(name).name().toStdString() << " on " << background.name().toStdString();
        EXPECT_GE(contrastRatio(colourOf(name, "placeholderTextColor"), background), 3.0);
    }
    Styling::shared().setDarkAppearance(false);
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
    gui.click(gui.waitForItem(QStringLiteral("deadlineChip")));
    QQuickItem* toggle = gui.waitForItem(QStringLiteral("deadlineToggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, toggle));
    const bool before = viewModel->property("hasDeadline").toBool();
    gui.click(toggle);
    EXPECT_EQ(viewModel->property("hasDeadline").toBool(), !before);
    EXPECT_EQ(toggle->property("checked").toBool(), !before);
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
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("menuExpense")) == nullptr; }));
    EXPECT_NE(gui.item(QStringLiteral("tabRoot0")), nullptr);
    EXPECT_NE(gui.item(QStringLiteral("actionMenuButton")), nullptr);
}
