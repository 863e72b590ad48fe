/*
 * Follows an emoji from typed text to the caller. accept() reduces the text to one whole emoji or
 * refuses it, emits emojiSelected, and then lowers the presented flag if dismissOnSelection is on.
 * Further tests check that the grid's entries all pass the same single-emoji rule, and that the
 * QML popup opens with its flag and reports when it is closed.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include "Support/QmlTesting.h"
#include "UI/Emoji.h"
#include "Views/FormComponents/EmojiKeyboardModel.h"

TEST(EmojiKeyboard, EachPickIsOneEmojiOrNothing)
{
    // Three people linked by zero-width joiners: five code points that are drawn as one emoji, so
    // the text cannot be cut by code point.
    const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    // Two regional indicators form one flag; neither half is a pick by itself.
    const QString flag = QString::fromUcs4(U"\U0001F1F2\U0001F1FD");
    // A thumb followed by a skin tone modifier, which has to stay attached to it.
    const QString thumbs = QString::fromUcs4(U"\U0001F44D\U0001F3FD");
    const QString pizza = QString::fromUcs4(U"\U0001F355");
    const QString burger = QString::fromUcs4(U"\U0001F354");
    // Pairs of typed text and expected pick. With two emoji the last one wins, and letters or
    // spaces around an emoji are dropped, so "a", pizza and a space give pizza.
    const std::pair<QString, QString> cases[] = {
        { QString(), QString() },
        { QStringLiteral("abc"), QString() },
        { pizza + burger, burger },
        { family, family },
        { flag, flag },
        { thumbs, thumbs },
        { QStringLiteral("a") + pizza + QStringLiteral(" "), pizza },
    };
    for (const auto& [typed, expected] : cases) {
        // A fresh keyboard for each case, so the signal count starts at zero.
        EmojiKeyboardModel keyboard;
        keyboard.setDismissOnSelection(false);
        keyboard.setPresented(true);
        QSignalSpy selected(&keyboard, &EmojiKeyboardModel::emojiSelected);
        EXPECT_EQ(keyboard.accept(typed), !expected.isEmpty()) << typed.toStdString();
        EXPECT_EQ(selected.size(), expected.isEmpty() ? 0 : 1);
        if (!expected.isEmpty()) {
            EXPECT_EQ(selected.at(0).at(0).toString(), expected);
        }
        EXPECT_TRUE(keyboard.isPresented()) << "stays open without dismissOnSelection";
    }
}

TEST(EmojiKeyboard, DismissOnSelectionAndTheCallerFlag)
{
    EmojiKeyboardModel keyboard;
    keyboard.setPresented(true);
    QSignalSpy selected(&keyboard, &EmojiKeyboardModel::emojiSelected);
    QSignalSpy flag(&keyboard, &EmojiKeyboardModel::presentedEdited);
    // The callback comes first, then the flag goes down.
    QObject::connect(&keyboard, &EmojiKeyboardModel::emojiSelected, &keyboard, [&] { EXPECT_TRUE(keyboard.isPresented()); });
    // Dismissing was not switched off here, so this also shows that a pick closes the keyboard by
    // default.
    ASSERT_TRUE(keyboard.accept(QString::fromUcs4(U"\U0001F3AF")));
    EXPECT_EQ(selected.size(), 1);
    EXPECT_FALSE(keyboard.isPresented());
    ASSERT_EQ(flag.size(), 1);
    EXPECT_FALSE(flag.at(0).at(0).toBool());

    // Three picks with the keyboard kept open: three callbacks.
    EmojiKeyboardModel open;
    // Has to be off before the first pick, or that pick would close the keyboard.
    open.setDismissOnSelection(false);
    open.setPresented(true);
    QSignalSpy picks(&open, &EmojiKeyboardModel::emojiSelected);
    for (int i = 0; i < 3; ++i)
        open.accept(open.emojis().at(i));
    EXPECT_EQ(picks.size(), 3);
    EXPECT_TRUE(open.isPresented());
}

TEST(EmojiKeyboard, GridHoldsPresentationEmojiOnly)
{
    const QStringList& all = EmojiKeyboardModel::presentationEmojis();
    EXPECT_GT(all.size(), 1000);
    // Each entry must come back unchanged from the single-emoji check; one that was shortened or
    // refused would differ from what its grid cell shows.
    for (const QString& e : all)
        ASSERT_EQ(Emoji::singleEmojiOrNil(e), e) << e.toStdString();
    EXPECT_TRUE(all.contains(QString::fromUcs4(U"\U0001F355")));
    EXPECT_FALSE(all.contains(QString::fromUcs4(U"\U0001F1F2"))) << "regional indicators are parts of flags";
    EXPECT_FALSE(all.contains(QStringLiteral("#")));
}

TEST(EmojiKeyboard, ViewLoadsAndFollowsItsFlag)
{
    auto result = testing_support::loadQml(QStringLiteral("FormComponents/EmojiKeyboardInputView.qml"));
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    QQuickWindow window;
    window.resize(390, 844);
    item->setParentItem(window.contentItem());
    window.show();
    auto* popup = item->findChild<QObject*>(QStringLiteral("emojiKeyboard"));
    ASSERT_TRUE(popup);
    // A popup needs an item inside a window to open in, so its parent is set before the flag is
    // raised.
    popup->setProperty("parent", QVariant::fromValue(window.contentItem()));
    item->setProperty("isPresented", true);
    EXPECT_TRUE(popup->property("visible").toBool());
    QSignalSpy edited(item, SIGNAL(presentedEdited(bool)));
    // Closes the popup itself while isPresented is still true, as a dismissal from inside would;
    // the caller hears of it through the signal.
    QMetaObject::invokeMethod(popup, "close");
    EXPECT_EQ(edited.size(), 1) << "closing by other means lowers the caller's flag";
}
