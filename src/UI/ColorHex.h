#pragma once

#include <QColor>
#include <QString>

// Colours written as hex text in records and preferences.
namespace ColorHex {

// Letters and digits only are kept at both ends; 3, 6 or 8 (AARRGGBB) hex digits. Any
// other text gives red 1/255, green 1/255, blue 0 at opacity 1/255.
QColor color(const QString& hex);
// Luma 0.299 R + 0.587 G + 0.114 B above 0.6 (alpha ignored); false for unreadable text.
bool isLight(const QString& hex);

} // namespace ColorHex
