#include "Platform/Store/RecordBlock.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace store {

namespace {

constexpr int maxSlots = 8192;
constexpr std::size_t pagesPerGranule = 4;

// What the fault handler knows of one live block. Written under the registry's mutex, read
// by the handler without locking.
struct Slot {
    std::atomic<std::uintptr_t> begin { 0 };
    std::atomic<std::uintptr_t> end { 0 };
    std::atomic<volatile std::uint8_t*> sealed { nullptr };
};

Slot g_slots[maxSlots];
std::atomic<int> g_slotsInUse { 0 };
std::mutex g_registry;
std::size_t g_granuleBytes = 0;
struct sigaction g_previous {};
std::atomic<int> g_forwarding { 0 };
std::atomic<std::size_t> g_opened { 0 };

std::size_t computeGranuleBytes()
{
    const long page = sysconf(_SC_PAGESIZE);
    return std::size_t(page > 0 ? page : 4096) * pagesPerGranule;
}

// A fault that is not ours goes to whoever handled the signal before us; with nobody, the
// default action is restored and the faulting instruction runs again to take it.
void forward(int signal, siginfo_t* info, void* context)
{
    if (g_forwarding.fetch_add(1) == 0) {
        if ((g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_sigaction) {
            g_previous.sa_sigaction(signal, info, context);
            g_forwarding.fetch_sub(1);
            return;
        }
        if (!(g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
            g_previous.sa_handler(signal);
            g_forwarding.fetch_sub(1);
            return;
        }
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    g_forwarding.fetch_sub(1);
}

void onFault(int signal, siginfo_t* info, void* context)
{
    if (info && info->si_code == SEGV_ACCERR) {
        const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
        const int count = g_slotsInUse.load(std::memory_order_acquire);
        for (int i = 0; i < count; ++i) {
            Slot& slot = g_slots[i];
            const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
            const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
            if (at < begin || at >= end)
                continue;
            volatile std::uint8_t* sealed = slot.sealed.load(std::memory_order_acquire);
            const int savedErrno = errno;
            const std::size_t granule = (at - begin) / g_granuleBytes;
            sealed[granule] = 0;
            bool opened = mprotect(reinterpret_cast<void*>(begin + granule * g_granuleBytes), g_granuleBytes, PROT_READ | PROT_WRITE) == 0;
            if (!opened) {
                // Out of separate mappings: open the whole block, which joins them again.
                for (std::size_t g = 0; g < (end - begin) / g_granuleBytes; ++g)
                    sealed[g] = 0;
                opened = mprotect(reinterpret_cast<void*>(begin), end - begin, PROT_READ | PROT_WRITE) == 0;
            }
            errno = savedErrno;
            if (opened) {
                g_opened.fetch_add(1, std::memory_order_relaxed);
                return;
            }
            break;
        }
    }
    forward(signal, info, context);
}

// Puts the handler in place, again if someone replaced it since. Called before each seal, so
// a write to a sealed granule always finds it.
bool ensureHandler()
{
    std::lock_guard lock(g_registry);
    struct sigaction current {};
    if (sigaction(SIGSEGV, nullptr, &current) != 0)
        return false;
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == onFault)
        return true;
    struct sigaction ours {};
    ours.sa_sigaction = onFault;
    ours.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    g_previous = current;
    return sigaction(SIGSEGV, &ours, nullptr) == 0;
}

std::size_t roundUp(std::size_t value, std::size_t step)
{
    return (value + step - 1) / step * step;
}

} // namespace

std::size_t RecordBlock::granuleBytes()
{
    static const std::size_t bytes = [] {
        std::lock_guard lock(g_registry);
        g_granuleBytes = computeGranuleBytes();
        return g_granuleBytes;
    }();
    return bytes;
}

bool RecordBlock::trackingEnabled()
{
    static const bool enabled = [] {
        const char* value = std::getenv("COFRELO_STORE_WRITE_TRACKING");
        return !value || std::strcmp(value, "0") != 0;
    }();
    return enabled;
}

std::size_t RecordBlock::openedGranules()
{
    return g_opened.load(std::memory_order_relaxed);
}

namespace {

// Large blocks start on a huge page boundary and ask for huge pages: first writes to fresh
// memory cost a fault per page, and on a virtual machine each fault can cost far more than
// filling the page. Small blocks keep small pages, so a small store stays small.
constexpr std::size_t hugePageBytes = std::size_t(2) << 20;

// Maps `bytes` of fresh memory whose part from `offset` on starts on a huge page boundary and
// is backed by huge pages where the system has them. Null when the system refuses.
std::byte* mapHuge(std::size_t bytes, std::size_t offset)
{
    const std::size_t reserve = bytes + hugePageBytes;
    void* raw = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto* begin = static_cast<std::byte*>(raw);
    const auto aligned = roundUp(reinterpret_cast<std::uintptr_t>(begin) + offset, hugePageBytes);
    auto* mapping = reinterpret_cast<std::byte*>(aligned - offset);
    // Gives back the slack on both sides.
    if (mapping > begin)
        munmap(begin, std::size_t(mapping - begin));
    if (begin + reserve > mapping + bytes)
        munmap(mapping + bytes, std::size_t(begin + reserve - (mapping + bytes)));
    // Without huge pages the caller maps the block populated at once instead.
    if (madvise(mapping + offset, bytes - offset, MADV_HUGEPAGE) != 0) {
        munmap(mapping, bytes);
        return nullptr;
    }
    return mapping;
}

} // namespace

std::unique_ptr<RecordBlock> RecordBlock::create(std::size_t bytes)
{
    const std::size_t granule = granuleBytes();
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t storage = roundUp(std::max<std::size_t>(bytes, granule), granule);
    const std::size_t map = roundUp(storage / granule, std::size_t(page > 0 ? page : 4096));
    void* mapping = nullptr;
    if (storage >= hugePageBytes && storage % hugePageBytes == 0)
        mapping = mapHuge(map + storage, map);
    if (!mapping) {
        // Populated at once: a block is filled right after it is made, and one call costs far
        // less than a fault per page.
        mapping = mmap(nullptr, map + storage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (mapping == MAP_FAILED)
            return nullptr;
    }
    std::unique_ptr<RecordBlock> block(new RecordBlock);
    block->m_mapping = static_cast<std::byte*>(mapping);
    block->m_mappingBytes = map + storage;
    block->m_storage = block->m_mapping + map;
    block->m_storageBytes = storage;
    // Fresh anonymous memory is zero: every granule starts open.
    block->m_sealed = reinterpret_cast<volatile std::uint8_t*>(block->m_mapping);

    std::lock_guard lock(g_registry);
    for (int i = 0; i < maxSlots; ++i) {
        Slot& slot = g_slots[i];
        if (slot.end.load(std::memory_order_relaxed) != 0)
            continue;
        slot.sealed.store(block->m_sealed, std::memory_order_relaxed);
        slot.begin.store(reinterpret_cast<std::uintptr_t>(block->m_storage), std::memory_order_relaxed);
        slot.end.store(reinterpret_cast<std::uintptr_t>(block->m_storage + storage), std::memory_order_release);
        if (i >= g_slotsInUse.load(std::memory_order_relaxed))
            g_slotsInUse.store(i + 1, std::memory_order_release);
        block->m_slot = i;
        break;
    }
    return block;
}

RecordBlock::~RecordBlock()
{
    if (m_slot >= 0) {
        std::lock_guard lock(g_registry);
        Slot& slot = g_slots[m_slot];
        slot.end.store(0, std::memory_order_release);
        slot.begin.store(0, std::memory_order_release);
        slot.sealed.store(nullptr, std::memory_order_release);
    }
    munmap(m_mapping, m_mappingBytes);
}

bool RecordBlock::seal(std::size_t used)
{
    if (m_slot < 0 || !trackingEnabled() || !ensureHandler())
        return false;
    const std::size_t granule = granuleBytes();
    const std::size_t count = std::min(granuleCount(), (used + granule - 1) / granule);
    bool all = true;
    // One call per run of open granules; sealed ones are read-only already.
    for (std::size_t g = 0; g < count;) {
        if (m_sealed[g]) {
            ++g;
            continue;
        }
        std::size_t end = g;
        while (end < count && !m_sealed[end])
            m_sealed[end++] = 1;
        if (mprotect(m_storage + g * granule, (end - g) * granule, PROT_READ) != 0) {
            for (std::size_t i = g; i < end; ++i)
                m_sealed[i] = 0;
            all = false;
        }
        g = end;
    }
    return all;
}

void RecordBlock::unseal()
{
    if (mprotect(m_storage, m_storageBytes, PROT_READ | PROT_WRITE) != 0)
        return;
    std::memset(const_cast<std::uint8_t*>(m_sealed), 0, granuleCount());
}

bool RecordBlock::isSealed(std::size_t granule) const
{
    return m_sealed[granule] != 0;
}

} // namespace store
