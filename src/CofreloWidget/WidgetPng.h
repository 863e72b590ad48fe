#pragma once

#include <QImage>
#include <QString>

// The PNG file of a widget snapshot. A library of its own, over Qt Gui and libdeflate only, so
// the bare Qt Quick program the snapshot is measured against writes its file the same way.
namespace WidgetPng {

// Writes `image` to `path` as an 8-bit RGBA PNG, its rows unfiltered and deflated at
// libdeflate's fastest level, its resolution kept; false when the file could not be written.
// The same pixels as QImage::save(), without the image-format plugins that call loads and
// never uses.
bool write(const QImage& image, const QString& path);

} // namespace WidgetPng
