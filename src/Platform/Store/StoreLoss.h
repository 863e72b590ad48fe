#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "Platform/Date.h"

// Saves this program reported done that the store file no longer holds: the store's -wal and
// -shm were deleted before they were moved into the file, and another program began a new log
// over the file as it stood (ModelContext::savesLost()).
struct StoreLoss {
    struct Save {
        // When it was committed.
        Date at;
        // The tables it wrote and how many rows it wrote, deleted rows included.
        QStringList entities;
        qint64 rows = 0;
    };
    // The store file's name.
    QString fileName;
    // When the loss was found.
    Date foundAt;
    // The saves of this program that were lost, oldest first; empty when the lost commits were
    // not this program's or could not be told apart.
    std::vector<Save> saves;
};
