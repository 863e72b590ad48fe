#pragma once

#include <fontconfig/fontconfig.h>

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

} // namespace WidgetFontMatch
