#pragma once

#include <string>

#include <QFont>

// The installed family a widget font is drawn with, named in the font itself.
namespace WidgetFontFamily {

// The family of the font fontconfig ranks first for `family` in `slant`, with `generic` (a
// generic family such as "sans-serif", or none) behind it, in the default language: the first of
// the fallbacks Qt's font database sorts for a family it has no font of. Empty when none matches.
std::string firstFamilyFor(const char* family, int slant, const char* generic);
// `font` naming the installed family it is drawn with, when Qt's database draws it with that
// family; else `font` as it is. A generic family ("Sans Serif") has no font of its own: each font
// asked by it is resolved by sorting every installed font, which an installed name skips.
QFont withInstalledFamily(const QFont& font);

} // namespace WidgetFontFamily
