#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A soft black shadow of a rounded card: blurred once per size, radius and blur (kept in a
// small cache) and then only moved and faded by its host per frame. Shadows of one shape in one
// window draw the same texture. The item extends the
// card's size by `margin` on every side; the host places it at the card's origin minus margin.
class CardShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cardWidth MEMBER m_cardWidth NOTIFY shapeChanged)
    Q_PROPERTY(double cardHeight MEMBER m_cardHeight NOTIFY shapeChanged)
    Q_PROPERTY(double cornerRadius MEMBER m_cornerRadius NOTIFY shapeChanged)
    Q_PROPERTY(double blurRadius MEMBER m_blurRadius NOTIFY shapeChanged)
    Q_PROPERTY(double margin READ margin NOTIFY shapeChanged)

public:
    explicit CardShadow(QQuickItem* parent = nullptr);

    double margin() const;

    // The blurred shape (white-free, black with alpha); blur rounded to whole points.
    static QImage baked(int width, int height, int cornerRadius, int blur);
    static int cacheSize();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

signals:
    void shapeChanged();

private:
    void updateSize();

    double m_cardWidth = 0;
    double m_cardHeight = 0;
    double m_cornerRadius = 20;
    double m_blurRadius = 10;
};
