#pragma once

#include <QObject>
#include <QString>

// Asks the widget process to rebuild its timelines: the app touches a reload stamp in the
// app-group container and `cofrelo-widget` watches that file.
class WidgetCenter : public QObject {
    Q_OBJECT
public:
    WidgetCenter() = default;

    void reloadAllTimelines();

    // The stamp file the widget process watches.
    static QString reloadStampPath();
    // Reload requests made by this process so far.
    int reloadRequestCount() const { return m_requests; }

private:
    int m_requests = 0;
};
