#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <dlfcn.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

#include "CofreloWidget/WidgetFontMatch.h"

namespace {

// A pattern as Qt's font engines make one: a family, then a file and face when given, the pixel
// size, and the configuration's substitutions.
FcPattern* enginePattern(const FcChar8* family, const FcChar8* file, int index, double pixelSize)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, family);
    if (file) {
        FcPatternAddString(pattern, FC_FILE, file);
        FcPatternAddInteger(pattern, FC_INDEX, index);
    }
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// Both matches of `pattern`, compared: the same result and the same prepared font.
::testing::AssertionResult matchesAsTheLibrary(FcPattern* pattern)
{
    FcResult ours = FcResultNoMatch;
    FcResult library = FcResultNoMatch;
    FcPattern* mine = WidgetFontMatch::match(nullptr, pattern, &ours);
    FcPattern* theirs = WidgetFontMatch::libraryMatch(nullptr, pattern, &library);
    const bool same = ours == library && (mine == nullptr) == (theirs == nullptr) && (!mine || FcPatternEqual(mine, theirs));
    FcChar8* text = FcNameUnparse(pattern);
    const std::string asked = text ? reinterpret_cast<const char*>(text) : "";
    FcStrFree(text);
    if (mine)
        FcPatternDestroy(mine);
    if (theirs)
        FcPatternDestroy(theirs);
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "matched otherwise than the library: " << asked;
}

} // namespace

// Every installed font asked for by its own file, at sizes the widgets draw, under its own family
// and under a family of another kind, matches as the library matches it; most take the shortcut.
TEST(WidgetFontMatchTest, EveryInstalledFontMatchesAsTheLibraryMatchesIt)
{
    ASSERT_TRUE(FcInit());
    const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    ASSERT_GT(fonts->nfont, 0);
    int shortcuts = 0;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch
            || FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        if (WidgetFontMatch::onlyFontOf(nullptr, file) == fonts->fonts[i])
            ++shortcuts;
        for (const double pixelSize : { 7.0, 13.0, 25.0 }) {
            for (const FcChar8* asked : { static_cast<const FcChar8*>(family), reinterpret_cast<const FcChar8*>("monospace") }) {
                FcPattern* pattern = enginePattern(asked, file, index, pixelSize);
                EXPECT_TRUE(matchesAsTheLibrary(pattern));
                FcPatternDestroy(pattern);
            }
        }
    }
    EXPECT_GT(shortcuts, fonts->nfont / 2);
}

// Patterns without a file, or with one no font has, are the library's to match.
TEST(WidgetFontMatchTest, APatternWithoutAFileOfAFontIsTheLibrarys)
{
    ASSERT_TRUE(FcInit());
    const auto* missing = reinterpret_cast<const FcChar8*>("/nonexistent/Cofrelo-None.ttf");
    EXPECT_EQ(WidgetFontMatch::onlyFontOf(nullptr, missing), nullptr);
    for (const char* family : { "sans-serif", "serif", "DejaVu Sans", "No Such Family Anywhere" }) {
        const auto* name = reinterpret_cast<const FcChar8*>(family);
        for (const FcChar8* file : { static_cast<const FcChar8*>(nullptr), missing }) {
            FcPattern* pattern = enginePattern(name, file, 0, 12);
            EXPECT_TRUE(matchesAsTheLibrary(pattern));
            FcPatternDestroy(pattern);
        }
    }
}

// A program that links the match binds fontconfig's name to it, so Qt's calls reach it.
TEST(WidgetFontMatchTest, TheProgramsCallsReachTheMatch)
{
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "FcFontMatch"), reinterpret_cast<void*>(&FcFontMatch));
    EXPECT_NE(dlsym(RTLD_NEXT, "FcFontMatch"), reinterpret_cast<void*>(&FcFontMatch));
}

// A font named by a generic family, by a family no font has, or by an installed one, in each
// style and style hint, is drawn with the same family once it names the installed family it is
// drawn with; a font whose installed name Qt would not draw with keeps the name it had.
TEST(WidgetFontMatchTest, AFontNamingItsInstalledFamilyIsDrawnWithTheSameFamily)
{
    ASSERT_TRUE(FcInit());
    const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    QStringList families { QGuiApplication::font().family(), QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace"),
        QStringLiteral("sans-serif"), QStringLiteral("No Such Family Anywhere") };
    FcChar8* installed = nullptr;
    if (fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &installed) == FcResultMatch)
        families.append(QString::fromUtf8(reinterpret_cast<const char*>(installed)));
    int named = 0;
    for (const QString& family : families) {
        for (const QFont::Style style : { QFont::StyleNormal, QFont::StyleItalic }) {
            for (const QFont::StyleHint hint : { QFont::AnyStyle, QFont::SansSerif, QFont::TypeWriter }) {
                QFont font(family);
                font.setPixelSize(11);
                font.setStyle(style);
                font.setStyleHint(hint);
                const QFont resolved = WidgetFontMatch::withInstalledFamily(font);
                const QString drawn = QFontInfo(font).family();
                SCOPED_TRACE(qPrintable(QStringLiteral("%1, style %2, hint %3").arg(family).arg(int(style)).arg(int(hint))));
                EXPECT_EQ(QFontInfo(resolved).family(), drawn);
                if (resolved.families() != font.families()) {
                    EXPECT_EQ(resolved.families(), QStringList { drawn });
                    ++named;
                }
                EXPECT_EQ(resolved.pixelSize(), 11);
                EXPECT_EQ(resolved.style(), style);
            }
        }
    }
    // The generic families at least were named by what draws them.
    EXPECT_GE(named, 6);
}
