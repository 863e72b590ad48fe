/*
 * Checks how a keyboard frame becomes the height it covers at the window's bottom, and how the
 * observer moves between shown, hidden and dismissing. Frame changes arrive by direct call, a hide
 * either by direct call or as a notice on the board the observer was made with. The last test
 * reads the height from QML, through the engine the observer was attached to.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include "Platform/NotificationCenter.h"
#include "Views/Styling/KeyboardObserver.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

TEST(KeyboardObserverRule, DockedHeightOverTheWindowBottom)
{
    // The height is the part of the frame above the window's bottom: a frame from 600 to 1000
    // covers 844 - 600 = 244. The frame must also span 70 % of the width, 273 of 390, and that
    // limit itself still counts.
    const QSizeF window(390, 844);
    struct Case {
        const char* name;
        QRectF frame;
        double height;
    };
    const Case cases[] = {
        { "docked", QRectF(0, 544, 390, 300), 300 },
        { "reaching below the bottom", QRectF(0, 600, 390, 400), 244 },
        { "at the bottom", QRectF(0, 844, 390, 300), 0 },
        { "below the bottom", QRectF(0, 900, 390, 300), 0 },
        { "no height", QRectF(0, 544, 390, 0), 0 },
        { "narrower than 70 %", QRectF(0, 544, 272, 300), 0 },
        { "exactly 70 %", QRectF(0, 544, 273, 300), 300 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(KeyboardObserver::dockedHeight(c.frame, window), c.height) << c.name;
}

TEST(KeyboardObserverState, ShowsHidesAndStaysDismissingUntilTheNextKeyboard)
{
    // The board is declared before the observer made with it, so the observer is destroyed first.
    NotificationCenter board;
    const std::unique_ptr<KeyboardObserver> observer = KeyboardObserver::make(board);
    KeyboardObserver& k = *observer;
    const QSizeF window(390, 844);
    EXPECT_FALSE(k.isDismissing()) << "before any keyboard";

    k.handleKeyboardFrameChange(std::nullopt, 0.3, window);
    EXPECT_FALSE(k.isVisible()) << "a change without a frame is ignored";
    EXPECT_FALSE(k.isDismissing());

    k.handleKeyboardFrameChange(QRectF(0, 544, 390, 300), std::nullopt, window);
    EXPECT_DOUBLE_EQ(k.height(), 300);
    EXPECT_TRUE(k.isVisible());
    EXPECT_DOUBLE_EQ(k.animationDuration(), 0.25) << "a show without a duration";

    // The hide reaches the observer as the shell's notice, which the tab view follows too.
    board.post(ShellNotifications::keyboardWillHide, {},
        { { ShellNotifications::keyboardAnimationDurationKey, 0.35 } });
    // Lets a delivery that waits in the event loop reach the observer before the checks.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(k.height(), 0);
    EXPECT_FALSE(k.isVisible());
    EXPECT_TRUE(k.isDismissing());
    // The posted 0.35 s is cut to 0.2; a shorter time such as 0.1 is kept, and a hide that names
    // none gets 0.2.
    EXPECT_DOUBLE_EQ(k.animationDuration(), 0.2) << "at most 0.2 s";
    k.handleKeyboardHide({ { ShellNotifications::keyboardAnimationDurationKey, 0.1 } });
    EXPECT_DOUBLE_EQ(k.animationDuration(), 0.1);
    k.handleKeyboardHide({});
    EXPECT_DOUBLE_EQ(k.animationDuration(), 0.2);
    // Then the frame change of the same hide: the same end state.
    k.handleKeyboardFrameChange(QRectF(0, 844, 390, 300), 0.25, window);
    // A frame starting at 844 covers nothing, so this change counts as a collapse and must not
    // undo the dismissing state left by the hide.
    EXPECT_TRUE(k.isDismissing());
    EXPECT_FALSE(k.isVisible());
    EXPECT_DOUBLE_EQ(k.animationDuration(), KeyboardObserver::collapseSeconds);

    k.handleKeyboardFrameChange(QRectF(0, 544, 390, 300), 0.4, window);
    EXPECT_FALSE(k.isDismissing()) << "a keyboard shows again";
    k.handleKeyboardFrameChange(QRectF(0, 544, 200, 300), 0.4, window);
    // 200 of 390 is below the 70 % limit, so a visible keyboard that turns narrow goes through the
    // same collapse as a hidden one.
    EXPECT_DOUBLE_EQ(k.height(), 0) << "a narrow keyboard counts as none";
    EXPECT_FALSE(k.isVisible());
    EXPECT_TRUE(k.isDismissing());
}

// QML reads the observer its engine was given, which stays the program's.
TEST(KeyboardObserverState, QmlReadsTheObserverItsEngineWasGiven)
{
    NotificationCenter board;
    const std::unique_ptr<KeyboardObserver> observer = KeyboardObserver::make(board);
    KeyboardObserver& k = *observer;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The observer is attached before the component is created, so that the binding finds it when
    // it is first evaluated.
    ServicesLookup::attachArea(engine, &k);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Cofrelo.Components\nQtObject { property real shown: KeyboardObserver.height }", QUrl());
    std::unique_ptr<QObject> reader(component.create());
    ASSERT_TRUE(reader) << component.errorString().toStdString();
    k.handleKeyboardFrameChange(QRectF(0, 544, 390, 300), std::nullopt, QSizeF(390, 844));
    // The reader was created before the frame change, so 300 shows that the binding was told of
    // the new height and not just read once.
    EXPECT_DOUBLE_EQ(reader->property("shown").toDouble(), 300);
    // With C++ ownership the engine leaves the object alone, which matters because the unique_ptr
    // deletes it.
    EXPECT_EQ(QQmlEngine::objectOwnership(&k), QQmlEngine::CppOwnership);
}

} // namespace
