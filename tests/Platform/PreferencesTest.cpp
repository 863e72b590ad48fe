#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "Platform/AppPaths.h"
#include "Platform/Preferences.h"
#include "Support/TestEnvironment.h"

using testing_support::TempHome;

TEST(Preferences, TypedValuesRoundTripAndMissingKeysAreEmpty)
{
    TempHome home;
    auto& suite = PreferenceSuite::standard();

    EXPECT_FALSE(suite.contains(QStringLiteral("hasCompletedOnboarding")));
    EXPECT_FALSE(suite.boolValue(QStringLiteral("hasCompletedOnboarding")).has_value());
    EXPECT_TRUE(suite.boolValue(QStringLiteral("hasCompletedOnboarding"), true));

    suite.setValue(QStringLiteral("flag"), false);
    suite.setValue(QStringLiteral("count"), 42);
    suite.setValue(QStringLiteral("ratio"), 2.0);
    suite.setValue(QStringLiteral("name"), QStringLiteral("Café"));
    suite.setValue(QStringLiteral("blob"), QByteArray("\x00\x01\xFF", 3));
    suite.setValue(QStringLiteral("list"), QVariantList { 1, QStringLiteral("dos"), true });
    suite.setValue(QStringLiteral("map"), QVariantMap { { QStringLiteral("a"), 1.5 }, { QStringLiteral("b"), QStringLiteral("x") } });

    // Read back through a fresh suite on the same file, as a new launch would.
    PreferenceSuite::resetShared();
    auto& reopened = PreferenceSuite::standard();
    ASSERT_TRUE(reopened.boolValue(QStringLiteral("flag")).has_value());
    EXPECT_FALSE(*reopened.boolValue(QStringLiteral("flag")));
    EXPECT_EQ(reopened.integerValue(QStringLiteral("count")), 42);
    EXPECT_EQ(reopened.value(QStringLiteral("count")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(reopened.value(QStringLiteral("ratio")).typeId(), QMetaType::Double);
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("ratio")), 2.0);
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("count")), 42.0);
    EXPECT_EQ(reopened.stringValue(QStringLiteral("name")), QStringLiteral("Café"));
    EXPECT_FALSE(reopened.stringValue(QStringLiteral("count")).has_value());
    EXPECT_EQ(reopened.dataValue(QStringLiteral("blob")), QByteArray("\x00\x01\xFF", 3));
    const auto list = reopened.listValue(QStringLiteral("list"));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 3);
    EXPECT_EQ(list->at(1).toString(), QStringLiteral("dos"));
    const auto map = reopened.mapValue(QStringLiteral("map"));
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->value(QStringLiteral("a")).toDouble(), 1.5);

    reopened.remove(QStringLiteral("count"));
    EXPECT_FALSE(reopened.contains(QStringLiteral("count")));
    reopened.setValue(QStringLiteral("name"), QVariant());
    EXPECT_FALSE(reopened.contains(QStringLiteral("name")));
}

TEST(Preferences, TheTwoSuitesAreSeparateFilesUnderTheHome)
{
    TempHome home;
    PreferenceSuite::standard().setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("USD"));
    PreferenceSuite::appGroup().setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("EUR"));
    EXPECT_EQ(PreferenceSuite::standard().stringValue(QStringLiteral("baseCurrencyCode")), QStringLiteral("USD"));
    EXPECT_EQ(PreferenceSuite::appGroup().stringValue(QStringLiteral("baseCurrencyCode")), QStringLiteral("EUR"));
    EXPECT_TRUE(PreferenceSuite::standard().filePath().startsWith(home.path()));
    EXPECT_TRUE(PreferenceSuite::appGroup().filePath().startsWith(AppPaths::appGroupContainer()));
    EXPECT_TRUE(AppPaths::appGroupContainer().endsWith(QStringLiteral("group.com.brisota.Cofrelo")));
    EXPECT_TRUE(AppPaths::applicationSupport().startsWith(home.path()));
}

TEST(Preferences, ChangeSignalNamesTheKey)
{
    TempHome home;
    auto& suite = PreferenceSuite::appGroup();
    QSignalSpy spy(&suite, &PreferenceSuite::valueChanged);
    suite.setValue(QStringLiteral("appThemeColor"), QStringLiteral("#34C759"));
    suite.remove(QStringLiteral("appThemeColor"));
    suite.remove(QStringLiteral("appThemeColor")); // already gone: no signal
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("appThemeColor"));
}

TEST(Preferences, SeveralValuesAreWrittenTogetherAndEachKeyIsReported)
{
    TempHome home;
    auto& suite = PreferenceSuite::standard();
    suite.setValue(QStringLiteral("dash_totalIncome"), 5.0);
    QSignalSpy spy(&suite, &PreferenceSuite::valueChanged);
    suite.setValues({ { QStringLiteral("dash_totalExpense"), 12.5 },
        { QStringLiteral("dash_totalIncome"), QVariant() },
        { QStringLiteral("absentKey"), QVariant() } });
    ASSERT_EQ(spy.count(), 2); // the absent key was not there to remove
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("dash_totalExpense"));
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("dash_totalIncome"));

    QFile file(suite.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("\"dash_totalExpense\": 12.5"));
    EXPECT_FALSE(written.contains("dash_totalIncome"));
}

TEST(Preferences, WritesReachTheFileAndOutsideWritesAreSeen)
{
    TempHome home;
    auto& suite = PreferenceSuite::appGroup();
    suite.setValue(QStringLiteral("widgetKey"), 7);

    QFile file(suite.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"widgetKey\": 7"));
    file.close();

    // Another process rewrites the file; a synchronize picks its value up.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\n  \"widgetKey\": 8,\n  \"fromWidget\": true, \"padding\": \"xxxxxxxxxxxx\"\n}\n");
    file.close();
    suite.synchronize();
    EXPECT_EQ(suite.integerValue(QStringLiteral("widgetKey")), 8);
    EXPECT_EQ(suite.boolValue(QStringLiteral("fromWidget")), true);
}

TEST(Preferences, AnUnreadableFileReadsAsEmpty)
{
    TempHome home;
    const QString path = home.path() + QStringLiteral("/broken.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    PreferenceSuite suite(path);
    EXPECT_TRUE(suite.keys().isEmpty());
    EXPECT_FALSE(suite.contains(QStringLiteral("anything")));
}

TEST(Preferences, DeferredWritesReadBackAtOnceAndReachTheFileLaterOrWhenTheSuiteEnds)
{
    TempHome home;
    auto& suite = PreferenceSuite::standard();
    suite.setValue(QStringLiteral("kept"), 1);
    const auto fileText = [&suite] {
        QFile file(suite.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    QSignalSpy spy(&suite, &PreferenceSuite::valueChanged);
    suite.setValuesDeferred({ { QStringLiteral("dash_totalIncome"), 5 },
        { QStringLiteral("kept"), QVariant() },
        { QStringLiteral("absentKey"), QVariant() } });
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(suite.value(QStringLiteral("dash_totalIncome")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(suite.integerValue(QStringLiteral("dash_totalIncome")), 5);
    EXPECT_FALSE(suite.contains(QStringLiteral("kept")));
    EXPECT_EQ(suite.keys(), QStringList { QStringLiteral("dash_totalIncome") });
    EXPECT_TRUE(suite.hasUnwrittenValues());
    EXPECT_TRUE(fileText().contains("\"kept\": 1"));
    EXPECT_FALSE(fileText().contains("dash_totalIncome"));

    // The event loop writes them once the delay has passed.
    EXPECT_TRUE(testing_support::serveUntil([&suite] { return !suite.hasUnwrittenValues(); },
        3 * PreferenceSuite::deferredWriteDelayMs));
    EXPECT_TRUE(fileText().contains("\"dash_totalIncome\": 5"));
    EXPECT_FALSE(fileText().contains("kept"));

    // An immediate write carries the deferred values with it; the suite's end writes the rest.
    suite.setValuesDeferred({ { QStringLiteral("dash_totalExpense"), 2.5 } });
    suite.setValue(QStringLiteral("name"), QStringLiteral("Café"));
    EXPECT_FALSE(suite.hasUnwrittenValues());
    EXPECT_TRUE(fileText().contains("\"dash_totalExpense\": 2.5"));
    suite.setValuesDeferred({ { QStringLiteral("dash_totalExpense"), 7.5 }, { QStringLiteral("name"), QVariant() } });
    PreferenceSuite::resetShared();
    auto& reopened = PreferenceSuite::standard();
    EXPECT_EQ(reopened.doubleValue(QStringLiteral("dash_totalExpense")), 7.5);
    EXPECT_FALSE(reopened.contains(QStringLiteral("name")));
    EXPECT_EQ(reopened.integerValue(QStringLiteral("dash_totalIncome")), 5);
}
