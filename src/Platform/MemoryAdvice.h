#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include <QFuture>
#include <QPromise>
#include <QThread>
#include <QtGlobal>

// Hints to the system about how a large buffer is used.
namespace MemoryAdvice {

// Asks for the buffer to be backed by large (2 MiB) pages where the system offers them on
// request: a buffer of hundreds of MiB filled once then costs a few page faults instead of one
// per 4 KiB. Call before the buffer is first written. Does nothing where there is no such
// request, or for a buffer too small to hold one large page.
void preferLargePages(void* data, qsizetype bytes);
// Has the whole pages inside the buffer made present and writable now, as a first write to
// each would, so that the thread that fills the buffer later finds them ready: threads that
// each ready their own stretch take the page faults side by side. What the buffer holds stays
// as it was. Does nothing where the system has no such request.
void readyPages(void* data, qsizetype bytes);

// For one piece of work that allocates and frees many MiB (a restore): while it lasts, blocks
// of up to 32 MiB come from the heap, the heap grows 4 MiB at a time and its free top is kept,
// so a page is faulted in once, not again after each large block is freed or the top given
// back. At its end the heap grows and gives back its free top as by default again; large
// blocks keep coming from the heap, as the C library itself settles once it has freed a block
// that size.
class LargeWorkHeap {
public:
    LargeWorkHeap();
    LargeWorkHeap(const LargeWorkHeap&) = delete;
    LargeWorkHeap& operator=(const LargeWorkHeap&) = delete;
    ~LargeWorkHeap();
};

// Address space held while threads start and given back just before they first run: a
// thread's first use of thread-local state registers its destructor, and the C library ends
// the process when it has no memory for that.
inline constexpr size_t threadHeadroomBytes = size_t(16) << 20;
// What a thread takes of the address space before it allocates anything itself: its stack and
// the C library's allocation arena, reserved whole (none once `roomToStart` found room under a
// limit: the threads then share one heap).
inline constexpr unsigned long long threadBytes = 80ULL << 20;
// A thread's stack alone: without the room for its own arena, the C library's allocations on
// it share another thread's.
inline constexpr unsigned long long threadStackBytes = 8ULL << 20;

// Whether an address-space limit leaves `bytes` more than this process holds now. True
// without a limit.
bool roomFor(unsigned long long bytes);

// Whether an address-space limit leaves room for `threads` more threads of `bytesPerThread`
// each and the headroom. A Qt thread builds its event dispatcher and names itself on the new
// thread, where running out of memory ends the process: one is started only when there is
// room for its stack. True without a limit.
bool roomForThreads(qsizetype threads, unsigned long long bytesPerThread = threadBytes);

// Before a program builds its QML engine and starts its threads: where an address-space
// limit leaves less than `bytes`, prints one line naming `program` and the limit to stderr and
// returns false (Qt, its font and network set-up end the process, or wait for good for a
// thread that did not start, when they run out). Where the limit leaves room, every thread
// from then on allocates from the C library's one heap, so that a thread Qt starts for itself
// (the raster engine's fills, as many as the machine's load has running) takes only its stack
// of the limit, not an arena of its own reserved whole.
bool roomToStart(const char* program, unsigned long long bytes);

// A thread of its own for one piece of work at a time, started only where the limit leaves
// room for it. Waited for before the next one starts and before this goes.
class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread();

    // Runs `work` on a new thread, or here at once where there is no room for one or it does
    // not start: the future finishes either way, with the result or with what `work` threw.
    // `ranHere` tells which.
    template<typename T>
    QFuture<T> run(std::function<T()> work, bool* ranHere = nullptr)
    {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        const std::function<void()> body = [promise, work = std::move(work)] {
            try {
                promise->addResult(work());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        };
        const bool started = start(body);
        if (!started)
            body();
        if (ranHere)
            *ranHere = !started;
        return future;
    }

    // Waits for the thread started last.
    void join();

    // Runs `body` on a new thread; false, with `body` not run, when there was no room or the
    // thread did not start.
    bool start(const std::function<void()>& body);

private:
    std::unique_ptr<QThread> m_thread;
};

// Jobs run one at a time, in the order given, on a thread of the worker's own, started only
// where the limit leaves room for it. Where it has none, or the thread does not start, the
// caller runs the jobs queued so far itself, so a job is never left waiting for a thread.
class SerialWorker {
public:
    SerialWorker() = default;
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;
    // Waits for every job.
    ~SerialWorker();

    void start(std::function<void()> job);
    // Returns once every job given so far has run. Not from one of this worker's jobs.
    void waitForDone();

private:
    void drain();

    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    // Jobs are being run, on the thread or by a caller.
    bool m_draining = false;
    std::mutex m_threadMutex;
    WorkerThread m_thread;
};

} // namespace MemoryAdvice
