#include "Platform/MemoryAdvice.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>

#ifdef Q_OS_LINUX
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

void MemoryAdvice::preferLargePages(void* data, qsizetype bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t largePage = std::uintptr_t(2) << 20;
    if (!data || bytes < qsizetype(largePage))
        return;
    // The advice applies to whole pages inside the buffer.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(bytes)) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

void MemoryAdvice::readyPages(void* data, qsizetype bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    if (!data || bytes <= 0)
        return;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(bytes)) & ~(page - 1);
    // A system without the request refuses it; the pages then come with the first writes.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

#if defined(Q_OS_LINUX) && defined(__GLIBC__)
namespace {

// The C library's largest threshold for mapping a block apart (64-bit), the trim threshold it
// pairs with it, and its default trim threshold and step of the heap's growth.
constexpr int largestMappedBlockBytes = 32 << 20;
constexpr int keptTopBytes = 2 * largestMappedBlockBytes;
constexpr int defaultTrimBytes = 128 << 10;
constexpr int defaultTopPadBytes = 128 << 10;
constexpr int largeWorkTopPadBytes = 4 << 20;
std::atomic<int> largeWorks { 0 };

} // namespace
#endif

MemoryAdvice::LargeWorkHeap::LargeWorkHeap()
{
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
    if (largeWorks.fetch_add(1) == 0) {
        mallopt(M_MMAP_THRESHOLD, largestMappedBlockBytes);
        mallopt(M_TRIM_THRESHOLD, keptTopBytes);
        mallopt(M_TOP_PAD, largeWorkTopPadBytes);
    }
#endif
}

MemoryAdvice::LargeWorkHeap::~LargeWorkHeap()
{
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
    if (largeWorks.fetch_sub(1) == 1) {
        mallopt(M_TOP_PAD, defaultTopPadBytes);
        mallopt(M_TRIM_THRESHOLD, defaultTrimBytes);
    }
#endif
}

namespace {

// The address-space limit, when there is one, and what this process holds of it.
struct AddressSpace {
    unsigned long long limit = 0;
    unsigned long long used = 0;
};

std::optional<AddressSpace> limitedAddressSpace()
{
#ifdef Q_OS_LINUX
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    // Unknown use counts as all of it.
    const unsigned long long used = pages > 0 ? pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) : limit.rlim_cur;
    return AddressSpace { limit.rlim_cur, used };
#else
    return std::nullopt;
#endif
}

} // namespace

bool MemoryAdvice::roomFor(unsigned long long bytes)
{
    const std::optional<AddressSpace> space = limitedAddressSpace();
    return !space || (space->used < space->limit && space->limit - space->used > bytes);
}

bool MemoryAdvice::roomForThreads(qsizetype threads, unsigned long long bytesPerThread)
{
    return roomFor(static_cast<unsigned long long>(threads) * bytesPerThread + threadHeadroomBytes);
}

bool MemoryAdvice::roomToStart(const char* program, unsigned long long bytes)
{
    if (roomFor(bytes)) {
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
        if (limitedAddressSpace())
            mallopt(M_ARENA_MAX, 1);
#endif
        return true;
    }
    const std::optional<AddressSpace> space = limitedAddressSpace();
    constexpr unsigned long long mib = 1ULL << 20;
    std::fprintf(stderr, "%s: not enough memory to start: the address-space limit is %llu MiB, it needs about %llu MiB\n", program,
        space ? space->limit / mib : 0, (bytes + (space ? space->used : 0)) / mib);
    return false;
}

MemoryAdvice::WorkerThread::~WorkerThread()
{
    join();
}

void MemoryAdvice::WorkerThread::join()
{
    if (!m_thread)
        return;
    m_thread->wait();
    m_thread.reset();
}

bool MemoryAdvice::WorkerThread::start(const std::function<void()>& body)
{
    join();
    // A Qt thread that cannot set itself up ends the process.
    if (!roomForThreads(1, threadStackBytes))
        return false;
    try {
        m_thread.reset(QThread::create(body));
        m_thread->start();
    } catch (const std::bad_alloc&) {
        m_thread.reset();
        return false;
    }
    // Neither running nor finished: the system would not create it.
    if (!m_thread->isRunning() && !m_thread->isFinished()) {
        m_thread.reset();
        return false;
    }
    return true;
}

MemoryAdvice::SerialWorker::~SerialWorker()
{
    waitForDone();
    const std::lock_guard<std::mutex> lock(m_threadMutex);
    m_thread.join();
}

void MemoryAdvice::SerialWorker::start(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (m_draining)
            return;
        m_draining = true;
    }
    bool started = false;
    {
        // The thread that drained last is done with the queue; it is joined before the next.
        const std::lock_guard<std::mutex> lock(m_threadMutex);
        started = m_thread.start([this] { drain(); });
    }
    if (!started)
        drain();
}

void MemoryAdvice::SerialWorker::drain()
{
    for (;;) {
        std::function<void()> job;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_jobs.empty()) {
                m_draining = false;
                m_idle.notify_all();
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        try {
            job();
        } catch (...) {
            // A job reports its own failures; the ones after it still run.
        }
    }
}

void MemoryAdvice::SerialWorker::waitForDone()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_draining && m_jobs.empty(); });
}
