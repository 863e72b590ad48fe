#include "Views/Shell/IncubationSlices.h"

#include <utility>

#include <QQmlEngine>
#include <QTimer>

IncubationSlices::IncubationSlices(QObject* parent)
    : QObject(parent)
{
}

void IncubationSlices::attach(QQmlEngine& engine)
{
    engine.setIncubationController(this);
    if (incubatingObjectCount() > 0)
        schedule();
}

void IncubationSlices::incubatingObjectCountChanged(int count)
{
    if (count > 0)
        schedule();
}

void IncubationSlices::schedule()
{
    if (std::exchange(m_scheduled, true))
        return;
    // A zero timer runs after the events already posted: input and frames come first.
    QTimer::singleShot(0, this, &IncubationSlices::runSlice);
}

void IncubationSlices::runSlice()
{
    m_scheduled = false;
    if (!engine())
        return;
    incubateFor(sliceMs);
    if (incubatingObjectCount() > 0)
        schedule();
}

#include "moc_IncubationSlices.cpp"
