#pragma once

#include <QByteArray>
#include <QString>

#include "Managers/ShellServices.h"

class FinanceDashboardViewModel;

// The services of other subsystems that the home screen's sections call, wired once at
// start-up (tests wire their own).
struct DashboardServices {
    // The receipt and statement analyses started for a picked document. Each raises the
    // screen's parsing flag while it reads and, when it ends, lowers it, clears the pick and
    // opens the review or an alert. `force` false keeps the document-type mismatch check.
    using Parse = void(FinanceDashboardViewModel& screen, const QByteArray& data, const QString& mimeType, bool force);
    RequiredService<Parse> parseTicket { "parseTicket" };
    RequiredService<Parse> parseStatement { "parseStatement" };

    // A light tap of the device's haptic engine (month steps, a collapsing drag).
    RequiredService<void()> lightImpact { "lightImpact" };
    // A medium tap (a choice in the account picker).
    RequiredService<void()> mediumImpact { "mediumImpact" };

    static DashboardServices& shared()
    {
        static DashboardServices instance;
        return instance;
    }
};
