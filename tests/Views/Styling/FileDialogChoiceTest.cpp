/*
 * Checks how a typed file name becomes a path, and which folder a dialog opens at when the wanted
 * one is absent.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "Views/Styling/FileDialogChoice.h"

// A name typed into a file dialog, read as the path it names.
TEST(FileDialogChoiceTest, TypedNamesResolveAgainstTheShownFolder)
{
    const QString folder = QStringLiteral("/home/ana/Respaldos");
    const QString home = QDir::homePath();
    const struct {
        QString typed;
        QString expected;
    } cases[] = {
        { "/tmp/copia.json", "/tmp/copia.json" },
        { "copia.json", "/home/ana/Respaldos/copia.json" },
        { "viejos/../enero.json", "/home/ana/Respaldos/enero.json" },
        { "  /tmp/mi copia.json  ", "/tmp/mi copia.json" },
        { "//tmp//doble.json", "/tmp/doble.json" },
        { "~/copia.json", home + "/copia.json" },
        { "~", home },
        { "file:///tmp/pegado.json", "/tmp/pegado.json" },
        { "", "" },
        { "   ", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileDialogChoice::resolvedPath(c.typed, folder), c.expected) << c.typed.toStdString();
}

TEST(FileDialogChoiceTest, AMissingStartFolderOpensAtItsNearestExistingAncestor)
{
    QTemporaryDir dir;
    EXPECT_EQ(FileDialogChoice::existingFolder(dir.path()), QDir::cleanPath(dir.path()));
    // Neither Backups nor 2026 exists, so the search climbs two levels to the temporary folder; an
    // empty path leads to the home folder instead.
    EXPECT_EQ(FileDialogChoice::existingFolder(dir.filePath(QStringLiteral("Backups/2026"))), QDir::cleanPath(dir.path()));
    EXPECT_EQ(FileDialogChoice::existingFolder(QString()), QDir::homePath());
}
