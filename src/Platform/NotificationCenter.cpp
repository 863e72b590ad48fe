/*
 * Keeps a mutex-guarded list of observers and calls the matching ones for each notification. The
 * centre owns the list; a token holds only a weak reference and an id, with which it takes its
 * entry out again. A post on the application's thread goes straight to delivery, and one from
 * another thread passes through the event loop first. The mutex is not held while a handler runs,
 * so handlers may use the centre.
 */
#include "Platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

// The centre's observers, shared with its tokens so that a token outliving the centre finds
// them gone.
struct ObserverToken::Observers {
    // The handler is shared so that a delivery in progress keeps it alive even when it removes its
    // own entry.
    struct Entry {
        quint64 id;
        QString name;
        std::shared_ptr<NotificationCenter::Handler> handler;
    };
    std::mutex mutex;
    std::vector<Entry> entries;
    // Starts at 1 because a token treats id 0 as inactive.
    quint64 nextId = 1;

    void remove(quint64 id)
    {
        std::lock_guard lock(mutex);
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    bool contains(quint64 id)
    {
        std::lock_guard lock(mutex);
        return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
};

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : m_observers(std::move(other.m_observers))
    , m_id(other.m_id)
{
    other.m_observers.reset();
    other.m_id = 0;
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        // Drops the observation held so far; otherwise its entry would stay in the list with no
        // token able to remove it.
        reset();
        m_observers = std::move(other.m_observers);
        m_id = other.m_id;
        other.m_observers.reset();
        other.m_id = 0;
    }
    return *this;
}

ObserverToken::~ObserverToken()
{
    reset();
}

void ObserverToken::reset()
{
    if (const auto observers = m_observers.lock(); observers && m_id)
        observers->remove(m_id);
    m_observers.reset();
    m_id = 0;
}

NotificationCenter::NotificationCenter()
    : m_observers(std::make_shared<ObserverToken::Observers>())
{
}

NotificationCenter::~NotificationCenter() = default;

ObserverToken NotificationCenter::addObserver(const QString& name, Handler handler)
{
    std::lock_guard lock(m_observers->mutex);
    const quint64 id = m_observers->nextId++;
    m_observers->entries.push_back({ id, name, std::make_shared<Handler>(std::move(handler)) });
    return ObserverToken(m_observers, id);
}

void NotificationCenter::removeObserver(ObserverToken& token)
{
    token.reset();
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    post(Notification { name, object, userInfo });
}

void NotificationCenter::post(const Notification& notification)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no main thread to queue to, so the handlers run on
    // the calling thread.
    if (!app || QThread::currentThread() == app->thread()) {
        deliver(notification);
        return;
    }
    // Queued to the centre itself, which lives on the main thread: dropped if it goes first.
    QMetaObject::invokeMethod(this, [this, notification] { deliver(notification); }, Qt::QueuedConnection);
}

void NotificationCenter::postLater(int delayMs, const Notification& notification)
{
    QTimer::singleShot(delayMs, this, [this, notification] { post(notification); });
}

void NotificationCenter::deliver(const Notification& notification)
{
    // Snapshot the observers so that a handler may add or remove observers.
    std::vector<std::pair<quint64, std::shared_ptr<Handler>>> targets;
    {
        std::lock_guard lock(m_observers->mutex);
        for (const auto& o : m_observers->entries)
            if (o.name.isEmpty() || o.name == notification.name)
                targets.emplace_back(o.id, o.handler);
    }
    // The id is checked again before each call: if handler 1 resets the token of handler 2, 1 and
    // 3 run but 2 does not. An observer added meanwhile waits for the next notification.
    for (const auto& [id, handler] : targets)
        if (m_observers->contains(id))
            (*handler)(notification);
}
