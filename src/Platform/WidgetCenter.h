#pragma once

#include <QString>

// Asks the widget process to rebuild its timelines: the app touches a reload stamp in the
// app-group container and `cofrelo-widget` watches that file.
class WidgetCenter {
public:
    static WidgetCenter& shared();

    void reloadAllTimelines();

    // The stamp file the widget process watches.
    static QString reloadStampPath();
    // Reload requests made by this process so far.
    int reloadRequestCount() const { return m_requests; }

private:
    WidgetCenter() = default;
    int m_requests = 0;
};
