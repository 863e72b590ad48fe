#pragma once

#include <QString>

// The app's own copies of picked import files. A picked file is copied into one folder of
// the app before it is read; only a file in that folder is ever deleted after an import.
namespace ImportFileCopy {

// The folder of the copies (created on demand, owner only).
QString folder();
// Copies `source` into a fresh folder of its own inside the folder, under its own name; the
// copy's path, or empty with `error` set.
QString copyIn(const QString& source, QString* error = nullptr);
// True when `path` is a file that copyIn made, or a private copy of a picked file
// (PickedFiles), which the settings hand to the import screen.
bool isCopy(const QString& path);
// Deletes `path` when it is a copy; false when it is not one or could not be deleted.
bool removeCopy(const QString& path);

} // namespace ImportFileCopy
