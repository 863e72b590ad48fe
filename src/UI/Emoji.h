#pragma once

#include <optional>

#include <QList>
#include <QString>

// Emoji tests on icon texts, by the Unicode emoji properties.
namespace Emoji {

// The font family the app draws emoji pictures with.
QString fontFamily();

// True when one code point of the character (one grapheme cluster) has the property Emoji or
// Emoji_Presentation; digits, "#" and "*" count, as the Unicode data say.
bool isEmojiCharacter(const QString& character);
// True when any code point of the text has Emoji_Presentation.
bool hasEmojiPresentation(const QString& text);
// True when the character (one grapheme cluster) asks for its emoji picture: it holds the
// emoji selector U+FE0F, or a code point drawn as a picture by default and no text selector.
// The text fonts hold outlines of some of these, so such a character is drawn in fontFamily().
bool asksForPicture(const QString& character);
// The text cut into runs of characters that ask for their picture and runs that do not, in
// order; joined they give the text back.
struct Run {
    QString text;
    bool picture = false;
};
QList<Run> pictureRuns(const QString& text);
// The trimmed text is exactly one emoji character and holds no ".".
bool isSingleEmoji(const QString& text);
// The trimmed text when it is a single emoji, else its last emoji character, else nothing.
std::optional<QString> singleEmojiOrNil(const QString& text);

} // namespace Emoji
