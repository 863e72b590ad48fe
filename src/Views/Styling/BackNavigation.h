#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The interactive back gesture of pushed screens: an edge drag to the right (or the back
// key) pops the screen, and only when the stack holds a screen to go back to.
class BackNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double edgeWidth READ edgeWidth CONSTANT)
    // The platform's back and cancel key sequences, as texts a Shortcut takes.
    Q_PROPERTY(QVariantList backKeys READ backKeys CONSTANT)
    Q_PROPERTY(QVariantList cancelKeys READ cancelKeys CONSTANT)
public:
    static BackNavigation* create(QQmlEngine*, QJSEngine*);

    double edgeWidth() const { return 24; }
    static QVariantList backKeys();
    static QVariantList cancelKeys();

    Q_INVOKABLE static bool canGoBack(int stackDepth) { return stackDepth > 1; }
    // A released edge drag pops when it went right by a third of the width, or by 60
    // points with a flick (velocity over 300 points per second).
    Q_INVOKABLE static bool dragPops(int stackDepth, double translationX, double width, double velocityX);

private:
    BackNavigation() = default;
};
