#include "CofreloWidget/WidgetFontWeights.h"

#include <cstdlib>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

namespace {

// The weights of the application font's upright faces, read once.
const QList<int>& uprightFaceWeights()
{
    static const QList<int> faces = [] {
        const QString family = QFontInfo(QGuiApplication::font()).family();
        QList<int> weights;
        for (const QString& style : QFontDatabase::styles(family)) {
            if (!QFontDatabase::italic(family, style))
                weights.append(QFontDatabase::weight(family, style));
        }
        return weights;
    }();
    return faces;
}

} // namespace

int WidgetFontWeights::drawn(int weight)
{
    return drawnAmong(weight, uprightFaceWeights());
}

int WidgetFontWeights::drawnAmong(int weight, const QList<int>& faceWeights)
{
    // The font database's distance: the difference in tenths.
    int nearest = -1;
    int best = 0;
    bool tie = false;
    for (const int face : faceWeights) {
        if (face <= 0)
            continue;
        const int distance = std::abs((weight - face) / 10);
        if (nearest < 0 || distance < best) {
            nearest = face;
            best = distance;
            tie = false;
        } else if (distance == best && face != nearest) {
            tie = true;
        }
    }
    if (nearest < 0 || tie)
        return weight;
    // Bold asked of a lighter face is drawn emboldened; the face's own weight would not be.
    if (weight >= QFont::Bold && nearest < QFont::Bold)
        return weight;
    return nearest;
}
