#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <QObject>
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

// Keeps an observation alive; destroying or resetting it removes the observer. A token that
// outlives its centre does nothing.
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
    struct Observers;
    ObserverToken(std::weak_ptr<Observers> observers, quint64 id)
        : m_observers(std::move(observers))
        , m_id(id)
    {
    }
    std::weak_ptr<Observers> m_observers;
    quint64 m_id = 0;
};

// Named notifications between parts of the app. Observers run on the main thread: a post
// from the main thread delivers at once, a post from another thread is queued to it. Each
// program builds one (AppServices) and hands it to what posts or observes.
class NotificationCenter : public QObject {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter() override;

    // An empty name observes every notification.
    [[nodiscard]] ObserverToken addObserver(const QString& name, Handler handler);
    void removeObserver(ObserverToken& token);

    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    void post(const Notification& notification);
    // Posts on the main thread after `delayMs`; never when the centre has gone by then.
    void postLater(int delayMs, const Notification& notification);

private:
    void deliver(const Notification& notification);

    std::shared_ptr<ObserverToken::Observers> m_observers;
};
