#include "Views/Assistant/TabBarVisibility.h"

#include <algorithm>

#include <QJSEngine>
#include <QQmlEngine>
#include <QTimer>

#include "Views/Styling/ServicesLookup.h"

std::unique_ptr<TabBarVisibility> TabBarVisibility::make()
{
    return std::unique_ptr<TabBarVisibility>(new TabBarVisibility);
}

TabBarVisibility* TabBarVisibility::create(QQmlEngine* engine, QJSEngine*)
{
    auto* instance = ServicesLookup::area<TabBarVisibility>(engine);
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void TabBarVisibility::setBarAttached(bool attached)
{
    if (attached == m_barAttached)
        return;
    m_barAttached = attached;
    emit changed();
}

void TabBarVisibility::setVisibility(bool hidden, bool animated)
{
    m_currentlyHidden = hidden;
    if (m_barAttached) {
        m_touchEnabled = !hidden;
        m_hidden = hidden;
        m_animated = animated;
        m_motion = Motion::Visibility;
    }
    emit changed();
    if (m_barAttached)
        emit moveRequested();
}

void TabBarVisibility::slideUpIfNeeded(const QString&, bool animated)
{
    if (!m_barAttached || (!m_currentlyHidden && !m_hidden))
        return;
    m_motion = m_hidden ? Motion::SlideUp : Motion::SlideUpFromBelow;
    m_currentlyHidden = false;
    m_touchEnabled = true;
    m_hidden = false;
    m_animated = animated;
    emit changed();
    emit moveRequested();
}

void TabBarVisibility::setTabBarBehindTutorial(bool behind)
{
    QTimer::singleShot(0, this, [this, behind] { applyBehindTutorial(behind); });
}

void TabBarVisibility::applyBehindTutorial(bool behind)
{
    if (!m_barAttached)
        return;
    m_behind = behind;
    m_touchEnabled = !behind;
    emit changed();
}

double TabBarVisibility::slideDistance(double barHeight, double bottomInset)
{
    return std::max(barHeight, 49.0) + bottomInset + 30;
}

void TabBarVisibility::reset()
{
    m_hidden = false;
    m_animated = true;
    m_currentlyHidden = false;
    m_touchEnabled = true;
    m_behind = false;
    m_motion = Motion::Visibility;
    emit changed();
}

#include "moc_TabBarVisibility.cpp"
