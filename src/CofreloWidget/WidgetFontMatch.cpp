#include "CofreloWidget/WidgetFontMatch.h"

#include <cstring>
#include <initializer_list>

#include <dlfcn.h>

namespace WidgetFontMatch {

FcPattern* onlyFontOf(FcConfig* config, const FcChar8* file)
{
    FcPattern* found = nullptr;
    for (const FcSetName set : { FcSetSystem, FcSetApplication }) {
        const FcFontSet* fonts = FcConfigGetFonts(config, set);
        if (!fonts)
            continue;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* other = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &other) != FcResultMatch
                || std::strcmp(reinterpret_cast<const char*>(other), reinterpret_cast<const char*>(file)) != 0)
                continue;
            if (found)
                return nullptr;
            found = fonts->fonts[i];
        }
    }
    return found;
}

FcPattern* libraryMatch(FcConfig* config, FcPattern* pattern, FcResult* result)
{
    using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);
    static const Match next = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    if (next)
        return next(config, pattern, result);
    *result = FcResultNoMatch;
    return nullptr;
}

FcPattern* match(FcConfig* config, FcPattern* pattern, FcResult* result)
{
    // A file is fontconfig's first criterion: a font of that very file scores best on it, so
    // when it is the file's only font it is the match, whatever the rest of the pattern says.
    FcChar8* file = nullptr;
    FcValue another;
    if (pattern && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch && FcPatternGet(pattern, FC_FILE, 1, &another) == FcResultNoId) {
        if (FcPattern* font = onlyFontOf(config, file)) {
            if (FcPattern* prepared = FcFontRenderPrepare(config, pattern, font)) {
                *result = FcResultMatch;
                return prepared;
            }
        }
    }
    return libraryMatch(config, pattern, result);
}

} // namespace WidgetFontMatch

// Qt's font database asks this for every font engine it makes, each size of each face, with the
// file it has already chosen; the library would score that file against every installed font.
extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result)
{
    return WidgetFontMatch::match(config, pattern, result);
}
