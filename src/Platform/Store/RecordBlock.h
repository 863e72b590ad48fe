#pragma once

#include <cstddef>
#include <memory>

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

private:
    RecordBlock() = default;

    std::byte* m_mapping = nullptr;
    std::size_t m_mappingBytes = 0;
    std::byte* m_storage = nullptr;
    std::size_t m_storageBytes = 0;
};

} // namespace store
