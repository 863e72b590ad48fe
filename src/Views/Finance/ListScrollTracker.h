#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Offsets a scrolling screen remembers between scroll reports without redrawing.
struct ScrollMetricsBox {
    double lastScrollY = 0;
    double stickyRevealScrollY = 0;
};

// What a content-offset change reports: the inset-adjusted offset, a direction when the move
// passes the thresholds, and whether the list is pulled past its bottom.
namespace ScrollTrackerRules {

struct Sample {
    double contentOffsetY = 0; // raw: negative by the top inset at rest
    double topInset = 0;
    double bottomInset = 0;
    double contentHeight = 0;
    double boundsHeight = 0;
    bool isTracking = false;
    double fingerVelocityY = 0; // points per second, negative while the finger moves up
};

struct Report {
    double offset = 0;
    std::optional<bool> isScrollingDown;
    bool overscrollBottom = false;
};

// Evaluates one change; updates the last recorded raw offset.
Report evaluate(const Sample& sample, double& lastRecordedOffset);

} // namespace ScrollTrackerRules

// Watches a Flickable (ListView, ScrollView's flickable) and reports its scrolling.
class ListScrollTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
public:
    explicit ListScrollTracker(QObject* parent = nullptr);

    QQuickItem* flickable() const { return m_flickable; }
    void setFlickable(QQuickItem* flickable);

signals:
    void flickableChanged();
    void scrolled(double offset, bool isTracking);
    void scrollDirection(bool isScrollingDown);
    void overscrollBottom();

private slots:
    void contentOffsetChanged();

private:
    ScrollTrackerRules::Sample sample() const;

    QPointer<QQuickItem> m_flickable;
    double m_lastRecordedOffset = 0;
};
