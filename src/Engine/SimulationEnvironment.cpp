/*
 * Holds what-if payments in one hash keyed by account, year and month, and tells readers of
 * changes through changed(). Amounts stay exact decimals inside; they come in from doubles through
 * fromDouble and go out as doubles through getPayment. The month queries look at the asked month
 * and the one before it.
 */
#include "Engine/SimulationEnvironment.h"

#include <cmath>

#include "Engine/SimulatedAmounts.h"
#include "Platform/Text.h"

QString simulatedAmountText(const SimulatedAmount& amount)
{
    return QString::fromStdString(amount.str());
}

size_t qHash(const SimulationKey& key, size_t seed)
{
    return qHashMulti(seed, key.accountId, key.year, key.month);
}

namespace {
// January steps back into the previous year: (2026, 1) gives (2025, 12).
std::pair<int, int> monthBefore(int year, int month)
{
    return month == 1 ? std::pair { year - 1, 12 } : std::pair { year, month - 1 };
}
}

SimulationEnvironment::SimulationEnvironment(QObject* parent) : QObject(parent) {}

SimulatedAmount SimulatedAmounts::fromDouble(double amount)
{
    if (!std::isfinite(amount))
        return SimulatedAmount(0);
    return SimulatedAmount(Text::shortestDouble(amount).toStdString());
}

void SimulationEnvironment::setSimulatedPayments(const QHash<SimulationKey, SimulatedAmount>& payments)
{
    if (payments == m_payments)
        return;
    m_payments = payments;
    emit changed();
}

void SimulationEnvironment::reset()
{
    m_payments.clear();
    // clear() may keep the table's capacity; squeeze() gives back what is not needed.
    m_payments.squeeze();
    emit changed();
}

void SimulationEnvironment::reset(int year, int month)
{
    // Keys are gathered first because removing entries during the loop would invalidate its
    // iterator.
    QList<SimulationKey> matching;
    for (auto it = m_payments.cbegin(); it != m_payments.cend(); ++it)
        if (it.key().year == year && it.key().month == month)
            matching.append(it.key());
    for (const auto& key : matching) {
        m_payments.remove(key);
        // Sent once per removed entry: three cards in the month give three signals, and no match
        // gives none.
        emit changed();
    }
}

void SimulationEnvironment::setPayment(const QUuid& accountId, int year, int month, const SimulatedAmount& amount)
{
    m_payments.insert(SimulationKey { accountId, year, month }, amount);
    emit changed();
}

void SimulationEnvironment::removeSimulation(const QUuid& accountId, int year, int month)
{
    m_payments.remove(SimulationKey { accountId, year, month });
    emit changed();
}

// Nothing means no simulation, which differs from a simulated payment of 0.
std::optional<double> SimulationEnvironment::getPayment(const QUuid& accountId, int year, int month) const
{
    const auto it = m_payments.constFind(SimulationKey { accountId, year, month });
    if (it == m_payments.cend())
        return std::nullopt;
    return it.value().convert_to<double>();
}

bool SimulationEnvironment::hasDirectSimulation(int year, int month) const
{
    for (auto it = m_payments.cbegin(); it != m_payments.cend(); ++it)
        if (it.key().year == year && it.key().month == month)
            return true;
    return false;
}

bool SimulationEnvironment::hasDirectSimulation(const QUuid& accountId, int year, int month) const
{
    return m_payments.contains(SimulationKey { accountId, year, month });
}

// A payment simulated for March affects March and April, but not May.
bool SimulationEnvironment::isMonthAffected(int year, int month) const
{
    if (hasDirectSimulation(year, month))
        return true;
    const auto [y, m] = monthBefore(year, month);
    return hasDirectSimulation(y, m);
}

bool SimulationEnvironment::isAccountAffected(const QUuid& accountId, int year, int month) const
{
    if (hasDirectSimulation(accountId, year, month))
        return true;
    const auto [y, m] = monthBefore(year, month);
    return hasDirectSimulation(accountId, y, m);
}

#include "moc_SimulationEnvironment.cpp"
