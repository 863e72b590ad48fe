#include "Services/Import/Persistence/ImportWriteError.h"

#include "Language/LocalizationManager.h"

namespace {
QString describe(ImportWriteError::Kind kind)
{
    switch (kind) {
    case ImportWriteError::Kind::storeUnreadable:
        return loc("No se pudieron leer tus datos guardados. No se importó nada.");
    case ImportWriteError::Kind::saveFailed:
        break;
    }
    return loc("No se pudieron guardar los datos importados. No se importó nada.");
}
} // namespace

ImportWriteError::ImportWriteError(Kind kind, StoreError storeError)
    : ImportError(describe(kind))
    , m_kind(kind)
    , m_storeError(std::move(storeError))
{
}
