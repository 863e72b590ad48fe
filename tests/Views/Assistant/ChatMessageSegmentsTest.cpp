/*
 * Checks how a reply's raw text becomes an ordered list of segments, and what is derived from that
 * list. Parsing splits the text at quotes, dividers, record tags and fenced proposal blocks; other
 * checks cover the copy text and the action chosen for an objective. The last test goes through
 * the row builder, which keeps the parsed segments per message so that ids inside them stay stable
 * between calls.
 */
#include <gtest/gtest.h>

#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Views/Assistant/ChatMessageSegments.h"
#include "Views/Assistant/ChatRowBuilder.h"

namespace {

using namespace ChatMessageSegments;

// Reduces the segments to their kinds, so one comparison checks both their number and their order.
QList<Kind> kinds(const QList<Segment>& segments)
{
    QList<Kind> out;
    for (const Segment& s : segments)
        out.append(s.kind);
    return out;
}

TEST(ChatMessageSegments, PartsInOrder)
{
    // The bare ">" line is dropped, which joins the quote into "uno\ndos". The tag in the middle
    // of a line cuts it into text, objective and text.
    const QString reply = QStringLiteral("Hola\n> uno\n>\n> dos\nTexto [OBJ:6F9619FF-8B86-D011-B42D-00C04FC964FF:editar] fin\n"
                                         "***\n```transaction_proposals\n[{\"title\":\"Café\",\"amount\":45}]\n```\n[TX:6F9619FF-8B86-D011-B42D-00C04FC964FF]");
    const QList<Segment> s = displaySegments(reply);
    EXPECT_EQ(kinds(s), (QList<Kind> { Kind::text, Kind::quote, Kind::text, Kind::referencedObjective, Kind::text, Kind::divider,
                            Kind::proposalBlock, Kind::referencedTransaction }));
    EXPECT_EQ(s[1].text, QStringLiteral("uno\ndos"));
    EXPECT_EQ(s[3].action, ObjectiveActionContext::edit);
    ASSERT_EQ(s[6].proposals.transactions.size(), 1);
    EXPECT_EQ(s[6].proposals.transactions[0].title, QStringLiteral("Café"));
}

TEST(ChatMessageSegments, FallbacksAndCopyText)
{
    testing_support::TestLanguage appLanguage;
    appLanguage.setLanguage(AppLanguage::Spanish);
    // Dots and spaces alone count as no answer, so one fallback segment is returned instead of an
    // empty list.
    const QList<Segment> empty = displaySegments(QStringLiteral(" ... "));
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].text.startsWith(QStringLiteral("No se pudo obtener una respuesta clara")));
    EXPECT_EQ(copyText(empty), empty[0].text);
    // The quote mark is put once before the whole quote, not before each of its lines.
    EXPECT_EQ(copyText(displaySegments(QStringLiteral("> a\n> b"))), QStringLiteral("> a\nb"));
    appLanguage.setLanguage(AppLanguage::System);
}

TEST(ChatMessageSegments, ObjectiveActionRule)
{
    // The words are consulted only for an automatic tag. Signs of both actions cancel out and
    // leave it automatic, while an explicit tag wins over the text.
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::automatic, QStringLiteral("Puedes aportar más")), ObjectiveActionContext::contribute);
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::automatic, QStringLiteral("Puedes renombrar la meta")), ObjectiveActionContext::edit);
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::automatic, QStringLiteral("aportar o editar")), ObjectiveActionContext::automatic);
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::automatic, QStringLiteral("Tus Ahorros")), ObjectiveActionContext::contribute);
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::edit, QStringLiteral("aportar")), ObjectiveActionContext::edit);
}

} // namespace

namespace {

TEST(ChatMessageSegments, RowsKeepEachReplysSegmentsUntilItsTextChanges)
{
    // No store is passed: segmentsFor() works from the message id and the text alone.
    ChatRowBuilder rows(nullptr);
    const QUuid id = QUuid::createUuid();
    const QString reply = QStringLiteral("Uno\n\n```goal_proposals\n[{\"title\":\"Viaje\",\"targetAmount\":100}]\n```");
    const QList<Segment> first = rows.segmentsFor(id, reply);
    ASSERT_EQ(first.size(), 2);
    // The same records while the text stays, so a card keeps its proposal.
    EXPECT_EQ(rows.segmentsFor(id, reply)[1].proposals.goals[0].id, first[1].proposals.goals[0].id);
    // The same text under another message id is parsed separately, so its proposal gets an id of
    // its own.
    EXPECT_NE(rows.segmentsFor(QUuid::createUuid(), reply)[1].proposals.goals[0].id, first[1].proposals.goals[0].id);
    const QList<Segment> edited = rows.segmentsFor(id, QStringLiteral("Dos"));
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited[0].text, QStringLiteral("Dos"));
}

} // namespace
