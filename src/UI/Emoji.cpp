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
    for (auto it = characters.crbegin(); it != characters.crend(); ++it) {
        if (isEmojiCharacter(*it))
            return isSingleEmoji(*it) ? std::optional<QString>(*it) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace Emoji
