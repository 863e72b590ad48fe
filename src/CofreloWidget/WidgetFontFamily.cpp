/*
 * Asks fontconfig which installed family would stand in for the one a font names, then renames the
 * font to it if Qt resolves that name to itself. withInstalledFamily turns the QFont's family,
 * style hint and style into plain arguments, and firstFamilyFor builds the pattern from them and
 * reads the match. An empty answer, or the family already asked for, leaves the font as it came.
 */
#include "CofreloWidget/WidgetFontFamily.h"

#include <utility>

#include <fontconfig/fontconfig.h>

#include <QFontInfo>
#include <QStringList>

namespace WidgetFontFamily {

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
        // `language` points into `defaults`; adding it to `pattern` copies the text, so `defaults`
        // can be destroyed right after.
        if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
            FcPatternAddString(pattern, FC_LANG, language);
        FcPatternDestroy(defaults);
    }
    if (generic) {
        FcValue value;
        value.type = FcTypeString;
        value.u.s = reinterpret_cast<const FcChar8*>(generic);
        // FcTrue appends, so the generic stands behind the requested family, and the weak binding
        // makes it count for less than a strong one.
        FcPatternAddWeak(pattern, FC_FAMILY, value, FcTrue);
    }
    // FcFontMatch expects both substitutions to have been applied, the configuration's rules
    // before the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    // The installed font fontconfig matches best.
    FcResult result = FcResultNoMatch;
    FcPattern* best = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string found;
    FcChar8* name = nullptr;
    // `name` belongs to `best`, so it is copied into `found` before `best` is destroyed.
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
    // A fixed-pitch font without a style hint counts as TypeWriter and so gets "monospace".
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

} // namespace WidgetFontFamily
