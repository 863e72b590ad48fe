#include "CofreloWidget/WidgetFontMatch.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include <dlfcn.h>

#include <QFontInfo>
#include <QStringList>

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

std::string firstFamilyFor(const char* family, int slant, const char* generic)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_SLANT, slant);
    // The default language, as the default substitution gives it to an empty pattern.
    if (FcPattern* defaults = FcPatternCreate()) {
        FcDefaultSubstitute(defaults);
        FcChar8* language = nullptr;
        if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
            FcPatternAddString(pattern, FC_LANG, language);
        FcPatternDestroy(defaults);
    }
    if (generic) {
        FcValue value;
        value.type = FcTypeString;
        value.u.s = reinterpret_cast<const FcChar8*>(generic);
        FcPatternAddWeak(pattern, FC_FAMILY, value, FcTrue);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    // The best font by the sort's own scores is the sort's first.
    FcResult result = FcResultNoMatch;
    FcPattern* best = libraryMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string found;
    FcChar8* name = nullptr;
    if (best && FcPatternGetString(best, FC_FAMILY, 0, &name) == FcResultMatch)
        found = reinterpret_cast<const char*>(name);
    if (best)
        FcPatternDestroy(best);
    return found;
}

QFont withInstalledFamily(const QFont& font)
{
    const QString family = font.families().value(0, font.family());
    if (family.isEmpty())
        return font;
    // The generic family Qt puts behind a font's own for its style hint.
    static constexpr std::pair<QFont::StyleHint, const char*> generics[] {
        { QFont::SansSerif, "sans-serif" },
        { QFont::Serif, "serif" },
        { QFont::TypeWriter, "monospace" },
        { QFont::Monospace, "monospace" },
        { QFont::Cursive, "cursive" },
        { QFont::Fantasy, "fantasy" },
    };
    const QFont::StyleHint hint = font.styleHint() == QFont::AnyStyle && font.fixedPitch() ? QFont::TypeWriter : font.styleHint();
    const char* generic = nullptr;
    for (const auto& [styleHint, name] : generics) {
        if (styleHint == hint)
            generic = name;
    }
    const int slant = font.style() == QFont::StyleItalic ? FC_SLANT_ITALIC
        : font.style() == QFont::StyleOblique            ? FC_SLANT_OBLIQUE
                                                         : FC_SLANT_ROMAN;
    const QString installed = QString::fromStdString(firstFamilyFor(family.toUtf8().constData(), slant, generic));
    if (installed.isEmpty() || installed.compare(family, Qt::CaseInsensitive) == 0)
        return font;
    QFont named = font;
    named.setFamilies({ installed });
    // Kept only when the database draws the installed name with that very family.
    return QFontInfo(named).family() == installed ? named : font;
}

} // namespace WidgetFontMatch

// Qt's font database asks this for every font engine it makes, each size of each face, with the
// file it has already chosen; the library would score that file against every installed font.
extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result)
{
    return WidgetFontMatch::match(config, pattern, result);
}
