#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

namespace testing_support {

// Serves the events due now, then sleeps until another comes or a millisecond passes: a loop
// that waits with it on a thread or a timer keeps no processor busy.
inline void serveDueEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(1);
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace testing_support
