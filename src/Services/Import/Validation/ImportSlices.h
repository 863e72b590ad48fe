#pragma once

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <latch>
#include <new>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QList>
#include <QThread>

namespace ImportSlices {

// Address space held while the threads start and given back just before they first run:
// a thread's first use of thread-local state registers its destructor, and the C library
// ends the process when it has no memory for that.
inline constexpr size_t headroomBytes = size_t(16) << 20;
// What a thread takes of the address space before it allocates anything itself: its stack
// and the C library's allocation arena, reserved whole.
inline constexpr unsigned long long threadBytes = 80ULL << 20;

// Whether an address-space limit leaves room for `threads` more threads and the headroom.
inline bool roomForThreads(qsizetype threads)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const unsigned long long used = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    const unsigned long long wanted = static_cast<unsigned long long>(threads) * threadBytes + headroomBytes;
    return pages > 0 && used < limit.rlim_cur && limit.rlim_cur - used > wanted;
}

// Runs slice(0) ... slice(count - 1) side by side and returns their results in that order.
// Each thread first runs prepare(i) (a small piece of the same work, so that its thread-local
// state is set up) and starts its slice once every thread has. Without the room for that or
// for every thread (under an address-space limit), every slice runs on the calling thread. Every thread is joined before the
// first exception thrown by a slice is rethrown as it was.
template<class Result, class Slice, class Prepare>
QList<Result> run(qsizetype count, const Slice& slice, const Prepare& prepare)
{
    QList<Result> results(count);
    std::vector<std::exception_ptr> failures(static_cast<size_t>(count));
    const auto one = [&](qsizetype i) {
        try {
            results[i] = slice(i);
        } catch (...) {
            failures[size_t(i)] = std::current_exception();
        }
    };
    const auto rethrowFirst = [&failures] {
        for (const std::exception_ptr& failure : failures)
            if (failure)
                std::rethrow_exception(failure);
    };
    const auto inlineAll = [&] {
        for (qsizetype i = 0; i < count; ++i)
            one(i);
        rethrowFirst();
        return results;
    };
    if (count < 2 || !roomForThreads(count - 1))
        return inlineAll();
    void* headroom = mmap(nullptr, headroomBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (headroom == MAP_FAILED)
        return inlineAll();

    std::latch go(1);
    std::latch prepared(count);
    std::atomic<bool> abandon = false;
    std::vector<std::thread> threads;
    const auto body = [&](qsizetype i) {
        go.wait();
        if (abandon)
            return;
        try {
            prepare(i);
        } catch (...) {
        }
        prepared.arrive_and_wait();
        one(i);
    };
    try {
        threads.reserve(size_t(count - 1));
        for (qsizetype i = 1; i < count; ++i)
            threads.emplace_back(body, i);
    } catch (...) {
        // No thread (std::system_error) or no memory for one: memory is short.
        abandon = true;
    }
    munmap(headroom, headroomBytes);
    go.count_down();
    if (abandon) {
        for (std::thread& thread : threads)
            thread.join();
        return inlineAll();
    }
    try {
        prepare(0);
    } catch (...) {
    }
    prepared.arrive_and_wait();
    one(0);
    for (std::thread& thread : threads)
        thread.join();
    rethrowFirst();
    return results;
}

// As many slices as threads help, each of at least `minimum` rows of `rows`; at least one.
inline qsizetype countFor(qsizetype rows, qsizetype minimum)
{
    return std::max<qsizetype>(1, std::min<qsizetype>(QThread::idealThreadCount(), rows / minimum));
}

} // namespace ImportSlices
