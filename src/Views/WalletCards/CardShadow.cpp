/*
 * Bakes the blurred shape of a rounded card in software and shows it as a textured scene graph
 * node. A property change resizes the item and schedules an update; the next paint rounds the
 * properties to a whole-number key and asks for the image when that key differs from the one the
 * node holds. Two stores are shared between items: an image cache, bounded by count, and a texture
 * table, counted by users. Because the key text names both an image and its texture, it must cover
 * whatever influences the pixels.
 */
#include "Views/WalletCards/CardShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCache>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace {

struct Key {
    int width, height, radius, blur;
};

// A 300 by 200 card with radius 20 and blur 10 gives "300x200r20b10"; the letters keep
// neighbouring numbers from running together into the same text.
QString keyText(const Key& k)
{
    return QStringLiteral("%1x%2r%3b%4").arg(k.width).arg(k.height).arg(k.radius).arg(k.blur);
}

QCache<QString, QImage>& cache()
{
    // Each image is inserted at the default cost of 1, so the limit means 64 shapes, whatever
    // their pixel size.
    static QCache<QString, QImage> images(64);
    return images;
}

// One horizontal then one vertical running-sum pass over the alpha channel.
void boxBlur(std::vector<int>& alpha, int w, int h, int r)
{
    if (r <= 0)
        return;
    // The horizontal result goes to a second buffer because the running sum still subtracts
    // original values to the left of the pixel just written.
    std::vector<int> tmp(alpha.size());
    const int span = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        int sum = 0;
        // Fills the window for x = 0, repeating the edge pixel outside the row. With r = 1 the sum
        // is a0 + a0 + a1, divided by a span of 3.
        for (int x = -r; x <= r; ++x)
            sum += alpha[size_t(y * w + std::clamp(x, 0, w - 1))];
        for (int x = 0; x < w; ++x) {
            tmp[size_t(y * w + x)] = sum / span;
            // Slides the window by one pixel, so the cost per pixel doesn't grow with r. Both
            // indices are clamped like the first fill: for r = 1 at x = 0 it adds a2 and drops one
            // a0, leaving a0 + a1 + a2.
            sum += alpha[size_t(y * w + std::min(x + r + 1, w - 1))] - alpha[size_t(y * w + std::max(x - r, 0))];
        }
    }
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int y = -r; y <= r; ++y)
            sum += tmp[size_t(std::clamp(y, 0, h - 1) * w + x)];
        for (int y = 0; y < h; ++y) {
            alpha[size_t(y * w + x)] = sum / span;
            sum += tmp[size_t(std::min(y + r + 1, h - 1) * w + x)] - tmp[size_t(std::max(y - r, 0) * w + x)];
        }
    }
}

// The textures of the baked shapes, one per window and shape, counted by the nodes drawing
// them; used on the windows' render threads, deleted with the last node.
struct SharedTexture {
    QSGTexture* texture = nullptr;
    int users = 0;
};

// Guards both the table and the user counts, as windows may render on different threads while
// sharing this one table.
QMutex texturesLock;
QHash<QPair<QQuickWindow*, QString>, SharedTexture>& textures()
{
    static QHash<QPair<QQuickWindow*, QString>, SharedTexture> all;
    return all;
}

QSGTexture* acquireTexture(QQuickWindow* window, const QString& name, const QImage& image)
{
    QMutexLocker locker(&texturesLock);
    // A new key gets an empty entry here. The image is used only while the entry has no texture;
    // later users just raise the count. The window is part of the key because a texture belongs to
    // one window's scene graph.
    SharedTexture& shared = textures()[{ window, name }];
    if (!shared.texture)
        shared.texture = window->createTextureFromImage(image);
    ++shared.users;
    return shared.texture;
}

void releaseTexture(QQuickWindow* window, const QString& name)
{
    QMutexLocker locker(&texturesLock);
    auto it = textures().find({ window, name });
    // The count drops only when the entry exists, and the texture survives while other nodes still
    // use it.
    if (it == textures().end() || --it->users > 0)
        return;
    delete it->texture;
    textures().erase(it);
}

// A shadow's node: an image node drawing its shape's shared texture.
class ShadowNode : public QSGNode {
public:
    explicit ShadowNode(QQuickWindow* window)
        : window(window)
        , image(window->createImageNode())
    {
        // The table owns the texture. If the image node owned it, deleting one shadow would free a
        // texture that others still draw.
        image->setOwnsTexture(false);
        appendChildNode(image);
    }
    // Gives back this node's use of the texture; the base class then deletes the child image node.
    ~ShadowNode() override { setShape({}, {}); }

    void setShape(const QString& name, const QImage& baked)
    {
        if (name == shape)
            return;
        if (!shape.isEmpty())
            releaseTexture(window, shape);
        shape = name;
        if (!shape.isEmpty())
            image->setTexture(acquireTexture(window, shape, baked));
    }

    QQuickWindow* const window;
    QSGImageNode* const image;
    QString shape;
};

} // namespace

CardShadow::CardShadow(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick doesn't call updatePaintNode.
    setFlag(ItemHasContents);
    connect(this, &CardShadow::shapeChanged, this, [this] {
        updateSize();
        update();
    });
    // The node's rectangle follows the item's real size, which can change without any change of
    // shape.
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::update);
}

double CardShadow::margin() const
{
    // Rounds up before doubling, as the baked image does: a blur of 7.2 gives 8 and a margin of 16
    // in both places.
    return std::ceil(std::max(0.0, m_blurRadius)) * 2;
}

void CardShadow::updateSize()
{
    setImplicitWidth(std::max(0.0, m_cardWidth) + 2 * margin());
    setImplicitHeight(std::max(0.0, m_cardHeight) + 2 * margin());
}

int CardShadow::cacheSize()
{
    return cache().size();
}

QImage CardShadow::baked(int width, int height, int cornerRadius, int blur)
{
    const Key key { width, height, cornerRadius, blur };
    const QString name = keyText(key);
    if (QImage* hit = cache().object(name))
        return *hit;
    const int m = blur * 2;
    const int w = std::max(1, width + 2 * m);
    const int h = std::max(1, height + 2 * m);
    QImage shape(w, h, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read back.
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(m, m, width, height), cornerRadius, cornerRadius);
    }
    std::vector<int> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y * w + x)] = qAlpha(line[x]);
    }
    // Three box passes approximate a Gaussian of about the blur radius.
    const int r = std::max(0, blur / 2);
    // A blur of 10 gives r = 5, so three passes spread the edge by 15 pixels, inside the 20 pixel
    // margin. A blur of 1 gives r = 0 and leaves the shape sharp.
    for (int pass = 0; pass < 3; ++pass)
        boxBlur(alpha, w, h, r);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, std::clamp(alpha[size_t(y * w + x)], 0, 255));
    }
    // The cache takes ownership of the inserted copy and may evict it later, so callers get their
    // own implicitly shared QImage instead of a pointer.
    cache().insert(name, new QImage(out));
    return out;
}

QSGNode* CardShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<ShadowNode*>(old);
    if (m_cardWidth <= 0 || m_cardHeight <= 0 || width() <= 0 || height() <= 0) {
        // Qt leaves the old node to this function, so it must be deleted before null is returned;
        // that also releases its texture.
        delete node;
        return nullptr;
    }
    const Key key { int(std::lround(m_cardWidth)), int(std::lround(m_cardHeight)), int(std::lround(m_cornerRadius)),
        int(std::ceil(std::max(0.0, m_blurRadius))) };
    if (!node)
        node = new ShadowNode(window());
    const QString name = keyText(key);
    if (name != node->shape)
        node->setShape(name, baked(key.width, key.height, key.radius, key.blur));
    // The texture is stretched to the item, which absorbs the rounding of the card's size to whole
    // points.
    node->image->setRect(QRectF(0, 0, width(), height()));
    node->image->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

#include "moc_CardShadow.cpp"
