/*
 * Moves a section from one screen to another: old connections are cut, the new screen's engine is
 * handed over, and only then do the subclass hook and the signal run, so both find the section
 * ready.
 */
#include "Views/Home/DashboardSection.h"

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Views/Home/DashboardState.h"
#include "Views/Styling/ServicesLookup.h"

DashboardSection::DashboardSection(QObject* parent)
    : QObject(parent)
{
}

DashboardState* DashboardSection::screen() const
{
    return m_screen;
}

void DashboardSection::setScreen(DashboardState* screen)
{
    if (m_screen == screen)
        return;
    if (m_screen) {
        disconnect(m_screen, nullptr, this, nullptr);
        for (QObject* part : m_screen->parts()) {
            // The section can itself be listed among the parts; skipping it keeps the connections
            // it made to itself.
            if (part != this)
                disconnect(part, nullptr, this, nullptr);
        }
    }
    m_screen = screen;
    // The section and what it builds compute with the screen's engine.
    if (screen)
        ServicesLookup::hand(*this, screen->engine());
    screenAttached(screen);
    emit screenChanged();
}

QString DashboardSection::figureTextsKey() const
{
    // With store revision 12, data version 5, locale en_US and masking on, the key is
    // "12|5|en_US|1"; without a screen the first two fields are empty.
    const DashboardState* s = m_screen;
    return QStringList { s ? QString::number(s->storeRevision()) : QString(), s ? QString::number(s->dataVersion()) : QString(),
        appQtLocale().name(), QString::number(Currency::isPrivacyMaskingEnabled()) }
        .join(QLatin1Char('|'));
}

void DashboardSection::notifyScreenPresentation()
{
    if (m_screen)
        m_screen->notifyPresentationChanged();
}

#include "moc_DashboardSection.cpp"
