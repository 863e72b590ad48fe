#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

#include "Platform/AppPaths.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "Sync/SyncPayloadStore.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Styling/ServicesLookup.h"

// A real store in a fresh home, the haptics counted, and helpers for picked files.
class OnboardingFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        onboardingServices.lightImpact = [this] { ++lightImpacts; };
        onboardingServices.mediumImpact = [this] { ++mediumImpacts; };
    }

    // A file the person picks, outside the app's folders.
    QString pickedFile(const QString& name, const QByteArray& content) const
    {
        QDir().mkpath(home.path() + QStringLiteral("/Downloads"));
        const QString path = home.path() + QStringLiteral("/Downloads/") + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QString pickedBackup(const SyncPayload& payload, const QString& name = QStringLiteral("respaldo.json")) const
    {
        const QString path = pickedFile(name, {});
        QString error;
        EXPECT_TRUE(SyncPayloadStore::writeBackupFile(payload, path, &error)) << error.toStdString();
        return path;
    }
    // The copies the app holds of picked files.
    static QStringList copies() { return QDir(AppPaths::pickedFilesFolder()).entryList(QDir::Files); }

    static QByteArray bankExport()
    {
        return "Fecha,Descripcion,Monto\n2026-06-01,Cafe,-45.50\n2026-06-02,Nomina,15000\n2026-06-03,Super,-820.10\n";
    }

    // A QML file whose controllers play the fixture's haptics, over the fixture's store.
    testing_support::QmlLoadResult loadWithHaptics(const QString& modulePath)
    {
        return testing_support::loadQmlOver(sharedStore.opened(), modulePath, {}, {},
            [this](QQmlEngine& engine) { ServicesLookup::attachArea(engine, &onboardingServices); });
    }

    // The haptics the fixture's controllers are handed.
    OnboardingServices onboardingServices;
    int lightImpacts = 0;
    int mediumImpacts = 0;
};
