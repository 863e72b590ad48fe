#pragma once

#include <optional>

#include <QString>

class QFile;

// Private copies of files the user picks. A screen copies the picked file into
// AppPaths::pickedFilesFolder() under a fresh name and works on the copy only; the copy is
// removed when the screen's flow ends, and whatever a closed app left there is swept at the
// next start.
namespace PickedFiles {

// Where a picker for the person's own files opens: their documents folder, else their home.
QString startFolder();
// The extension a copy's name takes: the given one when it is 1 to 10 ASCII letters or
// digits, else "file".
QString safeExtension(const QString& extension);
// prefix + a new upper-case UUID + "." + safeExtension(extension).
QString copyName(const QString& prefix, const QString& extension);
// Copies `source` into the folder as copyName(prefix, extension) (0600); the copy's path, or
// none with the reason.
std::optional<QString> copy(const QString& source, const QString& prefix, const QString& extension, QString* error = nullptr);
// Opens `file` (its name set) for reading when it names a regular file, without waiting on a
// named pipe or a device; false with the reason otherwise. Readers of picked files use it.
bool openRegularFile(QFile& file, QString* error = nullptr);
// Removes a copy; a path outside the folder is left alone. Quiet when it is already gone.
void remove(const QString& path);
// Removes every file in the folder.
void sweep();

} // namespace PickedFiles
