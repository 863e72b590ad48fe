#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace store {

// Storage for records read from the store that notes which parts were written.
//
// A context seals a block after a save, when every record in it matches its row: its pages
// become read-only. The first write to a sealed granule (a few pages) faults; a process-wide
// handler marks the granule open and makes it writable again, and the write goes on. The next
// save then compares only the records on open granules instead of every loaded record.
//
// Correctness never depends on sealing: an open granule is always checked, and a block that
// was never sealed (tracking off, or the system refused) is checked whole, as before.
// COFRELO_STORE_WRITE_TRACKING=0 turns sealing off (for a debugger that stops on every
// segmentation fault).
class RecordBlock {
public:
    // A block of at least `bytes` of storage, or null when the system refuses the memory.
    static std::unique_ptr<RecordBlock> create(std::size_t bytes);
    ~RecordBlock();
    RecordBlock(const RecordBlock&) = delete;
    RecordBlock& operator=(const RecordBlock&) = delete;

    std::byte* data() const { return m_storage; }
    std::size_t size() const { return m_storageBytes; }
    static std::size_t granuleBytes();

    // Makes the first `used` bytes read-only and marks their granules sealed. False when
    // tracking is off or the system refused; the granules then stay open.
    bool seal(std::size_t used);
    // Opens every granule again (before the records in it are torn down).
    void unseal();
    bool isSealed(std::size_t granule) const;
    std::size_t granuleCount() const { return m_storageBytes / granuleBytes(); }

    // True unless COFRELO_STORE_WRITE_TRACKING=0.
    static bool trackingEnabled();
    // Granules opened by a write since the process started, over every block.
    static std::size_t openedGranules();

private:
    RecordBlock() = default;

    std::byte* m_mapping = nullptr;
    std::size_t m_mappingBytes = 0;
    std::byte* m_storage = nullptr;
    std::size_t m_storageBytes = 0;
    // One byte per granule, in the block's first page (never sealed): 1 sealed, 0 open.
    volatile std::uint8_t* m_sealed = nullptr;
    int m_slot = -1;
};

} // namespace store
