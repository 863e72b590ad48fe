#pragma once

#include <optional>

#include <QByteArray>
#include <QUrl>

// Reads the file a picker chose, for the home screen's checks.
struct TicketPickerReader {
    // The file's bytes, at most one byte over the pickers' size limit so that an oversized
    // file is refused by the checks without being read whole; nothing (and the reason logged)
    // when it cannot be read.
    static std::optional<QByteArray> readPickedFile(const QUrl& file);
};
