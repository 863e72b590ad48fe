#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

// The system symbol names that records and screens store ("creditcard.fill") drawn with the
// bundled open icon set: one name map, one image provider that tints the icons.
namespace SymbolIcons {

// Symbol name -> icon file (without ".svg") under the bundled icon folder.
const QHash<QString, QString>& nameMap();
bool hasSymbol(const QString& name);
// The bundled SVG file of a symbol ("qrc:" path); empty when the name has no entry.
QString resourcePath(const QString& name);
// "image://symbol/<name>?color=RRGGBBAA" for QML Image; empty when the name has no entry.
QString imageSource(const QString& name, const QColor& color);
// Renders a symbol tinted with the colour; a null image when the name has no entry.
QImage render(const QString& name, const QColor& color, QSize size);

inline constexpr const char* providerId = "symbol";

} // namespace SymbolIcons

class SymbolImageProvider : public QQuickImageProvider {
public:
    SymbolImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
