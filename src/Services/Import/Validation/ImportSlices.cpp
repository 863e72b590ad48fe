#include "Services/Import/Validation/ImportSlices.h"

#include <optional>
#include <thread>

#include <pthread.h>

#include "Platform/Date.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Models/ImportDecimal.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"

void ImportSlices::prepareThread()
{
    // Trivially destroyed: asking for it registers nothing.
    thread_local bool prepared = false;
    if (prepared)
        return;
    // Once each what reading a row may set up for this thread: the date readers (numeric,
    // by pattern and in the user's time zone), the text folding and case rules, the random
    // source of new ids, the number reader and the hasher.
    const DateParser dates;
    dates.parse(QStringLiteral("02/01/2023"), DateParser::fixedFormats());
    dates.parse(QStringLiteral("2 Jan 2023 10:30"), { QStringLiteral("d MMM yyyy HH:mm") });
    Text::foldingDiacritics(QStringLiteral("Crédito"));
    Text::normalized(Text::lowercased(QStringLiteral("Ñandú")));
    Text::newUuid();
    const std::optional<ImportDecimal> amount = NumberParser().parse(QStringLiteral("-1.234,56"), true);
    TransactionHasher().hash(Date(700000000.0), amount.value_or(ImportDecimal()), QStringLiteral("Café"), QStringLiteral("MXN"),
        QStringLiteral("Débito"), std::nullopt);
    prepared = true;
}

struct ImportCrew::Member {
    std::condition_variable wake;
    std::function<void()> job;
    bool busy = false;
    std::thread thread;
};

ImportCrew::ImportCrew() = default;

ImportCrew::~ImportCrew()
{
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_handed == 0; });
    m_ending = true;
    for (const std::unique_ptr<Member>& member : m_members)
        member->wake.notify_one();
    lock.unlock();
    for (const std::unique_ptr<Member>& member : m_members)
        member->thread.join();
}

bool ImportCrew::tryTake()
{
    return !m_taken.exchange(true);
}

void ImportCrew::release()
{
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_handed == 0; });
    lock.unlock();
    m_taken = false;
}

qsizetype ImportCrew::idle()
{
    const std::lock_guard lock(m_mutex);
    return std::count_if(m_members.begin(), m_members.end(), [](const std::unique_ptr<Member>& member) { return !member->busy; });
}

void ImportCrew::hand(std::function<void()> job)
{
    std::unique_lock lock(m_mutex);
    const auto free = std::find_if(m_members.begin(), m_members.end(), [](const std::unique_ptr<Member>& member) { return !member->busy; });
    Member* member = free != m_members.end() ? free->get() : nullptr;
    if (!member) {
        m_members.reserve(m_members.size() + 1);
        auto made = std::make_unique<Member>();
        made->thread = std::thread([this, parked = made.get()] {
            // Named, so that a look at the process tells the crew's threads apart.
            pthread_setname_np(pthread_self(), "import crew");
            park(*parked);
        });
        member = made.get();
        m_members.push_back(std::move(made));
    }
    member->job = std::move(job);
    member->busy = true;
    ++m_handed;
    lock.unlock();
    member->wake.notify_one();
}

void ImportCrew::park(Member& member)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        member.wake.wait(lock, [this, &member] { return member.busy || m_ending; });
        if (!member.busy)
            return;
        std::function<void()> job = std::move(member.job);
        lock.unlock();
        // A job catches what its slice throws; nothing may end this thread.
        try {
            job();
        } catch (...) {
        }
        job = {};
        lock.lock();
        member.busy = false;
        if (--m_handed == 0)
            m_finished.notify_all();
    }
}
