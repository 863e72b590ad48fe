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

TEST(ChatMessageSegments, MeaningfulText)
{
    const std::pair<const char*, bool> cases[] = { { "", false }, { "  `json`  ", false }, { "«proposals»", false },
        { "[ ]", false }, { "123 ...", false }, { "Hola", true }, { "(texto)", true }, { "\"Listo\"", true } };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(isMeaningfulUserText(QString::fromUtf8(text)), expected) << text;
}

TEST(ChatMessageSegments, PartsInOrder)
{
    const QString reply = QStringLiteral("Hola\n> uno\n>\n> dos\nTexto [OBJ:6F9619FF-8B86-D011-B42D-00C04FC964FF:editar] fin\n"
                                         "***\n```transaction_proposals\n[{\"title\":\"Café\"}]\n```\n[TX:6F9619FF-8B86-D011-B42D-00C04FC964FF]");
    const QList<Segment> s = parseSegments(reply);
    EXPECT_EQ(kinds(s), (QList<Kind> { Kind::text, Kind::quote, Kind::text, Kind::referencedObjective, Kind::text, Kind::divider,
                            Kind::proposalBlock, Kind::referencedTransaction }));
    EXPECT_EQ(s[1].text, QStringLiteral("uno\ndos"));
    EXPECT_EQ(s[3].action, ObjectiveAction::edit);
    EXPECT_EQ(s[6].blockLabel, QStringLiteral("transaction_proposals"));
}

TEST(ChatMessageSegments, FallbacksAndCopyText)
{
    LocalizationManager::shared().setLanguage(AppLanguage::Spanish);
    const QList<Segment> empty = displaySegments(QStringLiteral(" ... "));
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].text.startsWith(QStringLiteral("No se pudo obtener una respuesta clara")));
    EXPECT_EQ(copyText(empty), empty[0].text);
    EXPECT_EQ(copyText(parseSegments(QStringLiteral("> a\n> b"))), QStringLiteral("> a\nb"));
    LocalizationManager::shared().setLanguage(AppLanguage::System);
}

TEST(ChatMessageSegments, ObjectiveActionRule)
{
    EXPECT_EQ(actionForWord(QStringLiteral(" Aportar ")), ObjectiveAction::contribute);
    EXPECT_EQ(actionForWord(QStringLiteral("ajustes")), ObjectiveAction::edit);
    EXPECT_EQ(actionForWord(QStringLiteral("ver")), ObjectiveAction::automatic);
    EXPECT_EQ(objectiveContext(ObjectiveAction::automatic, QStringLiteral("Puedes aportar más")), ObjectiveAction::contribute);
    EXPECT_EQ(objectiveContext(ObjectiveAction::automatic, QStringLiteral("Puedes renombrar la meta")), ObjectiveAction::edit);
    EXPECT_EQ(objectiveContext(ObjectiveAction::automatic, QStringLiteral("aportar o editar")), ObjectiveAction::automatic);
    EXPECT_EQ(objectiveContext(ObjectiveAction::automatic, QStringLiteral("Tus Ahorros")), ObjectiveAction::contribute);
    EXPECT_EQ(objectiveContext(ObjectiveAction::edit, QStringLiteral("aportar")), ObjectiveAction::edit);
}

} // namespace
