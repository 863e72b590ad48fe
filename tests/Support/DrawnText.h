#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "UI/Emoji.h"

namespace testing_support {

namespace drawn_text_detail {

inline QList<QGlyphRun> laidOut(const QString& text, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(17);
    font.setBold(bold);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

} // namespace drawn_text_detail

// The characters (grapheme clusters) of `text` the app's fonts do not draw as the text asks,
// in the app font's regular and bold faces: one laid out with a missing glyph, and one that
// asks for its emoji picture (U+FE0F) whose pictograph is drawn by another font than the
// app's emoji font (a text font's outline of it, such as a calendar pad read as an empty box).
inline QStringList undrawnCharacters(const QString& text)
{
    using drawn_text_detail::laidOut;
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const QString character = text.mid(start, finder.position() - start);
        start = finder.position();
        if (character.trimmed().isEmpty() || out.contains(character))
            continue;
        bool drawn = true;
        for (const bool bold : { false, true }) {
            for (const QGlyphRun& run : laidOut(character, bold))
                for (const quint32 glyph : run.glyphIndexes())
                    drawn = drawn && glyph != 0;
            if (!character.contains(QChar(0xFE0F)))
                continue;
            for (const QGlyphRun& run : laidOut(QString(character).remove(QChar(0xFE0F)), bold))
                drawn = drawn && run.rawFont().familyName() == Emoji::fontFamily();
        }
        if (!drawn)
            out.append(character);
    }
    return out;
}

} // namespace testing_support
