#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include "UI/Emoji.h"

namespace testing_support {

namespace drawn_text_detail {

inline QList<QGlyphRun> laidOut(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

inline QStringList characters(const QString& text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        out.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return out;
}

// Whether `font` draws the character as it asks: no missing glyph, and one that asks for its
// emoji picture (U+FE0F) has its pictograph drawn by the app's emoji font, not by a text
// font's outline of it (such as a calendar pad read as an empty box).
inline bool drawnIn(const QString& character, const QFont& font)
{
    for (const QGlyphRun& run : laidOut(character, font))
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    if (!character.contains(QChar(0xFE0F)))
        return true;
    for (const QGlyphRun& run : laidOut(QString(character).remove(QChar(0xFE0F)), font))
        if (run.rawFont().familyName() != Emoji::fontFamily())
            return false;
    return true;
}

} // namespace drawn_text_detail

// The characters (grapheme clusters) of `text` the app's fonts do not draw as the text asks,
// in the app font's regular and bold faces.
inline QStringList undrawnCharacters(const QString& text)
{
    QStringList out;
    for (const QString& character : drawn_text_detail::characters(text)) {
        if (character.trimmed().isEmpty() || out.contains(character))
            continue;
        for (const bool bold : { false, true }) {
            QFont font = QGuiApplication::font();
            font.setPixelSize(17);
            font.setBold(bold);
            if (!drawn_text_detail::drawnIn(character, font)) {
                out.append(character);
                break;
            }
        }
    }
    return out;
}

// The same for Qt rich text: each character in the font its own format asks for.
inline QStringList undrawnCharactersInRichText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFont font = fragment.charFormat().font();
            for (const QString& character : drawn_text_detail::characters(fragment.text()))
                if (!character.trimmed().isEmpty() && !out.contains(character) && !drawn_text_detail::drawnIn(character, font))
                    out.append(character);
        }
    }
    return out;
}

} // namespace testing_support
