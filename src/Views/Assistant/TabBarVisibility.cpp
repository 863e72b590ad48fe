#include "Views/Assistant/TabBarVisibility.h"

#include <algorithm>

#include <QJSEngine>
#include <QQmlEngine>

TabBarVisibility& TabBarVisibility::shared()
{
    static TabBarVisibility* instance = new TabBarVisibility();
    return *instance;
}

TabBarVisibility* TabBarVisibility::create(QQmlEngine*, QJSEngine*)
{
    auto* instance = &shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void TabBarVisibility::setVisibility(bool hidden, bool animated)
{
    m_currentlyHidden = hidden;
    m_hidden = hidden;
    m_animated = animated;
    emit changed();
}

void TabBarVisibility::slideUpIfNeeded(const QString&, bool animated)
{
    if (!m_currentlyHidden && !m_hidden)
        return;
    m_currentlyHidden = false;
    m_hidden = false;
    m_animated = animated;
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
    emit changed();
}

#include "moc_TabBarVisibility.cpp"
