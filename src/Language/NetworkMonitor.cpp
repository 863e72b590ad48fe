/*
 * Mirrors Qt's reachability reports in an atomic flag that other threads can read.
 */
#include "Language/NetworkMonitor.h"

#include <QNetworkInformation>

NetworkMonitor::NetworkMonitor(QObject* parent)
    : QObject(parent)
{
    // Returning early leaves the flag at its initial true.
    if (!QNetworkInformation::loadDefaultBackend() && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return;
    connect(info, &QNetworkInformation::reachabilityChanged, this,
        [this](QNetworkInformation::Reachability r) { applyReachability(int(r)); });
    // The signal only tells of later changes, so the present state is read once here; Unknown
    // keeps the initial value.
    if (info->reachability() != QNetworkInformation::Reachability::Unknown)
        applyReachability(int(info->reachability()));
}

void NetworkMonitor::applyReachability(int reachability)
{
    m_connected.store(reachability == int(QNetworkInformation::Reachability::Online), std::memory_order_relaxed);
}

#include "moc_NetworkMonitor.cpp"
