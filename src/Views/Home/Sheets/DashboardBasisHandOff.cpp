/*
 * Listens on the attached screen's message board and turns each posted text into a basis on that
 * screen, holding the registration in one token that is renewed with every attachment.
 */
#include "Views/Home/Sheets/DashboardBasisHandOff.h"

#include "Platform/NotificationCenter.h"
#include "Views/Home/DashboardState.h"
#include "Views/Styling/ShellNotifications.h"

DashboardBasisHandOff::DashboardBasisHandOff(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardBasisHandOff::screenAttached(DashboardState* screen)
{
    // The old registration goes first, so a null screen leaves nothing registered.
    m_token.reset();
    if (screen)
        m_token = screen->messageBoard().addObserver(ShellNotifications::setAccountingBasis,
            [this](const Notification& notification) { take(notification.object); });
}

bool DashboardBasisHandOff::take(const QVariant& value)
{
    if (!screen() || value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString();
    // The match is exact: "Cash" falls through to false.
    if (text == QLatin1String("accrual"))
        screen()->setBasis(AccountingBasis::accrual);
    else if (text == QLatin1String("cash"))
        screen()->setBasis(AccountingBasis::cash);
    else
        return false;
    return true;
}

#include "moc_DashboardBasisHandOff.cpp"
