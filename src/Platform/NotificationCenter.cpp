#include "Platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : m_center(other.m_center)
    , m_id(other.m_id)
{
    other.m_center = nullptr;
    other.m_id = 0;
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        reset();
        m_center = other.m_center;
        m_id = other.m_id;
        other.m_center = nullptr;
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
    if (m_center && m_id)
        m_center->remove(m_id);
    m_center = nullptr;
    m_id = 0;
}

NotificationCenter& NotificationCenter::shared()
{
    // Lives as long as the process: tokens held by objects destroyed at exit, in any order,
    // still remove themselves from it.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

ObserverToken NotificationCenter::addObserver(const QString& name, Handler handler)
{
    std::lock_guard lock(m_mutex);
    const quint64 id = m_nextId++;
    m_observers.push_back(Observer { id, name, std::make_shared<Handler>(std::move(handler)) });
    return ObserverToken(this, id);
}

void NotificationCenter::removeObserver(ObserverToken& token)
{
    token.reset();
}

void NotificationCenter::remove(quint64 id)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_observers, [id](const Observer& o) { return o.id == id; });
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    post(Notification { name, object, userInfo });
}

void NotificationCenter::post(const Notification& notification)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        deliver(notification);
        return;
    }
    QMetaObject::invokeMethod(app, [this, notification] { deliver(notification); }, Qt::QueuedConnection);
}

void NotificationCenter::deliver(const Notification& notification)
{
    // Snapshot the observers so that a handler may add or remove observers.
    std::vector<std::pair<quint64, std::shared_ptr<Handler>>> targets;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& o : m_observers)
            if (o.name.isEmpty() || o.name == notification.name)
                targets.emplace_back(o.id, o.handler);
    }
    for (const auto& [id, handler] : targets) {
        bool stillObserving = false;
        {
            std::lock_guard lock(m_mutex);
            stillObserving = std::any_of(m_observers.begin(), m_observers.end(), [id = id](const Observer& o) { return o.id == id; });
        }
        if (stillObserving)
            (*handler)(notification);
    }
}
