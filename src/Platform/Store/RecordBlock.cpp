#include "Platform/Store/RecordBlock.h"

#include <cstdint>
#include <system_error>

#include <sys/mman.h>
#include <unistd.h>

namespace store {

namespace {

std::size_t roundUp(std::size_t value, std::size_t step)
{
    return (value + step - 1) / step * step;
}

// Large blocks start on a huge page boundary and ask for huge pages: first writes to fresh
// memory cost a fault per page, and on a virtual machine each fault can cost far more than
// filling the page. Small blocks keep small pages, so a small store stays small.
constexpr std::size_t hugePageBytes = std::size_t(2) << 20;

// Maps `bytes` of fresh memory that starts on a huge page boundary and is backed by huge pages
// where the system has them. Null when the system refuses.
std::byte* mapHuge(std::size_t bytes)
{
    const std::size_t reserve = bytes + hugePageBytes;
    void* raw = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto* begin = static_cast<std::byte*>(raw);
    auto* mapping = reinterpret_cast<std::byte*>(roundUp(reinterpret_cast<std::uintptr_t>(begin), hugePageBytes));
    // Gives back the slack on both sides.
    if (mapping > begin)
        munmap(begin, std::size_t(mapping - begin));
    if (begin + reserve > mapping + bytes)
        munmap(mapping + bytes, std::size_t(begin + reserve - (mapping + bytes)));
    // Without huge pages the caller maps the block populated at once instead.
    if (madvise(mapping, bytes, MADV_HUGEPAGE) != 0) {
        munmap(mapping, bytes);
        return nullptr;
    }
    return mapping;
}

} // namespace

std::unique_ptr<RecordBlock> RecordBlock::create(std::size_t bytes)
{
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t storage = roundUp(std::max<std::size_t>(bytes, 1), std::size_t(page > 0 ? page : 4096));
    void* mapping = nullptr;
    if (storage >= hugePageBytes && storage % hugePageBytes == 0)
        mapping = mapHuge(storage);
    if (!mapping) {
        // Populated at once: a block is filled right after it is made, and one call costs far
        // less than a fault per page.
        mapping = mmap(nullptr, storage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (mapping == MAP_FAILED)
            return nullptr;
    }
    std::unique_ptr<RecordBlock> block(new RecordBlock);
    block->m_mapping = static_cast<std::byte*>(mapping);
    block->m_mappingBytes = storage;
    block->m_storage = block->m_mapping;
    block->m_storageBytes = storage;
    return block;
}

void RecordBlock::prefaultFromEnd()
{
#ifdef MADV_POPULATE_WRITE
    if (m_prefault.joinable() || m_storageBytes < 2 * hugePageBytes)
        return;
    try {
        m_prefault = std::thread([this] {
            std::size_t end = m_storageBytes;
            while (end > 0 && !m_stop.load(std::memory_order_relaxed)) {
                const std::size_t begin = end > hugePageBytes ? end - hugePageBytes : 0;
                // Pages the caller reached already are left as they are.
                if (madvise(m_storage + begin, end - begin, MADV_POPULATE_WRITE) != 0)
                    return;
                end = begin;
            }
        });
    } catch (const std::system_error&) {
        // Without a thread the caller's own writes fault the pages in.
    }
#endif
}

void RecordBlock::releaseFrom(std::size_t used)
{
    if (!m_prefault.joinable())
        return;
    m_stop = true;
    m_prefault.join();
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t from = roundUp(used, std::size_t(page > 0 ? page : 4096));
    if (from < m_storageBytes)
        madvise(m_storage + from, m_storageBytes - from, MADV_DONTNEED);
}

RecordBlock::~RecordBlock()
{
    m_stop = true;
    if (m_prefault.joinable())
        m_prefault.join();
    munmap(m_mapping, m_mappingBytes);
}

} // namespace store
