// Watch commands: any bytes either read as one command or fail with a DecodeError; a command
// that reads encodes and reads back the same.
#include <cstddef>
#include <cstdint>

#include "Sync/WatchAction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QByteArray encoded = WatchAction::decode(bytes).encoded();
        if (WatchAction::decode(encoded).encoded() != encoded)
            __builtin_trap();
    } catch (const SyncJson::DecodeError&) {
    }
    return 0;
}
