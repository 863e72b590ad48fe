#pragma once

#include <exception>

#include <QString>

#include "Platform/Store/StoreError.h"
#include "Services/Import/Models/ImportError.h"

// Why an import wrote nothing: the store could not be read before the run, the run's save
// failed, or memory ran out on the way. The description is the user's text; the store's own
// error travels along for the log.
class ImportWriteError : public ImportError {
public:
    enum class Kind { storeUnreadable, saveFailed, outOfMemory };

    ImportWriteError(Kind kind, StoreError storeError);
    // A failed save as the person is told it: a store that ran out of memory says so.
    static ImportWriteError saveFailed(StoreError storeError);
    // No store context could be had for the import: memory that ran out says so.
    static ImportWriteError noContext(StoreError storeError);

    // What the import screens say of a failed run: an import error's own text, memory that ran
    // out as such, anything else (logged) as a save that failed.
    static QString describe(const std::exception_ptr& error);

    Kind kind() const { return m_kind; }
    const StoreError& storeError() const { return m_storeError; }

private:
    Kind m_kind;
    StoreError m_storeError;
};
