#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <latch>
#include <new>
#include <thread>
#include <vector>

#include <sys/mman.h>

#include <QList>
#include <QThread>

#include "Platform/MemoryAdvice.h"

namespace ImportSlices {

// Sets up, once per thread, the thread-local state that reading rows uses (the date readers,
// text rules, id source, hasher), throwing std::bad_alloc when memory runs out. Called before a
// thread reads: a thread whose first use of that state finds no memory for it may end the
// process instead of throwing.
void prepareThread();

// Runs slice(0) ... slice(count - 1) side by side and returns their results in that order.
// Each thread first runs prepareThread() and prepare(i) (a small piece of the same work, so that
// its thread-local state is set up) while the headroom is free, and starts its slice once every
// thread has; a thread that could not set up reads nothing and its failure is the run's.
// Without the room for that or for every thread (under an address-space limit), every slice
// runs on the calling thread. Every thread is joined before the first exception thrown by a
// slice is rethrown as it was.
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
    if (count < 2 || !MemoryAdvice::roomForThreads(count - 1))
        return inlineAll();
    void* headroom = mmap(nullptr, MemoryAdvice::threadHeadroomBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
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
        bool ready = true;
        try {
            prepareThread();
            prepare(i);
        } catch (...) {
            // Not set up: its rows are not read here, and the run ends with this failure.
            failures[size_t(i)] = std::current_exception();
            ready = false;
        }
        prepared.arrive_and_wait();
        if (ready)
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
    munmap(headroom, MemoryAdvice::threadHeadroomBytes);
    go.count_down();
    if (abandon) {
        for (std::thread& thread : threads)
            thread.join();
        return inlineAll();
    }
    bool ready = true;
    try {
        prepareThread();
        prepare(0);
    } catch (...) {
        failures[0] = std::current_exception();
        ready = false;
    }
    prepared.arrive_and_wait();
    if (ready)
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
