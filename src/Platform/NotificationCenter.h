#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <QString>
#include <QVariant>
#include <QVariantMap>

// An in-process notification: a name, an optional object and a user-info map.
struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

class NotificationCenter;

// Keeps an observation alive; destroying or resetting it removes the observer.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken();

    void reset();
    bool isActive() const { return m_id != 0; }

private:
    friend class NotificationCenter;
    ObserverToken(NotificationCenter* center, quint64 id) : m_center(center), m_id(id) {}
    NotificationCenter* m_center = nullptr;
    quint64 m_id = 0;
};

// Named notifications between parts of the app. Observers run on the main thread: a post
// from the main thread delivers at once, a post from another thread is queued to it.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& shared();
    NotificationCenter();
    ~NotificationCenter();

    // An empty name observes every notification.
    [[nodiscard]] ObserverToken addObserver(const QString& name, Handler handler);
    void removeObserver(ObserverToken& token);

    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    void post(const Notification& notification);

private:
    friend class ObserverToken;
    void remove(quint64 id);
    void deliver(const Notification& notification);

    struct Observer {
        quint64 id;
        QString name;
        std::shared_ptr<Handler> handler;
    };
    std::mutex m_mutex;
    std::vector<Observer> m_observers;
    quint64 m_nextId = 1;
};
