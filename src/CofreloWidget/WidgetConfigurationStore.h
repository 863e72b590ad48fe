#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "Platform/Json.h"

// One placed widget: its kind, size and stored configuration (its intent's JSON, which the
// kind's intent reads leniently).
struct PlacedWidget {
    QUuid id;
    QString kind;
    QString family;
    OrderedJson configuration = OrderedJson::object();
    bool operator==(const PlacedWidget&) const = default;
};

// The placed widgets and their configurations, kept in one JSON file of the app-group
// container ("Widgets.json", owner-only), written whole and atomically.
class WidgetConfigurationStore {
public:
    // The file in the app-group container, or `path` for tests.
    explicit WidgetConfigurationStore(QString path = {});

    QString path() const { return m_path; }
    // Unreadable or malformed files read as no widgets; entries of unknown or unavailable
    // kinds, families the kind does not offer, or bad ids are left out.
    QList<PlacedWidget> load() const;
    bool save(const QList<PlacedWidget>& widgets) const;
    // Adds a widget of `kind` (balance and cards by default) in `family` (the kind's first
    // when empty) with the default configuration and returns it; an id-less widget when the
    // kind or family is not offered.
    PlacedWidget add(const QString& kind = {}, const QString& family = {}) const;
    bool update(const PlacedWidget& widget) const;

private:
    QString m_path;
};
