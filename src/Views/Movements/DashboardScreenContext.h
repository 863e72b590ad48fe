#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "Views/Movements/DashboardDerived.h"

class AssistantInputState;
class QObject;

namespace DashboardScreenContext {

// The screen name the home screen reports under, on tab 0.
inline constexpr const char* screenName = "Inicio (Dashboard Financiero)";
inline constexpr int tabIndex = 0;

// The Spanish text that describes the visible home screen to the assistant: basis view,
// period, the card in the carousel with its figures, the movements panel, the six newest
// movements in the list's order and up to three alerts. The summary's sums are in the base currency; a selected
// account's figures and each movement in their account's currency. None while the home tab is not active or one of the
// category-expense, budgets or account-detail screens is open (the previous context stays).
std::optional<QString> dashboardScreenContextText(const DashboardDerivedInput& in);

// The text of one moment of the screen, written when first read: most are replaced unread by
// the next recompute's. The records it names stay while their context lives.
class Description {
public:
    explicit Description(DashboardDerivedInput in)
        : m_in(std::move(in))
    {
    }
    const QString& text();

private:
    std::optional<DashboardDerivedInput> m_in;
    QString m_text;
};

// Hands the description of `in` to `input`, replacing the current context: written when first
// read, or when `source` (what holds the records it names) goes. None, changing nothing, when
// the guard holds the home screen back.
std::shared_ptr<Description> updateDashboardScreenContext(AssistantInputState& input, DashboardDerivedInput in, const QObject& source);

// An amount in the base currency as the context writes it (never masked); "$0.00" when it
// cannot be formatted.
QString amountText(double amount, const QString& currencyCode);
// Day of month and abbreviated month name in the device locale ("15 jun", "Jun 15").
QString movementDateText(Date date);

} // namespace DashboardScreenContext
