#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

#include "CofreloWidget/WidgetFontFamily.h"

// A font named by a generic family, by a family no font has, or by an installed one, in each
// style and style hint, is drawn with the same family once it names the installed family it is
// drawn with; a font whose installed name Qt would not draw with keeps the name it had.
TEST(WidgetFontFamilyTest, AFontNamingItsInstalledFamilyIsDrawnWithTheSameFamily)
{
    QStringList families { QGuiApplication::font().family(), QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace"),
        QStringLiteral("sans-serif"), QStringLiteral("No Such Family Anywhere") };
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    families.append(installed.first());
    int named = 0;
    for (const QString& family : families) {
        for (const QFont::Style style : { QFont::StyleNormal, QFont::StyleItalic }) {
            for (const QFont::StyleHint hint : { QFont::AnyStyle, QFont::SansSerif, QFont::TypeWriter }) {
                QFont font(family);
                font.setPixelSize(11);
                font.setStyle(style);
                font.setStyleHint(hint);
                const QFont resolved = WidgetFontFamily::withInstalledFamily(font);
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
