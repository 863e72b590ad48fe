#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The weight a widget's text asks for: a weight that the installed upright faces of the
// application's font draw exactly like another weight comes as that other one, so texts that
// look alike share one font engine (each engine costs a fontconfig match and its own glyphs).
class WidgetFontWeights : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // `weight` (a QFont::Weight) as drawn with the application font's faces.
    Q_INVOKABLE static int drawn(int weight);
    // The same among upright faces of `faceWeights`: the face nearest `weight` is chosen as the
    // font database chooses it (an even tie keeps `weight`), and its own weight stands for
    // `weight` unless only `weight` would be emboldened (bold asked of a face lighter than bold).
    static int drawnAmong(int weight, const QList<int>& faceWeights);
};
