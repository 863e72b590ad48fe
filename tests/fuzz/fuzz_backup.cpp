// Backup and sync documents: any bytes either read or fail with a DecodeError, and what
// reads writes out and reads back to the same bytes.
#include <cstddef>
#include <cstdint>

#include "Sync/SyncPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QByteArray written = SyncPayload::decodeBackup(bytes).encodedForBackup();
        if (SyncPayload::decodeBackup(written).encodedForBackup() != written)
            __builtin_trap();
    } catch (const SyncJson::DecodeError&) {
    }
    try {
        const QByteArray snapshot = SyncPayload::decode(bytes).encodedCompact();
        if (SyncPayload::decode(snapshot).encodedCompact() != snapshot)
            __builtin_trap();
    } catch (const SyncJson::DecodeError&) {
    }
    return 0;
}
