/*
 * Turns stored symbol names into tinted icon pictures for QML. A name is looked up in a map read
 * once from the bundled JSON, and the file it points to is loaded as SVG, recoloured and painted
 * into an image. QML gets there in two steps: imageSource() packs name and colour into an address,
 * and requestImage() unpacks that address and calls render(). The two must agree on
 * percent-encoding and on the eight-digit colour text.
 */
#include "Views/Styling/SymbolIcons.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

#include "Views/Styling/ComponentsLogging.h"

namespace SymbolIcons {

namespace {

const QString iconFolder = QStringLiteral(":/qt/qml/Cofrelo/Components/Icons/");

// Each channel is padded to two digits, so the text has the eight digits requestImage() insists
// on: red 52, green 199, blue 89, opaque gives "34C759FF".
QString colorText(const QColor& color)
{
    return QStringLiteral("%1%2%3%4")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .arg(color.alpha(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

const QHash<QString, QString>& nameMap()
{
    // Filled on the first call and kept for the whole run, a failed read included: the map then
    // stays empty and hasSymbol() is false for each name.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> result;
        QFile file(iconFolder + QStringLiteral("symbols.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcComponents).noquote() << QStringLiteral("Icons: the symbol name map is missing from the resources");
            return result;
        }
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = object.begin(); it != object.end(); ++it)
            result.insert(it.key(), it.value().toString());
        return result;
    }();
    return map;
}

bool hasSymbol(const QString& name)
{
    return nameMap().contains(name);
}

QString resourcePath(const QString& name)
{
    const auto it = nameMap().constFind(name);
    if (it == nameMap().constEnd())
        return {};
    // The ":/" form is what QFile in render() opens.
    return iconFolder + *it + QStringLiteral(".svg");
}

QString imageSource(const QString& name, const QColor& color)
{
    if (!hasSymbol(name))
        return {};
    // All three values go into one arg() call because the encoded name may hold "%" and digits,
    // which a later chained arg() would take for a place marker.
    return QStringLiteral("image://%1/%2?color=%3")
        .arg(QLatin1String(providerId), QString::fromUtf8(QUrl::toPercentEncoding(name)), colorText(color));
}

QImage render(const QString& name, const QColor& color, QSize size)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    // The SVG text gets the colour without alpha; the painter's opacity below applies the alpha,
    // so 128 draws at about half strength.
    const QColor opaque(color.red(), color.green(), color.blue());
    svg.replace("currentColor", opaque.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(color.alphaF());
    // The drawing fills the whole rectangle, so a size that isn't square stretches the icon.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace SymbolIcons

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const qsizetype mark = id.indexOf(u'?');
    const QString name = QUrl::fromPercentEncoding(id.left(mark < 0 ? id.size() : mark).toUtf8());
    QColor color(Qt::black);
    if (mark >= 0) {
        const QUrlQuery query(id.mid(mark + 1));
        const QString text = query.queryItemValue(QStringLiteral("color"));
        bool ok = false;
        const uint rgba = text.toUInt(&ok, 16);
        // Text that isn't hex or has another length, such as "FFF", leaves the colour black.
        if (ok && text.size() == 8)
            color = QColor(int((rgba >> 24) & 0xFF), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF), int(rgba & 0xFF));
    }
    const int side = 48;
    // Each side falls back by itself: a request of 20 by 0 gives 20 by 48.
    const QSize target(requestedSize.width() > 0 ? requestedSize.width() : side,
        requestedSize.height() > 0 ? requestedSize.height() : side);
    QImage image = SymbolIcons::render(name, color, target);
    // An unknown name or unreadable icon becomes a transparent picture of the requested size, as
    // QML reports a null image as a load error.
    if (image.isNull()) {
        image = QImage(target, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    if (size)
        *size = image.size();
    return image;
}
