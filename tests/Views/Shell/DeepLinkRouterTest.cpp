/*
 * Feeds link texts to DeepLinkRouter::route and checks the tab, the delay and the notifications
 * that come back. Good links sit in a table of LinkCase rows, each compared by expectRoute with
 * the exact posts in their exact order. Bad links sit in a plain list and must yield no route
 * together with a reason. The router is called statically and returns a value, so nothing is
 * posted here and no waiting is needed.
 */
#include <gtest/gtest.h>

#include "Views/Shell/DeepLinkRouter.h"

namespace {

// Both ids are upper case without braces, the form the router hands on, so they can be compared
// directly with posted values even when the link held lower case.
const QString A = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
const QString B = QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7");

struct Expected {
    QString name;
    // A default QVariant here means that the post must carry no object at all.
    QVariant object;
    QVariantMap userInfo;
};

struct LinkCase {
    // A borrowed pointer: the std::string behind it has to outlive the table of cases.
    const char* link;
    int tab;
    int delayMs;
    QList<Expected> posts;
};

// The ASSERT macros return from this helper only, so one failing link ends its own comparison and
// the caller's loop goes on with the next case.
void expectRoute(const LinkCase& c)
{
    // All failures inside the helper share the same source lines, so the link text is what tells
    // the cases apart.
    SCOPED_TRACE(c.link);
    QString why;
    const auto route = DeepLinkRouter::route(QString::fromUtf8(c.link), &why);
    ASSERT_TRUE(route.has_value()) << why.toStdString();
    EXPECT_EQ(route->tab, c.tab);
    EXPECT_EQ(route->delayMs, c.delayMs);
    // Must stop here on a size mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(route->posts.size(), c.posts.size());
    for (qsizetype i = 0; i < c.posts.size(); ++i) {
        EXPECT_EQ(route->posts[i].name, c.posts[i].name);
        EXPECT_EQ(route->posts[i].object, c.posts[i].object);
        EXPECT_EQ(route->posts[i].userInfo, c.posts[i].userInfo);
    }
}

} // namespace

TEST(DeepLinkRouter, EveryHostOfTheGrammar)
{
    const QString lowerA = A.toLower();
    const std::string accountQuery = "cofrelo://account?id=" + A.toStdString();
    const std::string accountPath = "cofrelo://account/" + A.toStdString();
    // The doubled and the trailing slash add empty path segments, which must be skipped so that
    // the id is still found.
    const std::string accountSlashes = "cofrelo://account//" + A.toStdString() + "/";
    const std::string accountUpperHost = "cofrelo://ACCOUNT?id=" + A.toStdString();
    const std::string accountLower = "cofrelo://account?id=" + lowerA.toStdString();
    // An empty id in the query does not hide the one in the path; the path id is used.
    const std::string accountEmptyIdPath = "cofrelo://account/" + A.toStdString() + "?id=";
    const std::string breakdown = "cofrelo://breakdown?accountId=" + A.toStdString() + "&date=100";
    const std::string breakdownNoDate = "cofrelo://breakdown?accountId=" + A.toStdString();
    // With id=B ahead of accountId=A, the post carries B, still under the key accountId.
    const std::string breakdownIdFirst = "cofrelo://breakdown?id=" + B.toStdString() + "&accountId=" + A.toStdString();
    // A date without "=" counts as not given, so the post has no dateTimestamp. This differs from
    // "date=", which the rejection test below expects to fail.
    const std::string breakdownValuelessDate = "cofrelo://breakdown?accountId=" + A.toStdString() + "&date";
    const std::string breakdownFraction = "cofrelo://breakdown?accountId=" + A.toStdString() + "&date=1740744000.5";
    const std::string transaction = "cofrelo://transaction?id=" + B.toStdString();
    // When id is repeated the first value counts: B followed by A gives B.
    const std::string transactionFirstWins = "cofrelo://transaction?id=" + B.toStdString() + "&id=" + A.toStdString();

    const QList<Expected> accountPosts {
        { QStringLiteral("OpenAccountFromWidget"), A, {} },
        { QStringLiteral("OpenAccountFromSpotlight"), A, {} },
    };
    // The three posts keep this order, and only the basis text differs between the overview and
    // filter links.
    const auto overview = [](const char* basis) {
        return QList<Expected> {
            { QStringLiteral("DismissAccountDetail"), {}, {} },
            { QStringLiteral("SetAccountingBasis"), QString::fromLatin1(basis), {} },
            { QStringLiteral("ResetSelectedAccount"), {}, {} },
        };
    };

    const std::string objectiveLower = "cofrelo://objectives?id=" + A.toLower().toStdString();
    // The c_str() pointers in the rows stay valid because the strings above are const locals that
    // live until the test ends.
    const std::vector<LinkCase> cases {
        { accountQuery.c_str(), 0, 300, accountPosts },
        { accountPath.c_str(), 0, 300, accountPosts },
        { accountSlashes.c_str(), 0, 300, accountPosts },
        { accountUpperHost.c_str(), 0, 300, accountPosts },
        // Ids are handed on in their canonical upper-case form.
        { accountLower.c_str(), 0, 300, accountPosts },
        { accountEmptyIdPath.c_str(), 0, 300, accountPosts },
        { "cofrelo://commitments", 1, 0, {} },
        { "cofrelo://recurring", 1, 0, {} },
        { "cofrelo://budgets", 0, 300, { { QStringLiteral("OpenBudgetsFromWidget"), {}, {} } } },
        { "cofrelo://objectives", 2, 0, {} },
        { objectiveLower.c_str(), 2, 0, { { QStringLiteral("OpenObjectiveFromSpotlight"), A, {} } } },
        { breakdown.c_str(), 0, 300,
            { { QStringLiteral("OpenTDCPaymentBreakdown"), {},
                { { QStringLiteral("accountId"), A }, { QStringLiteral("dateTimestamp"), 100.0 } } } } },
        { breakdownFraction.c_str(), 0, 300,
            { { QStringLiteral("OpenTDCPaymentBreakdown"), {},
                { { QStringLiteral("accountId"), A }, { QStringLiteral("dateTimestamp"), 1740744000.5 } } } } },
        { breakdownNoDate.c_str(), 0, 300,
            { { QStringLiteral("OpenTDCPaymentBreakdown"), {}, { { QStringLiteral("accountId"), A } } } } },
        { breakdownValuelessDate.c_str(), 0, 300,
            { { QStringLiteral("OpenTDCPaymentBreakdown"), {}, { { QStringLiteral("accountId"), A } } } } },
        { breakdownIdFirst.c_str(), 0, 300,
            { { QStringLiteral("OpenTDCPaymentBreakdown"), {}, { { QStringLiteral("accountId"), B } } } } },
        { transaction.c_str(), 0, 300, { { QStringLiteral("OpenTransactionDetail"), B, {} } } },
        { transactionFirstWins.c_str(), 0, 300, { { QStringLiteral("OpenTransactionDetail"), B, {} } } },
        { "cofrelo://overview", 0, 100, overview("cash") },
        { "cofrelo://filter", 0, 100, overview("cash") },
        { "cofrelo://overview?filter=accrual", 0, 100, overview("accrual") },
        { "cofrelo://filter?basis=accrual", 0, 100, overview("accrual") },
        { "cofrelo://overview?filter", 0, 100, overview("cash") },
        { "cofrelo://overview?basis=cash&filter=accrual", 0, 100, overview("cash") },
    };
    for (const auto& c : cases)
        expectRoute(c);
}

TEST(DeepLinkRouter, BadLinksAreRejected)
{
    const std::string longLink = "cofrelo://account?id=" + std::string(3000, 'a');
    const std::string wrongScheme = "https://account?id=" + A.toStdString();
    const std::string upperScheme = "COFRELO://account?id=" + A.toStdString();
    // Holds std::string rather than pointers because many entries are temporaries built by
    // concatenation, which would be gone before the loop runs.
    const std::vector<std::string> links {
        wrongScheme,
        upperScheme,
        "cofrelo",
        "",
        longLink,
        "cofrelo://settings",
        "cofrelo:",
        "cofrelo:///",
        "cofrelo://account?id=",
        "cofrelo://account",
        "cofrelo://account?id=ABC",
        "cofrelo://account/ABC",
        "cofrelo://account?id=' OR 1=1 --",
        "cofrelo://account/../../etc/passwd",
        "cofrelo://breakdown?date=1",
        "cofrelo://objectives?id=viaje",
        "cofrelo://objectives?id=",
        "cofrelo://breakdown?accountId=&date=1",
        "cofrelo://breakdown?accountId=" + A.toStdString() + "&date=abc",
        "cofrelo://breakdown?accountId=" + A.toStdString() + "&date=",
        "cofrelo://breakdown?accountId=" + A.toStdString() + "&date=nan",
        "cofrelo://breakdown?accountId=" + A.toStdString() + "&date=inf",
        "cofrelo://breakdown?accountId=" + A.toStdString() + "&date=1e300",
        "cofrelo://breakdown?accountId=" + A.toStdString() + "&date=-5",
        "cofrelo://breakdown?accountId=" + A.toStdString() + "&date=100%20",
        "cofrelo://transaction",
        "cofrelo://transaction?id=",
        "cofrelo://transaction?id=12",
        "cofrelo://overview?filter=",
        "cofrelo://overview?filter=everything",
        "cofrelo://filter?basis=Cash",
    };
    for (const auto& link : links) {
        // Declared inside the loop so that a reason left by one link cannot satisfy the check for
        // the next.
        QString why;
        EXPECT_FALSE(DeepLinkRouter::route(QString::fromStdString(link), &why).has_value()) << link;
        EXPECT_FALSE(why.isEmpty()) << link;
    }
}
