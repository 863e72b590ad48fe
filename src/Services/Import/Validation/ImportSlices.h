#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <new>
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

} // namespace ImportSlices

// Threads that stay parked between the import's runs, so that each sets up its thread-local
// state once (the date readers alone take milliseconds a thread): one of the program's
// services, made as runs need them and ended with it (each first finishes its job).
class ImportCrew {
public:
    ImportCrew();
    ImportCrew(const ImportCrew&) = delete;
    ImportCrew& operator=(const ImportCrew&) = delete;
    ~ImportCrew();
    // The crew for one run at a time: false while another run holds it.
    bool tryTake();
    // Waits for every job handed, then lets the next run take the crew.
    void release();
    // Parked threads free for a job.
    qsizetype idle();
    // Hands `job` to a parked thread, starting one when none is free. Throws (std::system_error,
    // std::bad_alloc) when no thread could be started; the job is then not run.
    void hand(std::function<void()> job);

private:
    struct Member;
    void park(Member& member);

    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::vector<std::unique_ptr<Member>> m_members;
    qsizetype m_handed = 0;
    bool m_ending = false;
    std::atomic<bool> m_taken = false;
};

namespace ImportSlices {

// Runs slice(0) ... slice(count - 1) side by side on `crew` and returns their results in that order.
// Each thread first runs prepareThread() and prepare(i) (a small piece of the same work, so that
// its thread-local state is set up) while the headroom is free, and starts its slice once every
// thread has; a thread that could not set up reads nothing and its failure is the run's.
// Without the room for that or for every thread (under an address-space limit), every slice
// runs on the calling thread. Every thread is joined before the first exception thrown by a
// slice is rethrown as it was.
template<class Result, class Slice, class Prepare>
QList<Result> run(ImportCrew& crew, qsizetype count, const Slice& slice, const Prepare& prepare)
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
    if (count < 2)
        return inlineAll();
    // Another run holds the crew (two imports at once): this one reads on its own thread.
    if (!crew.tryTake())
        return inlineAll();
    // Threads that start for this run set up their state only once the headroom is free.
    const qsizetype starting = std::max<qsizetype>(0, count - 1 - crew.idle());
    void* headroom = nullptr;
    if (starting > 0) {
        headroom = MemoryAdvice::roomForThreads(starting)
            ? mmap(nullptr, MemoryAdvice::threadHeadroomBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)
            : MAP_FAILED;
        if (headroom == MAP_FAILED) {
            crew.release();
            return inlineAll();
        }
    }

    std::latch go(1);
    std::latch prepared(count);
    std::atomic<bool> abandon = false;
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
        for (qsizetype i = 1; i < count; ++i)
            crew.hand([&body, i] { body(i); });
    } catch (...) {
        // No thread (std::system_error) or no memory for one: memory is short.
        abandon = true;
    }
    if (headroom)
        munmap(headroom, MemoryAdvice::threadHeadroomBytes);
    go.count_down();
    if (abandon) {
        crew.release();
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
    crew.release();
    rethrowFirst();
    return results;
}

// As many slices as threads help, each of at least `minimum` rows of `rows`; at least one.
inline qsizetype countFor(qsizetype rows, qsizetype minimum)
{
    return std::max<qsizetype>(1, std::min<qsizetype>(QThread::idealThreadCount(), rows / minimum));
}

// Stretches a long piece of work is cut into: a few for each slice, each of at least
// `minimum` rows, and never fewer than the slices.
inline qsizetype stretchesFor(qsizetype rows, qsizetype slices, qsizetype minimum)
{
    constexpr qsizetype perSlice = 4;
    return std::min(slices * perSlice, std::max(slices, rows / minimum));
}

// Reads stretch 0 ... stretch `stretches` - 1 of a piece of work side by side on `slices` slices
// of `crew` (run()'s, with its prepare(slice)), each stretch taken by the next thread free, so
// that a thread slower than the others (another program's, fresh memory) holds the work up by
// one short stretch at most. read(stretch) runs on any of the threads, stretch 0 first on the
// calling one; join(stretch) on the calling thread, in the stretches' order, each once it and
// those before it are read, while the rest are still read. No stretch is joined after one that
// failed; the first failure is rethrown once every thread is done.
template<class Read, class Join, class Prepare>
void inStretches(ImportCrew& crew, qsizetype slices, qsizetype stretches, const Read& read, const Join& join, const Prepare& prepare)
{
    // 0 while a stretch is read, 1 once read, 2 when reading it failed.
    std::unique_ptr<std::atomic<int>[]> state(new std::atomic<int>[size_t(stretches)]);
    for (qsizetype i = 0; i < stretches; ++i)
        state[size_t(i)].store(0, std::memory_order_relaxed);
    const auto readOne = [&](qsizetype stretch) {
        std::atomic<int>& done = state[size_t(stretch)];
        try {
            read(stretch);
        } catch (...) {
            done.store(2, std::memory_order_release);
            done.notify_all();
            throw;
        }
        done.store(1, std::memory_order_release);
        done.notify_all();
    };
    qsizetype joined = 0;
    // Joins the stretches read in order after those joined; with `waiting`, every one. False
    // once one failed.
    const auto joinRead = [&](bool waiting) {
        for (; joined < stretches; ++joined) {
            std::atomic<int>& done = state[size_t(joined)];
            int now = done.load(std::memory_order_acquire);
            if (now == 0 && !waiting)
                return true;
            while (now == 0) {
                done.wait(0, std::memory_order_acquire);
                now = done.load(std::memory_order_acquire);
            }
            if (now == 2)
                return false;
            join(joined);
        }
        return true;
    };
    std::atomic<qsizetype> next = 1;
    run<bool>(
        crew, slices,
        [&](qsizetype slice) {
            if (slice == 0)
                readOne(0);
            for (qsizetype stretch = next++; stretch < stretches; stretch = next++) {
                readOne(stretch);
                if (slice == 0 && !joinRead(false))
                    return false;
            }
            return slice != 0 || joinRead(true);
        },
        prepare);
}

// Has the pages of room for `count` items from `data` on made ready in slices side by side
// (MemoryAdvice::readyPages), so that the one thread that fills a list sized up front next
// takes none of their faults.
template<class T>
void readyRoom(ImportCrew& crew, T* data, qsizetype count, qsizetype minimum)
{
    const qsizetype slices = countFor(count, minimum);
    if (slices < 2)
        return;
    const qsizetype length = (count + slices - 1) / slices;
    run<bool>(
        crew, slices,
        [&](qsizetype slice) {
            const qsizetype begin = std::min(count, slice * length);
            MemoryAdvice::readyPages(data + begin, (std::min(count, begin + length) - begin) * qsizetype(sizeof(T)));
            return true;
        },
        [](qsizetype) {});
}

// Empties `items` in slices side by side, each letting go of its own part of a long list (rows
// made in slices go at the pace they were made). A list held elsewhere too is only let go of.
template<class T>
void release(ImportCrew& crew, QList<T>& items, qsizetype minimum)
{
    const qsizetype count = items.size();
    const qsizetype slices = countFor(count, minimum);
    if (slices > 1 && items.isDetached()) {
        T* data = items.data();
        const qsizetype length = (count + slices - 1) / slices;
        const auto empty = [&](qsizetype slice, qsizetype rows) {
            const qsizetype end = std::min({ count, slice * length + length, slice * length + rows });
            for (qsizetype i = std::min(count, slice * length); i < end; ++i)
                data[i] = T();
            return true;
        };
        try {
            run<bool>(crew, slices, [&](qsizetype slice) { return empty(slice, length); }, [](qsizetype) {});
        } catch (...) {
            // A thread that could not set up emptied nothing: what is left goes below.
        }
    }
    items = {};
}

} // namespace ImportSlices
