#pragma once

#include <QtGlobal>

// Where a store file stood when a context read it (ModelContext::storeStamp()).
struct StoreStamp {
    // Another connection's commits (PRAGMA data_version).
    qint64 dataVersion = -1;
    // Every counted commit (the file's commit counter).
    qint64 commits = -1;
    bool operator==(const StoreStamp&) const = default;
};
