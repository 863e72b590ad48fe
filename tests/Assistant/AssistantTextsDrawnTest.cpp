#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "Support/DrawnText.h"

using testing_support::undrawnCharacters;

namespace {

QString joined(const QStringList& characters)
{
    return characters.join(QStringLiteral(" | "));
}

} // namespace

// The check itself: a character no font holds is reported, ordinary text is not.
TEST(AssistantTextsDrawnTest, TheCheckReportsACharacterNoFontHolds)
{
    const QString missing = QString::fromUcs4(U"\U0010FFFD");
    EXPECT_EQ(undrawnCharacters(QStringLiteral("Año ≈ 1.0 — ¿sí? ") + missing), QStringList { missing });
}

// Every text of the local engine's table (verdicts, verified answers, the alert's plan, help
// answers) is drawn by the app's fonts as it asks, emoji pictures by the emoji font.
TEST(AssistantTextsDrawnTest, EveryEngineTextIsDrawnByTheAppsFonts)
{
    QFile file(QStringLiteral(":/qt/qml/Cofrelo/Engine/engine-texts.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_GT(table.size(), 100);
    for (auto it = table.begin(); it != table.end(); ++it)
        EXPECT_TRUE(undrawnCharacters(it.value().toString()).isEmpty())
            << it.key().toStdString() << ": " << joined(undrawnCharacters(it.value().toString())).toStdString();
}
