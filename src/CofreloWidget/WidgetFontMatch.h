#pragma once

#include <string>

#include <fontconfig/fontconfig.h>

#include <QFont>

// fontconfig's match, in the widget's process in place of the library's FcFontMatch: a pattern
// that names one font file by itself, as Qt's font engines ask, is matched to that file's font
// without scoring every installed font against it; the result is the one the library gives.
namespace WidgetFontMatch {

// The match: of the file named in `pattern` when only one font comes from it, else the library's.
FcPattern* match(FcConfig* config, FcPattern* pattern, FcResult* result);
// The one font of `file` among the configuration's fonts, or none when none or more than one
// (the faces of a collection, the instances of a variable font) come from it.
FcPattern* onlyFontOf(FcConfig* config, const FcChar8* file);
// The library's own FcFontMatch.
FcPattern* libraryMatch(FcConfig* config, FcPattern* pattern, FcResult* result);

// The family of the font fontconfig ranks first for `family` in `slant`, with `generic` (a
// generic family such as "sans-serif", or none) behind it, in the default language: the first of
// the fallbacks Qt's font database sorts for a family it has no font of. Empty when none matches.
std::string firstFamilyFor(const char* family, int slant, const char* generic);
// `font` naming the installed family it is drawn with, when Qt's database draws it with that
// family; else `font` as it is. A generic family ("Sans Serif") has no font of its own: each font
// asked by it is resolved by sorting every installed font, which an installed name skips.
QFont withInstalledFamily(const QFont& font);

} // namespace WidgetFontMatch
