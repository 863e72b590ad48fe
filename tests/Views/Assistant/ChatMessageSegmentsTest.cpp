#include <gtest/gtest.h>

#include "Managers/LocalizationManager.h"
#include "Views/Assistant/ChatMessageSegments.h"

namespace {

using namespace ChatMessageSegments;

QList<Kind> kinds(const QList<Segment>& segments)
{
    QList<Kind> out;
    for (const Segment& s : segments)
        out.append(s.kind);
    return out;
}

TEST(ChatMessageSegments, PartsInOrder)
{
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
    LocalizationManager::shared().setLanguage(AppLanguage::Spanish);
    const QList<Segment> empty = displaySegments(QStringLiteral(" ... "));
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].text.startsWith(QStringLiteral("No se pudo obtener una respuesta clara")));
    EXPECT_EQ(copyText(empty), empty[0].text);
    EXPECT_EQ(copyText(displaySegments(QStringLiteral("> a\n> b"))), QStringLiteral("> a\nb"));
    LocalizationManager::shared().setLanguage(AppLanguage::System);
}

TEST(ChatMessageSegments, ObjectiveActionRule)
{
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::automatic, QStringLiteral("Puedes aportar más")), ObjectiveActionContext::contribute);
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::automatic, QStringLiteral("Puedes renombrar la meta")), ObjectiveActionContext::edit);
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::automatic, QStringLiteral("aportar o editar")), ObjectiveActionContext::automatic);
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::automatic, QStringLiteral("Tus Ahorros")), ObjectiveActionContext::contribute);
    EXPECT_EQ(objectiveContext(ObjectiveActionContext::edit, QStringLiteral("aportar")), ObjectiveActionContext::edit);
}

} // namespace
