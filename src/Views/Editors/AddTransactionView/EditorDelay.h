#pragma once

#include <functional>
#include <memory>

#include <QTimer>

// A one-shot delay of the movement editor (a chip's label, the cashback line). Starting it
// again replaces the pending run; cancelling drops it. Tests put in delays they fire by hand.
class EditorDelay {
public:
    virtual ~EditorDelay() = default;
    virtual void start(int milliseconds, std::function<void()> done) = 0;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

using EditorDelayFactory = std::function<std::unique_ptr<EditorDelay>()>;

// The app's delay: a single-shot QTimer on the main thread.
class TimerDelay final : public EditorDelay {
public:
    TimerDelay()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto done = std::exchange(m_done, {}))
                done();
        });
    }
    void start(int milliseconds, std::function<void()> done) override
    {
        m_done = std::move(done);
        m_timer.start(milliseconds);
    }
    void cancel() override
    {
        m_timer.stop();
        m_done = {};
    }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_done;
};
