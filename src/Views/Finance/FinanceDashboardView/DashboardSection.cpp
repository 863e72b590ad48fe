/*
 * Attaches a home screen section to its screen. setScreen drops the old connections before the
 * subclass hook makes new ones, and signals last, when the section already reflects the new
 * screen.
 */
#include "Views/Finance/FinanceDashboardView/DashboardSection.h"

#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"

DashboardSection::DashboardSection(QObject* parent)
    : QObject(parent)
{
}

void DashboardSection::setScreen(FinanceDashboardViewModel* screen)
{
    if (m_screen == screen)
        return;
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    screenAttached(screen);
    emit screenChanged();
}

void DashboardSection::notifyScreenPresentation()
{
    if (m_screen)
        m_screen->notifyPresentationChanged();
}

#include "moc_DashboardSection.cpp"
