/*
 * Loads the shared QML components, draws them and works them with real mouse, key and wheel
 * events, and checks the C++ objects that supply their colours and settings. Whole components come
 * from their files through loadQml(); small scenes written in a test come through showProbe(),
 * which borrows the engine of such a load. Styling and settings reach QML by being attached to an
 * engine before anything is created in it. Popups, timers and deferred deletions need the event
 * loop, so many checks wait for a state and do not read it at once.
 */
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QJSValue>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "App/AppServices.h"
#include "Platform/AppSettings.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

using testing_support::loadQml;

namespace {

// The search goes down the QObject tree and matches objectName. It yields null when no item has
// that name, so callers check the result before they use it.
QQuickItem* child(QObject* root, const char* name)
{
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

const QVariantList frequencyOptions {
    QVariantMap { { "value", "Diario" }, { "text", "Diario" } },
    QVariantMap { { "value", "Semanal" }, { "text", "Semanal" } },
    QVariantMap { { "value", "Mensual" }, { "text", "Mensual" } },
};

// A control without a background gives an invalid colour, which then fails the comparison with the
// expected one instead of crashing the test.
QColor backgroundColour(QObject* control)
{
    auto* background = control->property("background").value<QQuickItem*>();
    return background ? background->property("color").value<QColor>() : QColor();
}

// One control loaded and shown alone in a window of the given size (saved as a screenshot),
// holding the keyboard focus as after a Tab.
struct ShownControl {
    // Members are destroyed in reverse order: the window goes first, while the engine and the
    // object in the load result still exist.
    testing_support::QmlLoadResult result;
    QQuickWindow window;
    // Not owned: it points at the loaded object. Null means that loading, showing or capturing
    // failed, so one check of it in a test covers all three.
    QQuickItem* item = nullptr;
};

std::unique_ptr<ShownControl> showControl(const char* path, const QVariantMap& properties, const char* screenshot, QSizeF size)
{
    // Held on the heap because a QQuickWindow can be neither copied nor moved.
    auto shown = std::make_unique<ShownControl>();
    shown->result = loadQml(QString::fromLatin1(path), {}, properties);
    shown->item = qobject_cast<QQuickItem*>(shown->result.object.get());
    if (shown->item && !testing_support::showAndCapture(shown->window, shown->item, QString::fromLatin1(screenshot), size))
        shown->item = nullptr;
    // The reason matters as well as the focus: Qt Quick Controls show a control as focused by
    // keyboard only for reasons such as Tab.
    if (shown->item)
        shown->item->forceActiveFocus(Qt::TabFocusReason);
    return shown;
}

void clickCentre(QQuickWindow& window, QQuickItem* item)
{
    // Scene coordinates are the window's own, so the item must already be in this window and laid
    // out; otherwise the click lands elsewhere.
    QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

void wheelOver(QQuickWindow& window, QQuickItem* item, int angleDeltaY)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // Qt counts wheel angles in eighths of a degree, so 120 is one notch of a common mouse wheel.
    // A positive value turns the wheel away from the user, a negative one towards them.
    QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, angleDeltaY), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    // sendEvent() delivers at once, so the control has handled the turn when this function
    // returns.
    QCoreApplication::sendEvent(&window, &event);
}

// A piece of QML written in the test, made with the app's components and shown alone in a
// window of the given size (saved as a screenshot).
struct ShownProbe {
    // Declared first so that its engine outlives both the root object created in it and the window
    // that shows it.
    testing_support::QmlLoadResult base;
    std::unique_ptr<QObject> root;
    QQuickWindow window;
    // Stays null unless the probe was created, is an item and was shown; tests check this and not
    // root.
    QQuickItem* item = nullptr;
};

std::unique_ptr<ShownProbe> showProbe(const char* qml, const char* name, QSizeF size)
{
    auto shown = std::make_unique<ShownProbe>();
    // An engine set up as for the app's own files.
    shown->base = loadQml(QStringLiteral("Components/AppSwitch.qml"));
    if (!shown->base.engine)
        return shown;
    QQmlComponent component(shown->base.engine.get());
    // The address places the probe among the app's own components, so names in that folder resolve
    // as they do for a real file there. The probe's name serves as file name here and as
    // screenshot name below.
    component.setData(qml, QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Components/%1.qml").arg(QLatin1String(name))));
    // A syntax error is reported here with its text; creation then yields nothing and the item
    // stays null for the caller to catch.
    EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
    shown->root.reset(component.create());
    auto* item = qobject_cast<QQuickItem*>(shown->root.get());
    if (item && testing_support::showAndCapture(shown->window, item, QString::fromLatin1(name), size))
        shown->item = item;
    return shown;
}

} // namespace

TEST(StylingComponents, EveryComponentLoadsCleanly)
{
    struct Case {
        const char* path;
        QVariantMap properties;
    };
    // A path may come up several times with other properties, since a component can load well in
    // one state and warn in another. Empty options, blank icons and masked amounts are among those
    // states.
    const Case cases[] = {
        { "Components/AppIconView.qml", { { "icon", "creditcard.fill" } } },
        { "Components/AppIconView.qml", { { "icon", QString::fromUtf8("🍕") } } },
        { "Components/AppIconView.qml", { { "icon", "   " } } },
        { "Components/HeroAmountText.qml", { { "amount", "$1,234.56" } } },
        { "Components/HeroAmountText.qml", { { "amount", QString::fromUtf8("••••••") } } },
        { "Components/BottomSheetBackground.qml", { { "width", 200 }, { "height", 200 } } },
        { "Components/BottomSheetBackground.qml", { { "dark", true } } },
        { "Components/SheetRim.qml", { { "width", 200 }, { "height", 200 }, { "edge", "leading" } } },
        { "Components/SheetSurface.qml", { { "width", 390 }, { "height", 500 } } },
        { "Components/GlassSurface.qml", { { "width", 100 }, { "height", 40 }, { "tinted", true }, { "tint", "red" } } },
        { "Components/GlassNavButton.qml", { { "text", "Confirmar" }, { "isProminent", true } } },
        { "Components/GlassNavButton.qml", { { "symbol", "ellipsis" } } },
        { "Components/GlassBasisSelector.qml", { { "width", 300 } } },
        { "Components/GlassBasisSelector.qml", { { "isCompact", true }, { "basis", "Caja" } } },
        { "Components/BasisSegment.qml", { { "symbol", "banknote.fill" }, { "label", "Caja" } } },
        { "Components/ThemeBackground.qml", { { "width", 100 }, { "height", 100 } } },
        { "Components/AppThemeBackground.qml", { { "colorHex", "#FF3B30" } } },
        { "Components/DiagonalGradient.qml", { { "width", 100 }, { "height", 40 }, { "radius", 8 } } },
        { "Components/SettingsRowBackground.qml", { { "width", 100 }, { "height", 40 } } },
        { "Components/GoldGradient.qml", { { "width", 100 }, { "height", 40 }, { "soft", true } } },
        { "Components/AppSwitch.qml", { { "text", "Fecha límite" } } },
        { "Components/AppSwitch.qml", { { "checked", true }, { "dark", true } } },
        { "Components/AppSpinBox.qml", { { "from", 1 }, { "to", 120 }, { "value", 12 } } },
        { "Components/AppSegmentedControl.qml", { { "options", frequencyOptions }, { "current", "Semanal" } } },
        { "Components/AppSegmentedControl.qml", { { "options", QVariantList() } } },
        { "Components/AppMenu.qml", { { "dark", true } } },
        { "Components/AppMenuItem.qml", { { "text", "Eliminar" }, { "destructive", true } } },
        { "Components/AppMenuItem.qml", { { "text", "Mensual" }, { "checkable", true }, { "checked", true } } },
        { "Components/AppMenuSeparator.qml", {} },
        { "Components/AppTextField.qml", { { "placeholderText", "Nombre del objetivo" } } },
        { "Components/AppSearchField.qml", { { "placeholderText", "Buscar" }, { "text", "Cafe" } } },
        { "Components/AppComboBox.qml", { { "model", QStringList { "Efectivo", "Tarjeta" } } } },
        { "Components/AppCheckBox.qml", { { "text", "Entiendo" }, { "checked", true } } },
        { "Components/AppSlider.qml", { { "value", 0.5 }, { "accent", "#FF9500" } } },
    };
    for (const auto& c : cases) {
        // Names the file in a failure, as the checks in the loop are the same for each case.
        SCOPED_TRACE(c.path);
        auto result = loadQml(QString::fromLatin1(c.path), {}, c.properties);
        EXPECT_QML_LOADS_CLEANLY(result);
    }
}

// The icon text is trimmed first and then taken as a known symbol, as an emoji, or as neither,
// which leads to the tag symbol. A blank text and an unknown name both end there. A lone digit
// goes the emoji way and is drawn as text.
TEST(StylingComponents, IconViewChoosesSymbolEmojiOrFallback)
{
    struct Case {
        const char* icon;
        bool emoji;
        const char* source; // expected prefix of the symbol source
    };
    // The prefixes end with the question mark that closes the symbol's name, so a longer name
    // beginning with "tag.fill" would not pass as the fallback.
    const Case cases[] = {
        { "tag.fill", false, "image://symbol/tag.fill?" },
        { "  creditcard.fill  ", false, "image://symbol/creditcard.fill?" },
        { "   ", false, "image://symbol/tag.fill?" },
        { "no.such.symbol", false, "image://symbol/tag.fill?" },
        { "🍕", true, nullptr },
        { "7", true, nullptr },
        { "Café ☕", true, nullptr }, // several characters holding an emoji-presentation character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        auto result = loadQml(QStringLiteral("Components/AppIconView.qml"), {}, { { "icon", QString::fromUtf8(c.icon) } });
        ASSERT_NE(result.object, nullptr);
        EXPECT_EQ(result.object->property("showsEmoji").toBool(), c.emoji);
        const QVariantMap content = result.object->property("content").toMap();
        if (c.source)
            EXPECT_TRUE(content.value("source").toString().startsWith(QString::fromUtf8(c.source))) << content.value("source").toString().toStdString();
        else
            EXPECT_EQ(content.value("text").toString(), QString::fromUtf8(c.icon).trimmed());
        // A text, and with it the emoji font, only for an emoji.
        QStringList texts;
        // The class name is compared exactly, so just plain Text items are gathered, at whatever
        // depth they sit below the root.
        for (const QObject* child : result.object->findChildren<QObject*>())
            if (QLatin1String(child->metaObject()->className()) == QLatin1String("QQuickText"))
                texts.append(child->property("text").toString());
        // For an emoji there is exactly one text, trimmed; for a symbol there must be none.
        EXPECT_EQ(texts, c.emoji ? QStringList { QString::fromUtf8(c.icon).trimmed() } : QStringList {});
    }
}

TEST(StylingComponents, BasisSelectorTogglesOncePerTap)
{
    auto result = loadQml(QStringLiteral("Components/GlassBasisSelector.qml"), {}, { { "width", 300 } });
    ASSERT_NE(result.object, nullptr);
    // The object has no parent and the load result owns it. Once wrapped for JavaScript it could
    // be collected by the engine, which C++ ownership prevents.
    QObject* selector = result.object.get();
    // Record the basis as the notification sees it.
    QQmlEngine::setObjectOwnership(selector, QQmlEngine::CppOwnership);
    result.engine->globalObject().setProperty(QStringLiteral("selector"), result.engine->newQObject(selector));
    // The handler stores the basis as it stands during the signal. Had the signal come before the
    // change, the first entry would be "Devengado" and not "Caja".
    result.engine->evaluate(QStringLiteral(
        "var seen = []; selector.basisToggled.connect(function() { seen.push(selector.basis); });"));
    auto seen = [&] { return result.engine->evaluate(QStringLiteral("seen.join(',')")).toString(); };

    EXPECT_EQ(selector->property("basis").toString(), QStringLiteral("Devengado"));
    EXPECT_TRUE(selector->property("accrualSelected").toBool());
    QMetaObject::invokeMethod(selector, "toggle");
    EXPECT_EQ(seen(), QStringLiteral("Caja"));
    QMetaObject::invokeMethod(selector, "toggle");
    EXPECT_EQ(seen(), QStringLiteral("Caja,Devengado"));
    // A change made elsewhere redraws but does not notify.
    selector->setProperty("basis", QStringLiteral("Caja"));
    // Writing the property updates what depends on it, yet the recorded list stays at two entries:
    // basisToggled belongs to the toggle alone.
    EXPECT_FALSE(selector->property("accrualSelected").toBool());
    EXPECT_EQ(seen(), QStringLiteral("Caja,Devengado"));
}

// A handle reads again what its owner reaches once settings are handed anywhere later, or once its
// owner moves under another parent; until then it keeps what it found.
TEST(StylingComponents, SettingsHandleReadsWhatIsHandedAfterItsFirstLookup)
{
    // Comes before the settings so that they work in a temporary home and not in the user's own.
    testing_support::TempHome home;
    AppSettings first;
    AppSettings second;
    AppSettings third;
    // Both possible parents are declared before the children. Locals are destroyed in reverse, so
    // the children leave their parents first; a parent destroyed earlier would try to delete an
    // object on the stack.
    QObject parent;
    QObject other;
    QObject owner(&parent);
    QObject moved(&parent);
    const SettingsHandle ownerSettings(&owner);
    const SettingsHandle movedSettings(&moved);
    // Handed to the parent, not to the owners: each handle finds it by going up from its own
    // owner.
    ServicesLookup::hand(parent, first);
    ServicesLookup::hand(other, third);
    EXPECT_EQ(&ownerSettings.get(), &first);
    EXPECT_EQ(&movedSettings.get(), &first);
    // The nearest settings win, so the owner's handle leaves the parent's for its own. The sibling
    // reads again as well, and finds the same settings as before.
    ServicesLookup::hand(owner, second);
    EXPECT_EQ(&ownerSettings.get(), &second);
    EXPECT_EQ(&movedSettings.get(), &first);
    // No settings are handed here. The change of parent alone has to make the handle drop what it
    // kept, since the way up now leads to the third settings.
    moved.setParent(&other);
    EXPECT_EQ(&movedSettings.get(), &third);
    EXPECT_EQ(&ownerSettings.get(), &second);
}

// The stored text and the painted colour are checked apart: themeColorHex() gives back what is
// stored, whatever it is, and surfaceThemeColor() turns it into a colour that can be drawn.
TEST(StylingComponents, ThemeColourFollowsThePreferenceAndUnreadableTextFallsBack)
{
    testing_support::TempHome home;
    AppSettings settings;
    const std::unique_ptr<Styling> owned = Styling::make(settings);
    Styling& styling = *owned;
    EXPECT_EQ(styling.themeColorHex(), QStringLiteral("#34C759"));
    int changes = 0;
    auto connection = QObject::connect(&styling, &Styling::themeColorHexChanged, [&] { ++changes; });
    settings.setValue(AppSettings::Key::appThemeColor, QStringLiteral("#FF3B30"));
    EXPECT_EQ(styling.themeColorHex(), QStringLiteral("#FF3B30"));
    // A lower bound only: one change of the preference may be announced more than once.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(styling.surfaceThemeColor(), QColor(QStringLiteral("#FF3B30")));
    // Five digits fit none of the lengths QColor reads after a hash sign, so this text names no
    // colour.
    settings.setValue(AppSettings::Key::appThemeColor, QStringLiteral("#12345"));
    // Kept as stored, but surfaces paint the default green instead of an invisible colour.
    EXPECT_EQ(styling.themeColorHex(), QStringLiteral("#12345"));
    EXPECT_EQ(styling.surfaceThemeColor(), QColor(QStringLiteral("#34C759")));
    // A text of blanks alone stands for no choice and gives the stored preference, here still the
    // unreadable one. Any other text comes back as it is, with its outer blanks.
    EXPECT_EQ(styling.resolvedThemeHex(QStringLiteral("  \t\n")), QStringLiteral("#12345"));
    EXPECT_EQ(styling.resolvedThemeHex(QStringLiteral(" #00A896 ")), QStringLiteral(" #00A896 "));
    // The handler writes to changes, which is destroyed before the styling as it was declared
    // after it. Without the connection no late signal can reach the dead counter.
    QObject::disconnect(connection);
}

// Judges the drawn picture itself, by sampling pixels around named items, because a component can
// load without a warning and still draw nothing.
TEST(StylingComponents, RendersASheetWithGlassSelectorIconsAndEmoji)
{
    auto result = loadQml(QStringLiteral("Components/StylingPreview.qml"));
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* window = qobject_cast<QQuickWindow*>(result.object.get());
    ASSERT_NE(window, nullptr);
    // Grabbing renders a frame and returns it in device pixels, which matters for the positions
    // computed below.
    const QImage frame = window->grabWindow();
    ASSERT_FALSE(frame.isNull());
    const QString out = QDir(QStringLiteral(COFRELO_BINARY_DIR)).filePath(QStringLiteral("styling-preview.png"));
    EXPECT_TRUE(frame.save(out));

    auto centreOf = [&](const char* name) {
        // The lambda returns a value, so it cannot use an ASSERT macro, which returns nothing. It
        // records the failure and falls back to the origin.
        QQuickItem* item = child(window, name);
        EXPECT_NE(item, nullptr) << name;
        // Item positions are in logical pixels and the picture in device pixels: on a screen with
        // ratio 2, a centre at (50, 20) lies at (100, 40).
        return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() * frame.devicePixelRatio() : QPoint();
    };
    // The emoji is drawn in colour: some pixel of it is strongly saturated.
    auto hasColourNear = [&](QPoint p, auto predicate) {
        // Looks through the 17 by 17 pixels around the point. One match is enough, since a glyph
        // leaves gaps and its very centre may be empty.
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                if (predicate(frame.pixelColor(p + QPoint(dx, dy))))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColourNear(centreOf("pizza"), [](const QColor& c) { return c.hsvSaturation() > 120 && c.value() > 120; }));
    // The card symbol is drawn in its tint.
    EXPECT_TRUE(hasColourNear(centreOf("cardIcon"), [](const QColor& c) { return c.blue() > 150 && c.red() < 60; }));
    // The unknown symbol falls back to the tag symbol, in purple.
    EXPECT_TRUE(hasColourNear(centreOf("fallback"), [](const QColor& c) { return c.red() > 90 && c.blue() > 110 && c.green() < 80; }));
    // The sheet's top corners are rounded: the window's corner pixel of the sheet area shows the backdrop.
    QQuickItem* sheet = child(window, "sheet");
    ASSERT_NE(sheet, nullptr);
    const QPoint corner = sheet->mapToScene(QPointF(1, 1)).toPoint();
    // The second point lies a few pixels below the middle of the top edge, where rounding does not
    // reach; equal colours at both points would mean a square corner.
    const QPoint inside = sheet->mapToScene(QPointF(sheet->width() / 2, 4)).toPoint();
    EXPECT_NE(frame.pixelColor(corner), frame.pixelColor(inside));
}

// A detent is a text with a kind and, for some kinds, a number. The first in the list decides the
// height, and replacing the list while the sheet is presented moves the sheet.
TEST(StylingComponents, ASheetTakesAFixedOrFractionalHeightAndFollowsItsFirstDetent)
{
    auto result = loadQml(QStringLiteral("Components/SheetPresenter.qml"), {},
        { { "width", 390 }, { "height", 844 }, { "detents", QStringList { QStringLiteral("height:410"), QStringLiteral("large") } } });
    ASSERT_NE(result.object, nullptr);
    QObject* sheet = result.object.get();
    sheet->setProperty("presented", true);
    EXPECT_DOUBLE_EQ(sheet->property("sheetHeight").toDouble(), 410);
    // The content's form grows while shown: the sheet moves to the new first height.
    sheet->setProperty("detents", QStringList { QStringLiteral("fraction:0.75"), QStringLiteral("large") });
    // 844 * 0.75 is 633 and 844 * 0.55 is 464.2: fractions are taken of the presenter's full
    // height, not of the large height.
    EXPECT_DOUBLE_EQ(sheet->property("sheetHeight").toDouble(), 844 * 0.75);
    sheet->setProperty("detents", QStringList { QStringLiteral("fraction:0.55"), QStringLiteral("large") });
    EXPECT_DOUBLE_EQ(sheet->property("sheetHeight").toDouble(), 844 * 0.55);
    // Never taller than the large height.
    sheet->setProperty("detents", QStringList { QStringLiteral("height:2000") });
    // The request for 2000 is cut to the large height, which stays 54 below the full height: 790.
    EXPECT_DOUBLE_EQ(sheet->property("sheetHeight").toDouble(), 844 - 54);
    // Checked last, so that it also covers warnings printed while the detents were replaced.
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

// A typed file's components, which Qt's Loader refuses, are made by BoundLoader: sized to its
// width or to its whole area, made again when it is switched off and on, with the focus inside,
// and built across frames when asked.
TEST(StylingComponents, ABoundFilesComponentsAreMadeByItsLoader)
{
    // The delegate reads root.word from inside the component. With bound component behaviour that
    // name belongs to the file that made the component, so the word arriving in the item shows
    // that its context was kept.
    auto shown = showProbe(R"(pragma ComponentBehavior: Bound
import QtQuick
import Cofrelo.Components
Item {
    id: root
    width: 300
    height: 400
    property string word: "uno"
    Component {
        id: part
        Rectangle {
            objectName: "part"
            implicitHeight: 40
            color: "steelblue"
            focus: true
            readonly property string word: root.word
        }
    }
    BoundLoader { objectName: "byWidth"; width: 200; sourceComponent: part }
    BoundLoader {
        objectName: "filling"
        anchors.fill: parent
        fillsHeight: true
        active: false
        sourceComponent: part
    }
})",
        "bound-loaders", QSizeF(300, 400));
    ASSERT_NE(shown->item, nullptr);
    // Reads the item anew at each call, because switching the loader off and on replaces it.
    auto made = [](QQuickItem* loader) { return loader->property("item").value<QQuickItem*>(); };

    QQuickItem* byWidth = child(shown->item, "byWidth");
    ASSERT_NE(made(byWidth), nullptr);
    EXPECT_EQ(made(byWidth)->property("word").toString(), QStringLiteral("uno"));
    EXPECT_DOUBLE_EQ(made(byWidth)->width(), 200);
    // The loader was given no height, so it takes the 40 that the rectangle implies, while the
    // item in turn takes the loader's width of 200.
    EXPECT_DOUBLE_EQ(byWidth->height(), 40) << "a loader given a width takes the item's height";

    QQuickItem* filling = child(shown->item, "filling");
    EXPECT_EQ(made(filling), nullptr);
    // The signal is named as text because the loader is handled here as a plain item.
    QSignalSpy loaded(filling, SIGNAL(loaded()));
    filling->setProperty("active", true);
    ASSERT_NE(made(filling), nullptr);
    // The item exists as soon as the property is set, with no wait between, so loading is
    // immediate unless asynchronous is set.
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_DOUBLE_EQ(made(filling)->width(), 300);
    EXPECT_DOUBLE_EQ(made(filling)->height(), 400);
    // The loader is anchored to the root, so the new height passes from root to loader and from
    // loader to item.
    shown->item->setHeight(380);
    EXPECT_DOUBLE_EQ(made(filling)->height(), 380) << "the item follows the loader's height";
    // A focus scope, as a Loader: the item's focus is taken with the loader's.
    filling->forceActiveFocus();
    EXPECT_TRUE(made(filling)->hasActiveFocus());

    // A guarded pointer, because the item is going to be deleted while the test still asks about
    // it.
    QPointer<QQuickItem> first = made(filling);
    filling->setProperty("active", false);
    EXPECT_EQ(made(filling), nullptr);
    // The loader has let go of the item, yet the object still exists and can be asked. It has to
    // be hidden by now, or it would be drawn until its deletion.
    EXPECT_FALSE(first->isVisible());
    filling->setProperty("active", true);
    ASSERT_NE(made(filling), nullptr);
    // The second item is made while the first still awaits deletion, so two live objects cannot
    // share an address and the comparison means something.
    EXPECT_NE(made(filling), first.data());
    EXPECT_EQ(loaded.count(), 2);
    QTest::qWait(0);
    // Deferred deletions wait for the right event loop level, which a test function may never
    // return to, so they are carried out here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the item switched off goes";

    // Built across frames: none in the call, the item once built; one switched off while it is
    // built never shows.
    if (!shown->base.engine->incubationController())
        shown->base.engine->setIncubationController(shown->window.incubationController());
    // Building across frames is driven by the engine's incubation controller, so one has to be in
    // place before this is set; the window supplies it if the engine has none. The setting applies
    // to the item made next, not to the present one.
    filling->setProperty("asynchronous", true);
    filling->setProperty("active", false);
    filling->setProperty("active", true);
    // Empty right after the switch. The item appears once the event loop has given the controller
    // time, which the next line waits for.
    EXPECT_EQ(made(filling), nullptr);
    QTRY_VERIFY(made(filling) != nullptr);
    EXPECT_EQ(loaded.count(), 3);
    EXPECT_DOUBLE_EQ(made(filling)->height(), 380);
    // Off, on and off again without the event loop in between: a build starts and is dropped
    // before it can finish.
    filling->setProperty("active", false);
    filling->setProperty("active", true);
    filling->setProperty("active", false);
    // Long enough for an abandoned build to show itself; neither an item nor a fourth loaded
    // signal may come of it.
    QTest::qWait(50);
    EXPECT_EQ(made(filling), nullptr);
    EXPECT_EQ(loaded.count(), 3);
    EXPECT_TRUE(shown->base.warnings.isEmpty()) << shown->base.warnings.join('\n').toStdString();
}

// An item its loader drops stops at once, as a Loader's does, though it goes only later: its
// bindings read nothing more, no handler of it runs, neither on its way out nor for a signal
// of what it read, its Connections and timers are still. The same probe runs with Qt's Loader
// in an untyped file and with BoundLoader in a typed one.
TEST(StylingComponents, ADroppedItemStopsAtOnceAsALoadersDoes)
{
    // The delegate counts in two ways. Its binding pushes to an array, which changes the array in
    // place and so announces nothing; its handlers, the Connections and the timer raise reactions.
    // A dropped item that still reads or reacts therefore moves one of the two numbers.
    const char* probe = R"(%1
import QtQuick
import Cofrelo.Components
Item {
    id: root
    width: 300
    height: 400
    property string word: "uno"
    property bool kept: true
    // Counted without a notice, so that the binding counting its reads does not read itself.
    property var reads: []
    property int reactions: 0
    signal pulse()
    Component {
        id: part
        Item {
            objectName: "part"
            implicitHeight: 40
            readonly property string word: { root.reads.push(root.word); return root.word }
            onWordChanged: root.reactions++
            onVisibleChanged: root.reactions++
            onWidthChanged: root.reactions++
            onParentChanged: root.reactions++
            Text {
                text: root.word
                onTextChanged: root.reactions++
            }
            Connections {
                target: root
                function onPulse() { root.reactions++ }
            }
            Timer {
                interval: 1
                running: true
                repeat: true
                onTriggered: root.reactions++
            }
        }
    }
    %2 {
        objectName: "loader"
        anchors.fill: parent
        active: root.kept
        sourceComponent: part
    }
})";
    struct Case {
        const char* name;
        const char* pragma;
        const char* loader;
    };
    const Case cases[] = {
        { "loader-drop", "", "Loader" },
        { "bound-loader-drop", "pragma ComponentBehavior: Bound", "BoundLoader" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loader);
        const QByteArray qml = QString::fromLatin1(probe).arg(QLatin1String(c.pragma), QLatin1String(c.loader)).toUtf8();
        auto shown = showProbe(qml.constData(), c.name, QSizeF(300, 400));
        ASSERT_NE(shown->item, nullptr);
        QQuickItem* loader = child(shown->item, "loader");
        // Read while the loader still has the item, because later the loader will answer with
        // null.
        QPointer<QQuickItem> dropped = loader->property("item").value<QQuickItem*>();
        ASSERT_NE(dropped, nullptr);
        shown->item->setProperty("word", QStringLiteral("dos"));
        ASSERT_EQ(dropped->property("word").toString(), QStringLiteral("dos")) << "a shown item follows what it reads";
        // Waits while the timer, which repeats each millisecond, adds to the count. This makes
        // sure that the timer runs, so that its silence after the drop means something.
        QTRY_VERIFY(shown->item->property("reactions").toInt() > 2);

        // The event loop does not run between this reading and the drop, so no timer tick can slip
        // in and blur the comparison.
        const int reactions = shown->item->property("reactions").toInt();
        auto reads = [&shown] { return shown->item->property("reads").toList().size(); };
        const qsizetype readsBefore = reads();
        // The loader's active property is bound to this one, so the item is dropped within the
        // call.
        shown->item->setProperty("kept", false);
        EXPECT_EQ(shown->item->property("reactions").toInt(), reactions) << "a handler ran as the item was dropped";
        ASSERT_FALSE(dropped.isNull()) << "the item goes at the next deferred deletion, not in the call";
        EXPECT_EQ(loader->property("item").value<QQuickItem*>(), nullptr);
        // Three triggers follow: a property the item read, a width that reaches it through the
        // loader, and a signal its Connections listened to. While it was shown, each would have
        // raised a counter.
        shown->item->setProperty("word", QStringLiteral("tres"));
        shown->item->setWidth(250);
        QMetaObject::invokeMethod(shown->item, "pulse");
        // Events, its timer's among them, but no deferred deletion yet.
        QElapsedTimer waited;
        waited.start();
        // Thirty milliseconds are room for many ticks of a timer set to one. The loop handles
        // events without carrying out the deferred deletion, so the item is checked while it still
        // exists.
        while (waited.elapsed() < 30)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(dropped.isNull());
        EXPECT_EQ(reads(), readsBefore) << "a dropped item's binding ran";
        EXPECT_EQ(shown->item->property("reactions").toInt(), reactions) << "a dropped item's handler ran";
        // Only now is the item deleted, which shows that the silence before came from the drop and
        // not from the deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dropped.isNull());
        EXPECT_TRUE(shown->base.warnings.isEmpty()) << shown->base.warnings.join('\n').toStdString();
    }
}

// QML reads the styling its engine was given and never makes one: two engines, two appearances.
TEST(StylingComponents, QmlReadsTheStylingItsEngineWasGiven)
{
    testing_support::TempHome home;
    const AppSettings settings;
    const std::unique_ptr<Styling> light = Styling::make(settings);
    const std::unique_ptr<Styling> dark = Styling::make(settings);
    // The two stylings share one settings object and differ just in this flag, so the flag tells
    // which of them QML received.
    dark->setDarkAppearance(true);
    for (Styling* given : { light.get(), dark.get() }) {
        // A new engine for each round, since an engine keeps the singleton instance it has once
        // resolved.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        ServicesLookup::attachArea(engine, given);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Cofrelo.Components\nQtObject { property bool dark: Styling.darkAppearance }", QUrl());
        const std::unique_ptr<QObject> object(component.create());
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        EXPECT_EQ(object->property("dark").toBool(), given == dark.get());
        // The factory that the engine calls for the singleton must return the attached object
        // itself, not an equal one.
        EXPECT_EQ(Styling::create(&engine, nullptr), given);
    }
}

// The colour tokens QML reads are the colours the screens wrote as literals before, in both
// appearances.
TEST(StylingComponents, ColourTokensAreTheColoursTheScreensDrew)
{
    testing_support::TempHome home;
    const AppSettings settings;
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    ServicesLookup::attachArea(engine, styling.get());
    // Each token is a QML expression, so functions are checked with their argument as well as
    // plain properties. The dark argument is passed in, whatever the styling's own appearance.
    const struct {
        const char* token;
        const char* drawn;
    } cases[] = {
        { "Styling.positiveColor", "#34C759" },
        { "Styling.warningColor", "#FF9500" },
        { "Styling.destructiveColor", "#FF3B30" },
        { "Styling.linkColor", "#007AFF" },
        { "Styling.primaryTextColor", "#1C1C1E" },
        { "Styling.groupedBackgroundColor", "#F2F2F7" },
        { "Styling.defaultThemeColor", "#34C759" },
        { "Styling.cardColor(false)", "#FFFFFF" },
        { "Styling.cardColor(true)", "#1C1C1E" },
        { "Styling.fillColor(false)", "#F2F2F7" },
        { "Styling.fillColor(true)", "#1C1C1E" },
    };
    for (const auto& c : cases) {
        QQmlComponent component(&engine);
        // The typed color property makes QML convert the result; a token that does not exist
        // leaves a colour that fails the comparison.
        component.setData(QByteArray("import QtQuick\nimport Cofrelo.Components\nQtObject { property color value: ") + c.token
                + " }",
            QUrl());
        const std::unique_ptr<QObject> object(component.create());
        ASSERT_NE(object, nullptr) << c.token << ": " << component.errorString().toStdString();
        // The expected text is read by QColor too, so colours are compared and not their spelling.
        EXPECT_EQ(object->property("value").value<QColor>(), QColor(QString::fromLatin1(c.drawn))) << c.token;
    }
}

// QML's AppSettings is the settings of the services its engine was given, which keep them.
TEST(StylingComponents, QmlReadsTheSettingsOfItsEnginesServices)
{
    testing_support::TempHome home;
    const std::unique_ptr<AppServices> first = AppServices::forTests();
    const std::unique_ptr<AppServices> second = AppServices::forTests();
    // Set through the first services alone, yet both rounds below expect it: the settings are
    // separate objects that read the same stored value.
    first->settings().setAppThemeColor(QStringLiteral("#FF9500"));
    for (AppServices* given : { first.get(), second.get() }) {
        // Guarded, so that the check after the block can tell whether the object was deleted along
        // with the engine.
        const QPointer<AppSettings> settings = &given->settings();
        {
            // The inner block ends the engine's life before the last check. An engine that had
            // taken ownership of the settings would delete them there.
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            ServicesLookup::attach(engine, *given);
            QQmlComponent component(&engine);
            component.setData("import QtQml\nimport Cofrelo.Components\n"
                              "QtObject { property QtObject settings: AppSettings; property string theme: AppSettings.appThemeColor }",
                QUrl());
            const std::unique_ptr<QObject> object(component.create());
            ASSERT_NE(object, nullptr) << component.errorString().toStdString();
            // Compares the objects and not a value, because the theme is the same in both services
            // and could not tell them apart.
            EXPECT_EQ(object->property("settings").value<QObject*>(), settings.data());
            EXPECT_EQ(object->property("theme").toString(), QStringLiteral("#FF9500"));
        }
        EXPECT_FALSE(settings.isNull()) << "the engine leaves the program's settings alone";
    }
}

// A controller draws for the light appearance until a styling reaches it (handed, or its QML
// engine's once QML has given it that engine), and hears at once when the one it finds is dark.
TEST(StylingComponents, AControllerFollowsTheAppearanceOfTheStylingThatReachesIt)
{
    testing_support::TempHome home;
    const AppSettings settings;
    const std::unique_ptr<Styling> dark = Styling::make(settings);
    dark->setDarkAppearance(true);

    QObject handed;
    int handedHeard = 0;
    // The callback is registered before any styling can be found; it has to wait for one and then
    // report.
    Styling::followAppearance(handed, [&] { ++handedHeard; });
    EXPECT_FALSE(Styling::isDark(&handed));
    // Handing is answered at once: the next two checks follow without a turn of the event loop.
    AreaServicesHandle<Styling>(&handed).set(*dark);
    EXPECT_TRUE(Styling::isDark(&handed));
    // One call and not two, although a styling arrived and the appearance turned dark with it.
    EXPECT_EQ(handedHeard, 1);

    QQmlEngine engine;
    ServicesLookup::attachArea(engine, dark.get());
    QObject created;
    int createdHeard = 0;
    Styling::followAppearance(created, [&] { ++createdHeard; });
    // Gives the object the engine's context, as happens to objects created by QML. The styling was
    // attached to that engine earlier, so there is now one to find.
    QQmlEngine::setContextForObject(&created, engine.rootContext());
    // Unlike a handed styling, one found through the engine is checked after the event loop has
    // run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Styling::isDark(&created));
    EXPECT_EQ(createdHeard, 1);

    // Both objects follow the same styling, so one change must reach both, each exactly once more.
    dark->setDarkAppearance(false);
    EXPECT_EQ(handedHeard, 2);
    EXPECT_EQ(createdHeard, 2);
    EXPECT_FALSE(Styling::isDark(&handed));
}

// Each control is loaded in one appearance and then switched to the other while it lives. The
// first comparison covers the colours at creation, the second the bindings that must follow the
// change.
TEST(StylingComponents, SharedControlsDrawWithTheAppearancesColours)
{
    const AppSettings settings;
    const std::unique_ptr<Styling> owned = Styling::make(settings);
    Styling& styling = *owned;
    // Passed to the loader as its setup step, so that the controls draw with this styling, the one
    // whose appearance the test switches.
    const auto giveStyling = [&](QQmlEngine& engine) { ServicesLookup::attachArea(engine, &styling); };
    struct Case {
        const char* path;
        QVariantMap properties;
        // How the colour is read differs by control: some offer it as a property, while others
        // show it only in their background item.
        std::function<QColor(QObject*)> read;
        std::function<QColor(bool dark)> expected;
    };
    // In the dark appearance the expected text colour is plain white; in the light one it is the
    // styling's primary text colour.
    auto foreground = [&](bool dark) { return dark ? QColor(Qt::white) : styling.primaryTextColor(); };
    auto fill = [&](bool dark) { return styling.controlFillColor(dark); };
    // Makes a reader for one property name. The name is captured by value, as the reader is called
    // long after this function has returned.
    auto property = [](const char* name) { return [name](QObject* o) { return o->property(name).value<QColor>(); }; };
    const Case cases[] = {
        { "Components/AppSwitch.qml", { { "text", "Fecha límite" } }, property("trackColor"), fill },
        { "Components/AppSwitch.qml", { { "text", "Fecha límite" } }, property("textColor"), foreground },
        { "Components/AppSpinBox.qml", {}, backgroundColour, fill },
        { "Components/AppSpinBox.qml", {}, property("textColor"), foreground },
        { "Components/AppSegmentedControl.qml", { { "options", frequencyOptions } }, property("textColor"), foreground },
        { "Components/AppTextField.qml", {}, backgroundColour, fill },
        { "Components/AppTextField.qml", {}, property("color"), foreground },
        { "Components/AppSearchField.qml", {}, backgroundColour, fill },
        { "Components/AppComboBox.qml", { { "model", QStringList { "Efectivo" } } }, backgroundColour, fill },
        { "Components/AppMenu.qml", {}, backgroundColour, [&](bool dark) { return styling.controlSurfaceColor(dark); } },
        { "Components/AppCheckBox.qml", {}, property("boxColor"), fill },
        { "Components/AppCheckBox.qml", {}, property("textColor"), foreground },
        { "Components/AppSlider.qml", {}, backgroundColour, fill },
    };
    for (bool dark : { false, true }) {
        styling.setDarkAppearance(dark);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.path) + (dark ? " dark" : " light"));
            auto result = loadQml(QString::fromLatin1(c.path), {}, c.properties, nullptr, giveStyling);
            ASSERT_NE(result.object, nullptr);
            EXPECT_EQ(c.read(result.object.get()), c.expected(dark));
            // The control follows a change of appearance while shown.
            styling.setDarkAppearance(!dark);
            // Read right after the switch, with no event loop between, so a control that animated
            // this colour would fail here.
            EXPECT_EQ(c.read(result.object.get()), c.expected(!dark));
            // Puts the appearance back, since the next case is loaded and compared under the value
            // of the outer loop.
            styling.setDarkAppearance(dark);
        }
    }
    // Were the two appearances to share these colours, the comparisons above would pass even for a
    // control that ignores the switch.
    EXPECT_NE(styling.controlFillColor(false), styling.controlFillColor(true));
    EXPECT_NE(styling.focusRingColor(false), styling.focusRingColor(true));
}

TEST(StylingComponents, SharedControlsAnswerTheMouseTheKeyboardAndTheWheel)
{
    // A switch toggles with a click and with Space, and shows the focus ring once it has the keyboard.
    {
        // The control already has the focus from showControl(), given with the Tab reason.
        auto shown = showControl("Components/AppSwitch.qml", { { "text", "Fecha límite" }, { "width", 300 } }, "app-switch", QSizeF(300, 60));
        QQuickItem* control = shown->item;
        ASSERT_NE(control, nullptr);
        QQuickWindow& window = shown->window;
        clickCentre(window, control);
        EXPECT_TRUE(control->property("checked").toBool());
        EXPECT_TRUE(control->hasActiveFocus());
        QTest::keyClick(&window, Qt::Key_Space);
        EXPECT_FALSE(control->property("checked").toBool());
        // The focus is dropped first so that it comes anew with the Tab reason; after the click,
        // it was held for another one.
        control->setFocus(false);
        control->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&window, Qt::Key_Space);
        EXPECT_TRUE(control->property("checked").toBool());
        // visualFocus is what the ring follows: it is true for focus that came by keyboard and not
        // for focus that came by a click.
        EXPECT_TRUE(control->property("visualFocus").toBool());
    }
    // A glass button is in the Tab chain without taking the focus on a click; Space, Enter and
    // Return press it, the ring shows with the keyboard on it, and a disabled one stays still.
    {
        auto shown = showControl("Components/GlassNavButton.qml", { { "text", "Guardar" } }, "glass-nav-button", QSizeF(160, 60));
        QQuickItem* control = shown->item;
        ASSERT_NE(control, nullptr);
        QQuickWindow& window = shown->window;
        // Counts across the whole block, so the numbers below are running totals: three keys, then
        // one click.
        QSignalSpy pressed(control, SIGNAL(clicked()));
        EXPECT_TRUE(control->activeFocusOnTab());
        auto* ring = control->findChild<QQuickItem*>(QStringLiteral("focusRing"));
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
        QTest::keyClick(&window, Qt::Key_Space);
        // Key_Return is the main key and Key_Enter the one on the number pad; Qt reports them
        // apart, so a button has to handle both.
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::keyClick(&window, Qt::Key_Enter);
        EXPECT_EQ(pressed.count(), 3);
        // Without the focus the ring goes, and the click that follows can show that it does not
        // bring the focus back.
        control->setFocus(false);
        EXPECT_FALSE(ring->isVisible());
        clickCentre(window, control);
        EXPECT_EQ(pressed.count(), 4);
        EXPECT_FALSE(control->hasActiveFocus());
        control->forceActiveFocus(Qt::TabFocusReason);
        // The focus is given before the button is disabled, so the keys that follow are aimed at
        // it and not at some other item.
        control->setEnabled(false);
        QTest::keyClick(&window, Qt::Key_Space);
        QTest::keyClick(&window, Qt::Key_Return);
        clickCentre(window, control);
        // Still four: two keys and a click on the disabled button added nothing.
        EXPECT_EQ(pressed.count(), 4);
    }
    // A check box toggles with Space and with a click.
    {
        auto shown = showControl("Components/AppCheckBox.qml", { { "text", "Entiendo" }, { "width", 300 } }, "app-check-box", QSizeF(300, 60));
        QQuickItem* control = shown->item;
        ASSERT_NE(control, nullptr);
        QTest::keyClick(&shown->window, Qt::Key_Space);
        EXPECT_TRUE(control->property("checked").toBool());
        clickCentre(shown->window, control);
        EXPECT_FALSE(control->property("checked").toBool());
    }
    // A slider moves with the arrow keys and the wheel.
    {
        auto shown = showControl("Components/AppSlider.qml", { { "value", 0.5 }, { "stepSize", 0.1 }, { "width", 300 } }, "app-slider", QSizeF(300, 60));
        QQuickItem* control = shown->item;
        ASSERT_NE(control, nullptr);
        QTest::keyClick(&shown->window, Qt::Key_Right);
        // The tolerance absorbs rounding, since steps of 0.1 have no exact binary form.
        EXPECT_NEAR(control->property("value").toDouble(), 0.6, 1e-9);
        QTest::keyClick(&shown->window, Qt::Key_Left);
        QTest::keyClick(&shown->window, Qt::Key_Left);
        EXPECT_NEAR(control->property("value").toDouble(), 0.4, 1e-9);
        wheelOver(shown->window, control, 120);
        // Only the direction is fixed; how far one notch moves the slider is left open.
        EXPECT_GT(control->property("value").toDouble(), 0.4);
    }
    // A stepper moves with the arrow keys, the wheel and its buttons, within its range.
    {
        auto shown = showControl("Components/AppSpinBox.qml", { { "from", 1 }, { "to", 3 }, { "value", 2 } }, "app-spin-box", QSizeF(200, 60));
        QQuickItem* control = shown->item;
        ASSERT_NE(control, nullptr);
        QQuickWindow& window = shown->window;
        QTest::keyClick(&window, Qt::Key_Up);
        EXPECT_EQ(control->property("value").toInt(), 3);
        // Already at the upper limit of 3, so the second press must neither pass it nor wrap round
        // to 1.
        QTest::keyClick(&window, Qt::Key_Up);
        EXPECT_EQ(control->property("value").toInt(), 3);
        QTest::keyClick(&window, Qt::Key_Down);
        QTest::keyClick(&window, Qt::Key_Down);
        // From 3, three presses reach 2, then 1, and then stay at the lower limit.
        QTest::keyClick(&window, Qt::Key_Down);
        EXPECT_EQ(control->property("value").toInt(), 1);
        wheelOver(window, control, 120);
        EXPECT_EQ(control->property("value").toInt(), 2);
        // The button is part of the control's inside, so it is looked up by its object name.
        QQuickItem* plus = testing_support::findItem(control, QStringLiteral("stepUp"));
        ASSERT_NE(plus, nullptr);
        // From 2 after the wheel to 3, so the button is tested inside the range, where it can have
        // an effect.
        clickCentre(window, plus);
        EXPECT_EQ(control->property("value").toInt(), 3);
    }
    // Segments move with the left and right arrows, stop at the ends and take a click.
    {
        auto shown = showControl("Components/AppSegmentedControl.qml",
            { { "options", frequencyOptions }, { "current", "Semanal" }, { "width", 300 } }, "app-segmented-control", QSizeF(300, 60));
        QQuickItem* control = shown->item;
        ASSERT_NE(control, nullptr);
        QQuickWindow& window = shown->window;
        QJSEngine& engine = *shown->result.engine;
        // The load result owns the control; without this, the wrapper made on the next line could
        // let the engine collect it.
        QQmlEngine::setObjectOwnership(control, QQmlEngine::CppOwnership);
        engine.globalObject().setProperty(QStringLiteral("control"), engine.newQObject(control));
        // Plays the owner's part: the control reports the picked value, and the owner writes it to
        // current.
        engine.evaluate(QStringLiteral("control.picked.connect(function(value) { control.current = value; });"));
        auto current = [&] { return control->property("current").toString(); };
        // The highlight sits under the chosen segment and follows the choice.
        auto highlightCovers = [&](const char* name) {
            QQuickItem* highlight = testing_support::findItem(control, QStringLiteral("segmentHighlight"));
            QQuickItem* segment = testing_support::findItem(control, QString::fromLatin1(name));
            // Null when either item is missing, which is reported by name and not followed by a
            // crash.
            if (!highlight || !segment)
                return ::testing::AssertionFailure() << "missing " << name;
            // Gives the highlight time to finish its move, because its position is compared and
            // not its target.
            QTest::qWait(300);
            // Both rectangles are brought to scene coordinates, since the two items need not share
            // a parent. Half a pixel of difference is allowed, in left edge and width.
            const QRectF under = highlight->mapRectToScene(QRectF(0, 0, highlight->width(), highlight->height()));
            const QRectF chosen = segment->mapRectToScene(QRectF(0, 0, segment->width(), segment->height()));
            if (std::abs(under.left() - chosen.left()) > 0.5 || std::abs(under.width() - chosen.width()) > 0.5)
                return ::testing::AssertionFailure() << "highlight at " << under.left() << "+" << under.width() << ", " << name << " at " << chosen.left() << "+" << chosen.width();
            return ::testing::AssertionSuccess();
        };
        EXPECT_TRUE(highlightCovers("segment_Semanal"));
        QTest::keyClick(&window, Qt::Key_Right);
        EXPECT_EQ(current(), QStringLiteral("Mensual"));
        // "Mensual" is the last segment, so a further step to the right changes nothing.
        QTest::keyClick(&window, Qt::Key_Right);
        EXPECT_EQ(current(), QStringLiteral("Mensual"));
        QTest::keyClick(&window, Qt::Key_Left);
        QTest::keyClick(&window, Qt::Key_Left);
        // Two steps left from "Mensual" pass "Semanal" and end on the first segment.
        EXPECT_EQ(current(), QStringLiteral("Diario"));
        EXPECT_TRUE(highlightCovers("segment_Diario"));
        QQuickItem* weekly = testing_support::findItem(control, QStringLiteral("segment_Semanal"));
        ASSERT_NE(weekly, nullptr);
        clickCentre(window, weekly);
        EXPECT_EQ(current(), QStringLiteral("Semanal"));
        // The index counts from zero, so "Semanal" is 1. It has to follow current, which is what
        // the handler wrote.
        EXPECT_EQ(control->property("currentIndex").toInt(), 1);
    }
    // A drop-down steps with the arrow keys and the wheel; Space opens its list and Escape closes the list alone.
    {
        // The window is far taller than the control, which leaves room for the open list.
        auto shown = showControl("Components/AppComboBox.qml",
            { { "model", QStringList { "Efectivo", "Tarjeta", "Ahorro" } }, { "width", 200 } }, "app-combo-box", QSizeF(240, 300));
        QQuickItem* control = shown->item;
        ASSERT_NE(control, nullptr);
        QQuickWindow& window = shown->window;
        QTest::keyClick(&window, Qt::Key_Down);
        EXPECT_EQ(control->property("currentIndex").toInt(), 1);
        // A turn towards the user goes down the list, from "Tarjeta" to "Ahorro". For the stepper,
        // a turn away raised the value.
        wheelOver(window, control, -120);
        EXPECT_EQ(control->property("currentIndex").toInt(), 2);
        auto* popup = control->property("popup").value<QObject*>();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(&window, Qt::Key_Space);
        // A popup counts as opened only when its entry transition is over, hence the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }));
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }));
        // Opening the list and leaving it with Escape must not alter the choice.
        EXPECT_EQ(control->property("currentIndex").toInt(), 2);
    }
}

TEST(StylingComponents, TheGalleryShowsEveryControlAndItsMenuClosesOnEscape)
{
    auto result = loadQml(QStringLiteral("Components/StylingPreview.qml"));
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* window = qobject_cast<QQuickWindow*>(result.object.get());
    ASSERT_NE(window, nullptr);
    auto* menu = window->findChild<QObject*>(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    // The preview opens its menu by itself while it loads, so the test just waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
    const QString out = QDir(QStringLiteral(COFRELO_BINARY_DIR)).filePath(QStringLiteral("styling-controls.png"));
    EXPECT_TRUE(window->grabWindow().save(out));
    // Every control lies inside the window, one below the other.
    QRectF previous;
    // The names are in the order of the page from the top down, which the comparison with the
    // previous rectangle relies on.
    for (const char* name : { "switchOn", "switchOff", "stepper", "segments", "textField", "searchField", "comboBox", "checkBox", "slider" }) {
        SCOPED_TRACE(name);
        QQuickItem* item = child(window, name);
        ASSERT_NE(item, nullptr);
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        EXPECT_TRUE(QRectF(0, 0, window->width(), window->height()).contains(rect));
        // The first rectangle is empty with its bottom at 0, so the first control passes with any
        // top that is not negative. Touching controls pass, overlapping ones do not.
        EXPECT_GE(rect.top(), previous.bottom());
        previous = rect;
    }
    // The destructive entry draws in the destructive colour.
    auto* destructive = window->findChild<QObject*>(QStringLiteral("destructiveItem"));
    ASSERT_NE(destructive, nullptr);
    const AppSettings settings;
    // The temporary styling lives until the end of this statement, long enough to give its colour.
    EXPECT_EQ(destructive->property("textColor").value<QColor>(), Styling::make(settings)->destructiveColor());
    // The arrow keys move through the entries; Escape closes the menu and nothing else.
    const int before = menu->property("currentIndex").toInt();
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_NE(menu->property("currentIndex").toInt(), before);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }));
    // An Escape that went past the menu could have closed the window beneath it.
    EXPECT_TRUE(window->isVisible());
    // The focused empty field keeps its placeholder.
    QQuickItem* field = child(window, "textField");
    field->forceActiveFocus();
    EXPECT_TRUE(field->hasActiveFocus());
    // The placeholder must stay while the field has the focus and no text, so that the user still
    // sees what belongs in it.
    EXPECT_TRUE(field->property("placeholderShown").toBool());
}

// A menu opened from a section that then goes away closes with it; one open while a sheet is
// lifted into the popup layer stays drawn above that sheet, where it takes the clicks.
TEST(StylingComponents, AMenuClosesWithItsOpenerAndStaysAboveASheetLiftedAfterIt)
{
    auto shown = showProbe(R"(
        import QtQuick
        import QtQuick.Controls
        import Cofrelo.Components
        Item {
            width: 300; height: 400
            property alias sectionShown: section.visible
            function liftSheet() { sheet.parent = Overlay.overlay }
            Item {
                id: section
                width: 300; height: 400
                Item {
                    objectName: "opener"
                    width: 100; height: 30
                    AppMenu {
                        objectName: "menu"
                        AppMenuItem { text: "Cada mes" }
                        AppMenuItem { text: "Cada año" }
                    }
                }
            }
            Rectangle { id: sheet; objectName: "sheetFrame"; width: 300; height: 400; color: "white" }
        }
    )", "MenuProbe", QSizeF(300, 400));
    QQuickItem* item = shown->item;
    ASSERT_NE(item, nullptr);
    auto* menu = item->findChild<QObject*>(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    // Reports success only when the menu is fully open; each use is asserted, as the later steps
    // mean nothing without it.
    const auto open = [&] {
        QMetaObject::invokeMethod(menu, "open");
        return QTest::qWaitFor([&] { return menu->property("opened").toBool(); });
    };

    ASSERT_TRUE(open());
    // The sheet becomes a child of the overlay after the menu is already there. Among siblings of
    // equal z the later one is drawn on top, so the menu needs a higher z to stay above.
    QMetaObject::invokeMethod(item, "liftSheet");
    QTest::qWait(50);
    auto* menuItem = menu->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(menuItem, nullptr);
    // Still found below the probe: lifting changed its visual parent, while this search follows
    // the QObject parents.
    auto* sheet = item->findChild<QQuickItem*>(QStringLiteral("sheetFrame"));
    ASSERT_NE(sheet, nullptr);
    QQuickItem* layer = sheet->parentItem();
    // z orders siblings only, so the menu's content cannot be compared with the sheet directly.
    // The walk climbs to the ancestor that is the sheet's sibling in the layer; null means that
    // there is none.
    QQuickItem* menuLayerChild = menuItem;
    while (menuLayerChild && menuLayerChild->parentItem() != layer)
        menuLayerChild = menuLayerChild->parentItem();
    ASSERT_NE(menuLayerChild, nullptr) << "the menu is not in the popup layer";
    EXPECT_GT(menuLayerChild->z(), sheet->z()) << "the sheet lifted after the menu opened is drawn over it";

    // Hides the section around the opener and not the menu itself, which has to notice that its
    // opener is no longer visible.
    item->setProperty("sectionShown", false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); })) << "the menu outlived its opener";
}

// When the last open popup closes, the keys go back to the item that had them before it opened
// (Qt drops them to the window's root): the screen's Escape works again. A popup over a popup
// leaves them to the one under it first; a popup that closes while a full-window one is still
// leaving waits for it; an item gone meanwhile is not given them.
TEST(StylingComponents, KeysGoBackWhereTheyWereWhenThePopupsClose)
{
    auto shown = showProbe(R"(
        import QtQuick
        import QtQuick.Controls
        import Cofrelo.Components
        Item {
            id: screen
            width: 300; height: 400
            property int escapes: 0
            Keys.onEscapePressed: escapes += 1
            Component.onCompleted: PopupEscapeRouter.watch()
            TextField { objectName: "field"; width: 200 }
            Popup {
                objectName: "outer"
                modal: true; focus: true; closePolicy: Popup.CloseOnEscape
                width: 300; height: 400
                exit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 150 } }
                Button { objectName: "outerButton"; text: "Uno"; focus: true }
            }
            Popup {
                objectName: "inner"
                modal: true; focus: true; closePolicy: Popup.CloseOnEscape
                width: 200; height: 100
                Button { text: "Dos"; focus: true }
            }
        }
    )", "PopupFocusProbe", QSizeF(300, 400));
    QQuickItem* screen = shown->item;
    ASSERT_NE(screen, nullptr);
    QQuickWindow& window = shown->window;
    auto* outer = screen->findChild<QObject*>(QStringLiteral("outer"));
    auto* inner = screen->findChild<QObject*>(QStringLiteral("inner"));
    // Guarded because the last part of the test deletes this item; the pointer then turns null and
    // does not dangle.
    QPointer<QQuickItem> field = child(screen, "field");
    ASSERT_TRUE(outer && inner && field);
    const auto open = [](QObject* popup) {
        QMetaObject::invokeMethod(popup, "open");
        return QTest::qWaitFor([&] { return popup->property("opened").toBool(); });
    };
    // Waits for visible and not for opened, as a popup stays visible until its exit transition has
    // run.
    const auto gone = [](QObject* popup) { return QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }); };
    // Tells whether the focused item lies within the popup, by climbing the visual parents from
    // it. The climb ends well at the popup's content, or at an item whose QObject parent is the
    // popup.
    const auto keysIn = [&](QObject* popup) {
        auto* item = popup->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* at = window.activeFocusItem(); at; at = at->parentItem())
            if (at == item || at->parent() == popup)
                return true;
        return false;
    };

    // This is the item that must get the keys back, so it has to hold them before the first popup
    // opens.
    field->forceActiveFocus();
    ASSERT_TRUE(open(outer));
    ASSERT_TRUE(keysIn(outer));
    ASSERT_TRUE(open(inner));
    // Both popups close on Escape, and this press may close the upper one alone; the next check
    // needs the outer one still there.
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(gone(inner));
    EXPECT_TRUE(QTest::qWaitFor([&] { return keysIn(outer); })) << "the popup under it lost the keys";
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(gone(outer));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.activeFocusItem() == field; })) << "the keys stayed at the root";
    // The field does not use Escape, so the key travels up to the screen. A count of exactly one
    // also shows that neither earlier press leaked through a popup.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(screen->property("escapes").toInt(), 1) << "the screen's Escape did not come back";

    // The small one closes while the full-window one, which had no keys, is still leaving.
    ASSERT_TRUE(open(outer));
    ASSERT_TRUE(open(inner));
    // The outer popup takes 150 ms to fade, so the inner one, closed right after it, can be gone
    // while the other is still on screen.
    QMetaObject::invokeMethod(outer, "close");
    QMetaObject::invokeMethod(inner, "close");
    ASSERT_TRUE(gone(inner));
    ASSERT_TRUE(gone(outer));
    // Checked after both are gone: the field must get the keys although the popup that held them
    // closed first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.activeFocusItem() == field; })) << "the keys stayed at the root";

    // The item that had them goes while a popup is open: they stay at the root.
    ASSERT_TRUE(open(outer));
    // Deletes the remembered item directly, while the popup is open. Giving the focus back later
    // must cope with an item that no longer exists.
    delete field.data();
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(gone(outer));
    // Leaves time for a late attempt to give the keys back, which would otherwise run after the
    // check.
    QTest::qWait(50);
    // Either no item has the keys or the window's root does; both mean that no other item was
    // picked in place of the deleted one.
    EXPECT_TRUE(!window.activeFocusItem() || window.activeFocusItem() == window.contentItem());
}

// A menu's entries made from models, between entries of its own: rows put in front, in the
// middle and at the end, moved, taken out, and a list replaced, while the menu was open and
// after, keep the models' order in the menu and on screen, and Qt Quick prints nothing.
TEST(StylingComponents, AMenusEntriesFollowTheirModelsInPlace)
{
    // Declared before the watcher that fills it, and the watcher before the probe, so that
    // warnings printed while the probe loads are caught as well.
    QStringList printed;
    const testing_support::PrintedWarnings watch(printed);
    auto shown = showProbe(R"(
        import QtQuick
        import Cofrelo.Components
        Item {
            id: root
            width: 300; height: 600
            property var words: ["x", "y"]
            function insertRow(at, name) { rows.insert(at, { "name": name }) }
            function appendRow(name) { rows.append({ "name": name }) }
            function moveRow(from, to) { rows.move(from, to, 1) }
            function removeRow(at) { rows.remove(at) }
            ListModel {
                id: rows
                ListElement { name: "b" }
                ListElement { name: "c" }
            }
            AppMenu {
                id: menu
                objectName: "menu"
                AppMenuItem { text: "first" }
                AppMenuEntries {
                    menu: menu
                    model: rows
                    delegate: AppMenuItem {
                        required property string name
                        text: name
                    }
                }
                AppMenuItem { text: "middle" }
                AppMenuEntries {
                    menu: menu
                    model: root.words
                    delegate: AppMenuItem {
                        required property var modelData
                        text: modelData
                    }
                }
                AppMenuItem { text: "last" }
            }
        }
    )", "MenuEntriesProbe", QSizeF(300, 600));
    QQuickItem* item = shown->item;
    ASSERT_NE(item, nullptr);
    auto* menu = item->findChild<QObject*>(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    // The order as the menu itself keeps it, asked by index. A place without an item shows as "?",
    // so a gap fails the comparison visibly.
    const auto entries = [&] {
        QStringList texts;
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
            texts.append(entry ? entry->property("text").toString() : QStringLiteral("?"));
        }
        return texts;
    };
    // The entries the open menu draws, from the top down.
    const auto drawn = [&] {
        QList<QQuickItem*> shownEntries;
        auto* list = menu->property("contentItem").value<QQuickItem*>();
        // Walks the visual tree level by level. It takes visible menu items at whatever depth,
        // because the list may keep them in inner containers.
        QList<QQuickItem*> below { list };
        while (!below.isEmpty()) {
            QQuickItem* at = below.takeFirst();
            if (at != list && at->inherits("QQuickMenuItem") && at->isVisible())
                shownEntries.append(at);
            below.append(at->childItems());
        }
        // Sorted by position in the scene: the order of the child items says nothing about where
        // they are drawn.
        std::sort(shownEntries.begin(), shownEntries.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
        QStringList texts;
        for (QQuickItem* entry : shownEntries)
            texts.append(entry->property("text").toString());
        return texts;
    };
    // Makes one change, then checks the menu's own order and, with the menu open, the drawn one.
    // Steps build on each other, so each expected list includes the earlier changes. The assertion
    // inside ends only this step, not the test.
    const auto step = [&](const char* what, const std::function<void()>& change, const QStringList& expected) {
        SCOPED_TRACE(what);
        change();
        // Time for the entries to follow their model before the first comparison, which does not
        // wait by itself.
        QTest::qWait(50);
        EXPECT_EQ(entries(), expected);
        QMetaObject::invokeMethod(menu, "open");
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
        // The order may settle some frames after opening, so the comparison is repeated until it
        // holds or the time runs out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return drawn() == expected; })) << drawn().join(", ").toStdString();
        QMetaObject::invokeMethod(menu, "close");
        QTest::qWait(20);
    };
    // Binds a function of the probe to its arguments and returns it for step() to run later; the
    // inner lambda keeps copies of them. An argument left out is a null QVariant. The number 0 is
    // not null, so row 0 can be passed.
    const auto call = [&](const char* function, const QVariant& a = {}, const QVariant& b = {}) {
        return [=] {
            if (!b.isNull())
                QMetaObject::invokeMethod(item, function, Q_ARG(QVariant, a), Q_ARG(QVariant, b));
            else if (!a.isNull())
                QMetaObject::invokeMethod(item, function, Q_ARG(QVariant, a));
        };
    };
    // The entries of both models sit between fixed ones, so an entry put at the menu's end and not
    // at its model's place would show at once.
    step("as built", [] {}, { "first", "b", "c", "middle", "x", "y", "last" });
    step("a row in front", call("insertRow", 0, QStringLiteral("a")), { "first", "a", "b", "c", "middle", "x", "y", "last" });
    // Index 2 counts in the model, which now holds a, b and c: the new row comes before c, fourth
    // in the menu.
    step("a row in the middle", call("insertRow", 2, QStringLiteral("bb")), { "first", "a", "b", "bb", "c", "middle", "x", "y", "last" });
    step("a row at the end", call("appendRow", QStringLiteral("d")), { "first", "a", "b", "bb", "c", "d", "middle", "x", "y", "last" });
    // The row a leaves index 0 and arrives at index 3, so a, b, bb, c, d turns into b, bb, c, a,
    // d.
    step("a row moved", call("moveRow", 0, 3), { "first", "b", "bb", "c", "a", "d", "middle", "x", "y", "last" });
    // Index 1 is bb after the move.
    step("a row taken out", call("removeRow", 1), { "first", "b", "c", "a", "d", "middle", "x", "y", "last" });
    // A plain list is replaced as a whole, from two entries to one; the rows of the other model
    // must keep their places.
    step("a list replaced", [&] { item->setProperty("words", QStringList { QStringLiteral("z") }); },
        { "first", "b", "c", "a", "d", "middle", "z", "last" });
    EXPECT_TRUE(printed.isEmpty()) << printed.join('\n').toStdString();
}

// A menu whose entries a Repeater makes says so as it loads (the load tests fail on it).
TEST(StylingComponents, AMenuWithARepeatersEntriesSaysSo)
{
    QStringList printed;
    // Watches from before the load, as the message is printed while the menu is being built.
    const testing_support::PrintedWarnings watch(printed);
    auto shown = showProbe(R"(
        import QtQuick
        import Cofrelo.Components
        Item {
            width: 300; height: 400
            AppMenu {
                objectName: "repeatedMenu"
                Repeater {
                    model: ["x", "y"]
                    delegate: AppMenuItem { required property var modelData; text: modelData }
                }
            }
        }
    )", "RepeatedMenuProbe", QSizeF(300, 400));
    ASSERT_NE(shown->item, nullptr);
    // One message for the menu, although the Repeater makes two entries; it names the menu by its
    // object name.
    EXPECT_EQ(printed.filter(QStringLiteral("repeatedMenu: entries made by a Repeater")).size(), 1) << printed.join('\n').toStdString();
}

// A drop-down whose owner re-reads its options on each choice (a view-model list): an option
// clicked, or reached with the arrows and taken with Enter, closes the list and is the one shown.
TEST(StylingComponents, ADropDownClosesOnAChoiceThatRebuildsItsOptions)
{
    // The condition in options is always true. It is there so that the binding reads chosen, which
    // makes each choice produce a new list and reset the model while the drop-down is still
    // handling that choice.
    auto shown = showProbe(R"(
        import QtQuick
        import Cofrelo.Components
        Item {
            width: 300; height: 400
            property string chosen: "Efectivo"
            // A new list on every choice, as a view-model's list property re-read.
            readonly property var options: chosen.length >= 0 ? ["Efectivo", "Tarjeta", "Ahorro"] : []
            AppComboBox {
                objectName: "combo"
                width: 200
                model: parent.options
                currentIndex: parent.options.indexOf(parent.chosen)
                onActivated: index => parent.chosen = parent.options[index]
            }
        }
    )", "DropDownProbe", QSizeF(300, 400));
    QQuickItem* item = shown->item;
    ASSERT_NE(item, nullptr);
    QQuickWindow& window = shown->window;
    auto* combo = item->findChild<QQuickItem*>(QStringLiteral("combo"));
    ASSERT_NE(combo, nullptr);
    auto* popup = combo->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    // The text on the closed control, which has to survive the reset of the model; the index alone
    // would not show that.
    const auto shownText = [&] { return combo->property("displayText").toString(); };

    clickCentre(window, combo);
    // The list has to be fully open before its entries are searched for and clicked, or they could
    // still be moving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }));
    QQuickItem* list = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(list, nullptr);
    QQuickItem* savings = nullptr;
    QList<QQuickItem*> below { list };
    while (!below.isEmpty() && !savings) {
        QQuickItem* entry = below.takeFirst();
        // The entries are buttons inside the list's content, so both the type and the text are
        // compared; a label with the same text would not do.
        if (entry->inherits("QQuickAbstractButton") && entry->property("text").toString() == QStringLiteral("Ahorro"))
            savings = entry;
        below.append(entry->childItems());
    }
    ASSERT_NE(savings, nullptr);
    clickCentre(window, savings);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); })) << "the list stayed open after a click";
    // The owner's value and the shown text are checked separately: the choice may arrive while the
    // control falls back to another entry.
    EXPECT_EQ(item->property("chosen").toString(), QStringLiteral("Ahorro"));
    EXPECT_EQ(shownText(), QStringLiteral("Ahorro"));

    // The second choice is made by keyboard alone, starting from "Ahorro", the last option.
    combo->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }));
    // Moves the mark from index 2 to index 1 in the open list; Return then takes "Tarjeta" and has
    // to close the list as the click did.
    QTest::keyClick(&window, Qt::Key_Up);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); })) << "the list stayed open after Enter";
    EXPECT_EQ(item->property("chosen").toString(), QStringLiteral("Tarjeta"));
    EXPECT_EQ(shownText(), QStringLiteral("Tarjeta"));
}
