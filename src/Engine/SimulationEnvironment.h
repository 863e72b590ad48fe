#pragma once

#include <QHash>
#include <QObject>
#include <QUuid>

#include <optional>

#include "Platform/ExactDecimal.h"

// A simulated card payment is keyed by card, calendar year and month (1-12).
struct SimulationKey {
    QUuid accountId;
    int year = 0;
    int month = 0;

    bool operator==(const SimulationKey&) const = default;
};

size_t qHash(const SimulationKey& key, size_t seed = 0);

using SimulatedAmount = ExactDecimal;
// The amount's exact decimal text.
QString simulatedAmountText(const SimulatedAmount& amount);

// What-if card payments, kept in memory only. Readers observe `changed()`; every in-place
// change notifies, a whole-dictionary assignment only when the contents differ.
class SimulationEnvironment : public QObject {
    Q_OBJECT
public:
    explicit SimulationEnvironment(QObject* parent = nullptr);

    const QHash<SimulationKey, SimulatedAmount>& simulatedPayments() const { return m_payments; }
    void setSimulatedPayments(const QHash<SimulationKey, SimulatedAmount>& payments);

    bool isSimulationActive() const { return !m_payments.isEmpty(); }
    void reset();
    void reset(int year, int month);
    void setPayment(const QUuid& accountId, int year, int month, const SimulatedAmount& amount);
    void removeSimulation(const QUuid& accountId, int year, int month);
    std::optional<double> getPayment(const QUuid& accountId, int year, int month) const;
    bool isMonthAffected(int year, int month) const;
    bool isAccountAffected(const QUuid& accountId, int year, int month) const;
    bool hasDirectSimulation(int year, int month) const;
    bool hasDirectSimulation(const QUuid& accountId, int year, int month) const;

signals:
    void changed();

private:
    QHash<SimulationKey, SimulatedAmount> m_payments;
};
