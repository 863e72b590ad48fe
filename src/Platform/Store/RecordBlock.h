#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

namespace store {

// Bulk storage for the records a context reads from the store or builds in bulk: one mapping
// of fresh memory, filled once, so that many records cost no allocation of their own.
class RecordBlock {
public:
    // A block of at least `bytes` of storage, or null when the system refuses the memory.
    static std::unique_ptr<RecordBlock> create(std::size_t bytes);
    ~RecordBlock();
    RecordBlock(const RecordBlock&) = delete;
    RecordBlock& operator=(const RecordBlock&) = delete;

    std::byte* data() const { return m_storage; }
    std::size_t size() const { return m_storageBytes; }

    // Faults the block's pages in from its end on a thread of its own, while the caller
    // fills it from the start: first writes to fresh memory cost the kernel a fill of each
    // page, which two threads share. Does nothing where the system cannot.
    void prefaultFromEnd();
    // Stops that thread and gives back the pages from `used` bytes on; they read as zero
    // again and fault in afresh when filled later.
    void releaseFrom(std::size_t used);

private:
    RecordBlock() = default;

    std::thread m_prefault;
    std::atomic<bool> m_stop { false };

    std::byte* m_mapping = nullptr;
    std::size_t m_mappingBytes = 0;
    std::byte* m_storage = nullptr;
    std::size_t m_storageBytes = 0;
};

} // namespace store
