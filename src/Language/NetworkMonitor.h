#pragma once

#include <atomic>

#include <QObject>

// Whether the device has a usable network path, from QNetworkInformation. Counts as
// connected until the first report, and always when no network backend loads. The app builds
// one (App/AppServices) and hands it to the assistant.
class NetworkMonitor : public QObject {
    Q_OBJECT
public:
    explicit NetworkMonitor(QObject* parent = nullptr);

    bool isConnected() const { return m_connected.load(std::memory_order_relaxed); }
    // What a path report means: only an online reachability is a usable path.
    void applyReachability(int reachability);

private:
    std::atomic<bool> m_connected { true };
};
