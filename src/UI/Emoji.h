#pragma once

#include <optional>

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
// The trimmed text is exactly one emoji character and holds no ".".
bool isSingleEmoji(const QString& text);
// The trimmed text when it is a single emoji, else its last emoji character, else nothing.
std::optional<QString> singleEmojiOrNil(const QString& text);

} // namespace Emoji
