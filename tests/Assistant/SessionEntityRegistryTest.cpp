/*
 * Pins how a registry hands out short tags for ids, resolves tags back, and picks the ids to show
 * for an answer. Tag numbers follow registration order within each kind, so each test registers
 * its ids first and then expects tx[i] under TX(i+1). The flag given when registering marks an id
 * as found by a search or tool. Flagged transactions override whatever tags are named, while
 * flagged objectives are only the fallback when no tag is found.
 */
#include <gtest/gtest.h>

#include "Assistant/SessionEntityRegistry.h"

namespace {

QList<QUuid> ids(int n)
{
    QList<QUuid> out;
    for (int i = 0; i < n; ++i)
        out.append(QUuid::createUuid());
    return out;
}

TEST(SessionEntityRegistry, TagsCountPerKindAndNormaliseOnLookup)
{
    SessionEntityRegistry r;
    const auto tx = ids(5);
    EXPECT_EQ(r.registerTransaction(tx[0], false), QStringLiteral("TX1"));
    // Registering an id again keeps its tag, so the loop below starts at 1 and leaves tx[2] as
    // TX3.
    EXPECT_EQ(r.registerTransaction(tx[0], true), QStringLiteral("TX1"));
    for (int i = 1; i < 5; ++i)
        r.registerTransaction(tx[i], false);
    EXPECT_EQ(r.registerObjective(QUuid::createUuid(), false), QStringLiteral("OBJ1"));
    EXPECT_EQ(r.registerAccount(QUuid::createUuid()), QStringLiteral("ACC1"));
    for (const QString& tag : { QStringLiteral("TX3"), QStringLiteral("tx3"), QStringLiteral("[TX3]"), QStringLiteral(" [tx3]\n") })
        EXPECT_EQ(r.uuidForTransactionTag(tag), tx[2]) << tag.toStdString();
    // Blanks inside the brackets or the tag and a leading zero are not forgiven; TX9 is well
    // formed but was never registered.
    for (const QString& tag : { QStringLiteral("[ TX3 ]"), QStringLiteral("TX 3"), QStringLiteral("TX03"), QStringLiteral("TX9") })
        EXPECT_FALSE(r.uuidForTransactionTag(tag)) << tag.toStdString();
}

TEST(SessionEntityRegistry, MovementSearchResultsTakePrecedence)
{
    SessionEntityRegistry r;
    const auto tx = ids(4);
    for (const QUuid& id : tx)
        r.registerTransaction(id, false);
    EXPECT_TRUE(r.resolveTransactionIds({ QStringLiteral("TX1") }, {}, false).isEmpty());
    // Named tags win over the text, so TX4 is ignored; the repeat and the unknown TX9 drop out.
    EXPECT_EQ(r.resolveTransactionIds({ QStringLiteral("TX2"), QStringLiteral("tx1"), QStringLiteral("TX2"), QStringLiteral("TX9") },
                  QStringLiteral("ver TX4"), true),
        (QList<QUuid> { tx[1], tx[0] }));
    // TX10abc must not be read as TX1.
    EXPECT_EQ(r.resolveTransactionIds({}, QStringLiteral("ver TX4, tx4 y TX10abc"), true), (QList<QUuid> { tx[3] }));
    EXPECT_EQ(r.resolveGeminiTransactionIds(QStringLiteral("[TX2] y [tx1] y [TX2]"), 6), (QList<QUuid> { tx[1], tx[0] }));
    EXPECT_TRUE(r.resolveGeminiTransactionIds(QString(), 6).isEmpty());
    EXPECT_TRUE(r.resolveGeminiTransactionIds(QStringLiteral("TX1"), 0).isEmpty());

    // Search results: A (plain), B (search), A (search) gives B, A, whatever the tags say.
    EXPECT_FALSE(r.hasSearchTransactionMatches());
    r.registerTransaction(tx[1], true);
    r.registerTransaction(tx[0], true);
    EXPECT_TRUE(r.hasSearchTransactionMatches());
    // Order follows the flagged registrations, not the tag numbers.
    EXPECT_EQ(r.resolveTransactionIds({ QStringLiteral("TX4") }, QStringLiteral("TX3"), true), (QList<QUuid> { tx[1], tx[0] }));

    SessionEntityRegistry many;
    for (const QUuid& id : ids(40))
        many.registerTransaction(id, true);
    EXPECT_EQ(many.resolveTransactionIds({}, {}, true).size(), 30);
}

TEST(SessionEntityRegistry, ObjectivesFallBackToTheToolsFirstThree)
{
    SessionEntityRegistry r;
    const auto obj = ids(5);
    for (const QUuid& id : obj)
        r.registerObjective(id, true);
    EXPECT_TRUE(r.hasObjectiveMatches());
    EXPECT_EQ(r.resolveObjectiveIds({}, QStringLiteral("sin etiquetas"), true), (QList<QUuid> { obj[0], obj[1], obj[2] }));
    EXPECT_EQ(r.resolveObjectiveIds({}, QString(), true, 2), (QList<QUuid> { obj[0], obj[1] }));
    EXPECT_EQ(r.resolveObjectiveIds({}, QStringLiteral("mira OBJ5"), true, 10), (QList<QUuid> { obj[4] }));
    // A named tag beats one in the text, which in turn beats the first three.
    EXPECT_EQ(r.resolveObjectiveIds({ QStringLiteral("[obj4]") }, QStringLiteral("OBJ5"), true), (QList<QUuid> { obj[3] }));
    EXPECT_TRUE(r.resolveObjectiveIds({ QStringLiteral("OBJ1") }, {}, false).isEmpty());
}

TEST(SessionEntityRegistry, DebugSummaryListsTagsInTextOrder)
{
    SessionEntityRegistry r;
    EXPECT_EQ(r.debugSummary(), QStringLiteral("Ninguno registrado en este turno"));
    for (const QUuid& id : ids(10))
        r.registerTransaction(id, false);
    r.registerAccount(QUuid::createUuid());
    // Text order puts TX10 before TX2; a kind with nothing registered gets no section.
    EXPECT_EQ(r.debugSummary(),
        QStringLiteral("Movimientos: TX1, TX10, TX2, TX3, TX4, TX5, TX6, TX7, TX8, TX9 | Cuentas: ACC1"));
}

} // namespace
