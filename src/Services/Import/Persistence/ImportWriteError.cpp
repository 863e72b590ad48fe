/*
 * Sorts a failed import into a kind and gives each kind its user text. The two factories pick the
 * kind from the store error's description, while describe() goes straight from a caught exception
 * to a text.
 */
#include "Services/Import/Persistence/ImportWriteError.h"

#include <new>

#include <QException>

#include "Language/LocalizationManager.h"
#include "Platform/Log.h"

namespace {
QString kindText(ImportWriteError::Kind kind)
{
    switch (kind) {
    case ImportWriteError::Kind::storeUnreadable:
        return loc("No se pudieron leer tus datos guardados. No se importó nada.");
    case ImportWriteError::Kind::outOfMemory:
        return loc("No hay memoria suficiente para guardar los datos importados. Cierra otras aplicaciones e inténtalo de nuevo. No se importó nada.");
    case ImportWriteError::Kind::saveFailed:
        break;
    }
    // Reached by saveFailed's break, and by a value outside the enumerators.
    return loc("No se pudieron guardar los datos importados. No se importó nada.");
}

// A store's save that ran out of memory: what was thrown inside it, or SQLite's own word.
bool ranOutOfMemory(const StoreError& error)
{
    // Case counts: "disk: out of memory" matches, "Out of memory" does not.
    return error.description == QLatin1String("std::bad_alloc") || error.description.contains(QLatin1String("out of memory"));
}
} // namespace

ImportWriteError::ImportWriteError(Kind kind, StoreError storeError)
    : ImportError(kindText(kind))
    , m_kind(kind)
    , m_storeError(std::move(storeError))
{
}

ImportWriteError ImportWriteError::saveFailed(StoreError storeError)
{
    // Settled before the next line moves storeError away.
    const Kind kind = ranOutOfMemory(storeError) ? Kind::outOfMemory : Kind::saveFailed;
    return ImportWriteError(kind, std::move(storeError));
}

ImportWriteError ImportWriteError::noContext(StoreError storeError)
{
    const Kind kind = ranOutOfMemory(storeError) ? Kind::outOfMemory : Kind::storeUnreadable;
    return ImportWriteError(kind, std::move(storeError));
}

// `error` must hold an exception: rethrowing a null pointer is undefined.
QString ImportWriteError::describe(const std::exception_ptr& error)
{
    // The specific handlers come first, since std::bad_alloc and QUnhandledException are
    // std::exceptions too and would otherwise be told as a failed save.
    try {
        std::rethrow_exception(error);
    } catch (const ImportError& e) {
        return e.errorDescription();
    } catch (const std::bad_alloc&) {
        return kindText(Kind::outOfMemory);
    } catch (const QUnhandledException& e) {
        // A pool that could not keep what was thrown: memory ran out.
        if (!e.exception())
            return kindText(Kind::outOfMemory);
        // Unwraps by recursion: a wrapped ImportError still gives its own text.
        return describe(e.exception());
    } catch (const std::exception& e) {
        logLine(QStringLiteral("Import run failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        logLine(QStringLiteral("Import run failed"));
    }
    // Only the two logging handlers arrive here.
    return kindText(Kind::saveFailed);
}
