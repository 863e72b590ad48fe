/*
 * Keeps the assistant's description of the home screen current. The attached screen's signals
 * drive update(), which asks for a new description, stores it and announces it. Because a
 * description is written only on its first text() call, the one held stays tied to the screen's
 * records until then.
 */
#include "Views/Home/Assistant/DashboardScreenContextController.h"

#include <QCoreApplication>

#include "Views/Home/Assistant/HomeScreenContext.h"
#include "Views/Home/DashboardState.h"

DashboardScreenContextController::DashboardScreenContextController(QObject* parent)
    : DashboardSection(parent)
{
}

DashboardScreenContextController::~DashboardScreenContextController() = default;

void DashboardScreenContextController::screenAttached(DashboardState* screen)
{
    if (!screen)
        return;
    connect(screen, &DashboardState::recomputed, this, &DashboardScreenContextController::update);
    connect(screen, &DashboardState::tabActivated, this, &DashboardScreenContextController::update);
    // The records a description names may go with the screen: one still unread is written
    // first, or dropped past the program's end.
    connect(screen, &QObject::destroyed, this, [this] {
        if (QCoreApplication::instance())
            text();
        else
            m_description.reset();
    });
}

QString DashboardScreenContextController::text() const
{
    return m_description ? m_description->text() : QString();
}

bool DashboardScreenContextController::update()
{
    if (!screen())
        return false;
    std::shared_ptr<DashboardScreenContext::Description> handed
        = DashboardScreenContext::updateDashboardScreenContext(screen()->assistantInput(), *screen());
    // Null means nothing was handed over: the former description stays readable and no signal goes
    // out.
    if (!handed)
        return false;
    // Stored before the signal, since a binding reads text() again while textChanged is being
    // delivered.
    m_description = std::move(handed);
    emit textChanged();
    return true;
}

#include "moc_DashboardScreenContextController.cpp"
