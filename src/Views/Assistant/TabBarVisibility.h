#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Slides the app's tab bar out of view and back. The tab bar binds to `hidden` (out of view,
// no touches) and `animated`; `isCurrentlyHidden` records what was last asked for.
class TabBarVisibility : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hidden READ isHidden NOTIFY changed)
    Q_PROPERTY(bool animated READ isAnimated NOTIFY changed)
    Q_PROPERTY(bool isCurrentlyHidden READ isCurrentlyHidden NOTIFY changed)
public:
    static TabBarVisibility& shared();
    static TabBarVisibility* create(QQmlEngine*, QJSEngine*);

    bool isHidden() const { return m_hidden; }
    bool isAnimated() const { return m_animated; }
    bool isCurrentlyHidden() const { return m_currentlyHidden; }

    Q_INVOKABLE void setVisibility(bool hidden, bool animated = true);
    // Brings the bar back when it was hidden; harmless when it is in place.
    Q_INVOKABLE void slideUpIfNeeded(const QString& caller = QStringLiteral("unknown"), bool animated = true);
    // How far the bar moves to leave the screen.
    Q_INVOKABLE static double slideDistance(double barHeight, double bottomInset);

    void reset();

signals:
    void changed();

private:
    TabBarVisibility() = default;
    bool m_hidden = false;
    bool m_animated = true;
    bool m_currentlyHidden = false;
};
