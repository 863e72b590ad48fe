#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "Platform/Clock.h"
#include "Support/TestEnvironment.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test touches the real data folder.
    QTemporaryDir home;
    qputenv("COFRELO_HOME", home.path().toUtf8());
    Clock::pinTimeZone(QString::fromLatin1(testing_support::defaultTimeZone));

    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
