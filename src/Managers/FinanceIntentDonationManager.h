#pragma once

#include <QList>
#include <QString>
#include <QUuid>

class VariableRecurringExpense;

// Intent donations. Only the operation the movement editor uses so far: it records what
// was donated and hands nothing to the intent host until donations are connected.
class FinanceIntentDonationManager {
public:
    struct Donation {
        QUuid id;
        QString name;
        double amount = 0;
    };

    static FinanceIntentDonationManager& shared();

    void donateVariableExpense(const VariableRecurringExpense& variableExpense);

    const QList<Donation>& donations() const { return m_donations; }
    void resetForTesting() { m_donations.clear(); }

private:
    FinanceIntentDonationManager() = default;
    QList<Donation> m_donations;
};
