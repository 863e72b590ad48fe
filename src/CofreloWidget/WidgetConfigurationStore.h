#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "CofreloWidget/FinanceWidgetConfigurationIntent.h"

// One placed widget: its kind, size and stored configuration.
struct PlacedWidget {
    QUuid id;
    QString kind;
    QString family;
    FinanceCardWidgetIntent configuration;
    bool operator==(const PlacedWidget&) const = default;
};

// The placed widgets and their configurations, kept in one JSON file of the app-group
// container ("Widgets.json", owner-only), written whole and atomically.
class WidgetConfigurationStore {
public:
    // The file in the app-group container, or `path` for tests.
    explicit WidgetConfigurationStore(QString path = {});

    QString path() const { return m_path; }
    // Unreadable or malformed files read as no widgets; entries of unknown kinds or ids are
    // left out.
    QList<PlacedWidget> load() const;
    bool save(const QList<PlacedWidget>& widgets) const;
    // Adds a balance-and-cards widget with the default configuration and returns it.
    PlacedWidget add() const;
    bool update(const PlacedWidget& widget) const;

private:
    QString m_path;
};
