#pragma once

#include <QString>

#include "Platform/Store/StoreError.h"
#include "Services/Import/Models/ImportError.h"

// Why an import wrote nothing: the store could not be read before the run, or the run's
// save failed. The description is the user's text; the store's own error travels along for
// the log.
class ImportWriteError : public ImportError {
public:
    enum class Kind { storeUnreadable, saveFailed };

    ImportWriteError(Kind kind, StoreError storeError);

    Kind kind() const { return m_kind; }
    const StoreError& storeError() const { return m_storeError; }

private:
    Kind m_kind;
    StoreError m_storeError;
};
