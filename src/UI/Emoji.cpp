/*
 * Cuts text into grapheme clusters and judges each cluster by the Unicode emoji properties of its
 * code points. Because the cutting decides what one character is, a symbol and its selector are
 * tested together; both the run splitter and the single-emoji tests build on it.
 */
#include "UI/Emoji.h"

#include <QTextBoundaryFinder>
#include <unicode/uchar.h>

#include "Platform/Text.h"

namespace Emoji {

namespace {

QStringList graphemes(const QString& text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Boundaries are UTF-16 positions, so they can be passed to mid() directly; an empty text has
    // no next boundary and gives an empty list.
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

bool anyCodePoint(const QString& text, UProperty property)
{
    for (char32_t c : text.toUcs4())
        if (u_hasBinaryProperty(UChar32(c), property))
            return true;
    return false;
}

} // namespace

QString fontFamily()
{
    return QStringLiteral("Noto Color Emoji");
}

bool isEmojiCharacter(const QString& character)
{
    return anyCodePoint(character, UCHAR_EMOJI) || anyCodePoint(character, UCHAR_EMOJI_PRESENTATION);
}

bool hasEmojiPresentation(const QString& text)
{
    return anyCodePoint(text, UCHAR_EMOJI_PRESENTATION);
}

bool asksForPicture(const QString& character)
{
    // The picture selector is tested first and wins over a text selector. U+2764 alone gives
    // false, followed by U+FE0F it gives true.
    if (character.contains(QChar(0xFE0F)))
        return true;
    return !character.contains(QChar(0xFE0E)) && hasEmojiPresentation(character);
}

QList<Run> pictureRuns(const QString& text)
{
    QList<Run> runs;
    for (const QString& character : graphemes(text)) {
        const bool picture = asksForPicture(character);
        // The empty test must come first, since back() needs an element.
        if (runs.isEmpty() || runs.back().picture != picture)
            runs.append({ character, picture });
        else
            runs.back().text += character;
    }
    return runs;
}

bool isSingleEmoji(const QString& text)
{
    const QString t = Text::trimmed(text);
    if (t.isEmpty() || t.contains(u'.'))
        return false;
    const QStringList characters = graphemes(t);
    return characters.size() == 1 && isEmojiCharacter(characters.first());
}

std::optional<QString> singleEmojiOrNil(const QString& text)
{
    const QString t = Text::trimmed(text);
    if (isSingleEmoji(t))
        return t;
    const QStringList characters = graphemes(t);
    // Searching from the end makes the last match win. Digits count as emoji here, so "Casa 5"
    // gives "5".
    for (auto it = characters.crbegin(); it != characters.crend(); ++it) {
        if (isEmojiCharacter(*it))
            return isSingleEmoji(*it) ? std::optional<QString>(*it) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace Emoji
