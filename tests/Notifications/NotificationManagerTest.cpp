/*
 * Feeds the user info of answered notices to the manager and watches which in-app notification it
 * posts on the board. Wallet actions lead to the pending reviews after a pause, and an assistant
 * notice leads to its conversation. The manager returns at once whether it took the notice, while
 * the post arrives later through the event loop, so the tests serve events before they count.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Notifications/NotificationManager.h"
#include "Platform/NotificationCenter.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"

namespace {

TEST(NotificationManagerResponse, WalletActionsOpenTheReviewsAfterAPause)
{
    struct Case {
        const char* name;
        QVariantMap userInfo;
        bool routed;
    };
    // Routing compares the action text exactly: a different letter case, a number in place of text
    // and a missing action all leave the notice unrouted.
    const Case cases[] = {
        { "pending notice", { { QStringLiteral("action"), QStringLiteral("open_pending_wallet_reviews") } }, true },
        { "new card notice",
            { { QStringLiteral("action"), QStringLiteral("link_wallet_card") }, { QStringLiteral("cardName"), QStringLiteral("Oro") },
                { QStringLiteral("amount"), 12.5 } },
            true },
        { "other action", { { QStringLiteral("action"), QStringLiteral("open_chat") } }, false },
        { "case differs", { { QStringLiteral("action"), QStringLiteral("Link_Wallet_Card") } }, false },
        { "number", { { QStringLiteral("action"), 1 } }, false },
        { "no user info", {}, false },
    };
    NotificationCenter board;
    UserNotificationCenter center;
    testing_support::TestLanguage language;
    NotificationManager manager(center, language);
    for (const Case& c : cases) {
        int posts = 0;
        qint64 postedAfter = -1;
        QElapsedTimer clock;
        clock.start();
        // The observer writes to this row's counters by reference, so its token is held in the
        // same scope as they are.
        const ObserverToken token = board.addObserver(QStringLiteral("OpenPendingWalletReviews"),
            [&](const Notification&) {
                ++posts;
                postedAfter = clock.elapsed();
            });
        EXPECT_EQ(manager.userNotificationCenterDidReceive(c.userInfo, board), c.routed) << c.name;
        // One pass of the event loop shows that the post was not merely queued for the next turn
        // but waits for its pause.
        QCoreApplication::processEvents();
        EXPECT_EQ(posts, 0) << c.name << ": never at once";
        // A routed notice comes after its pause (however late a loaded machine runs the
        // timer); one that is not routed never comes, even well past the pause.
        const qint64 deadline = c.routed ? 10000 : 700;
        while (clock.elapsed() < deadline && posts == 0)
            testing_support::serveDueEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(posts, c.routed ? 1 : 0) << c.name;
        if (c.routed) {
            // The upper wait of 10 seconds is generous for slow machines; the lower bound of 250
            // ms is what proves the pause.
            EXPECT_GE(postedAfter, 250) << c.name;
        }
    }
}

TEST(NotificationManagerResponse, AnAssistantNoticeOpensItsConversation)
{
    const QUuid session = QUuid::createUuid();
    QList<QVariantMap> opened;
    int walletPosts = 0;
    NotificationCenter board;
    const ObserverToken chat = board.addObserver(QStringLiteral("OpenAIChatSession"),
        [&](const Notification& n) { opened.append(n.userInfo); });
    const ObserverToken wallet = board.addObserver(QStringLiteral("OpenPendingWalletReviews"),
        [&](const Notification&) { ++walletPosts; });
    UserNotificationCenter center;
    testing_support::TestLanguage language;
    NotificationManager manager(center, language);
    // The id travels as upper-case text without braces and must reach the observer as a real QUuid
    // value, equal to the one created above.
    EXPECT_TRUE(manager.userNotificationCenterDidReceive({ { QStringLiteral("chatSessionId"), session.toString(QUuid::WithoutBraces).toUpper() } }, board));
    // Not an identifier: the action decides.
    EXPECT_TRUE(manager.userNotificationCenterDidReceive({ { QStringLiteral("chatSessionId"), QStringLiteral("no-uuid") },
                                                             { QStringLiteral("action"), QStringLiteral("open_pending_wallet_reviews") } }, board));
    // A transaction id alone asks for no screen here, so the answer is false and nothing is
    // posted.
    EXPECT_FALSE(manager.userNotificationCenterDidReceive({ { QStringLiteral("transactionId"), session.toString() } }, board));
    QElapsedTimer clock;
    clock.start();
    // The loop runs the full half second rather than stopping at the first post, so a second,
    // unwanted one would be counted. One post of each kind also shows that the conversation notice
    // did not open the reviews as well.
    while (clock.elapsed() < 500)
        testing_support::serveDueEvents();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value(QStringLiteral("sessionId")).typeId(), QMetaType::QUuid);
    EXPECT_EQ(opened[0].value(QStringLiteral("sessionId")).toUuid(), session);
    EXPECT_EQ(walletPosts, 1);
}

} // namespace
