/*
 * Keeps a text field and an icon in step, so that an emoji in one shows up in the other. Every
 * path ends in write(), which stores whatever differs, emits the signals and then runs
 * handleEmojiInput() for the field and iconReaction() for the icon. Those reactions call write()
 * again, and the recursion stops once both sides agree. Only write() emits iconEdited, so an icon
 * arriving through setIcon() is not echoed back.
 */
#include "Views/FormComponents/EmojiIconPickerSectionModel.h"

#include "Engine/EditorHooks.h"
#include "UI/Emoji.h"

EmojiIconPickerSectionModel::EmojiIconPickerSectionModel(QObject* parent)
    : QObject(parent)
{
}

const QStringList& EmojiIconPickerSectionModel::quickEmojiList()
{
    // Built once, on the first call. U+FE0F asks for emoji rendering of characters such as U+2708
    // that default to text.
    static const QStringList list {
        QString::fromUcs4(U"\U0001F4B0"), QString::fromUcs4(U"\U0001F4B3"), QString::fromUcs4(U"\U0001F3E6"),
        QString::fromUcs4(U"\U0001F4B5"), QString::fromUcs4(U"\U0001FA99"), QString::fromUcs4(U"\U0001F6D2"),
        QString::fromUcs4(U"\U0001F697"), QString::fromUcs4(U"\u2708\uFE0F"), QString::fromUcs4(U"\U0001F3E0"),
        QString::fromUcs4(U"\U0001F354"), QString::fromUcs4(U"\u2615\uFE0F"), QString::fromUcs4(U"\U0001F3AE"),
        QString::fromUcs4(U"\U0001F4F1"), QString::fromUcs4(U"\U0001F4BB"), QString::fromUcs4(U"\U0001F381"),
        QString::fromUcs4(U"\U0001F3CB\uFE0F"), QString::fromUcs4(U"\U0001F48A"), QString::fromUcs4(U"\U0001F393"),
        QString::fromUcs4(U"\U0001F476"), QString::fromUcs4(U"\U0001F436"), QString::fromUcs4(U"\U0001F3D6\uFE0F"),
        QString::fromUcs4(U"\u26FD\uFE0F"), QString::fromUcs4(U"\U0001F37F"), QString::fromUcs4(U"\U0001F355"),
        QString::fromUcs4(U"\U0001F454"), QString::fromUcs4(U"\U0001F48E"), QString::fromUcs4(U"\u2B50"),
        QString::fromUcs4(U"\u2764\uFE0F"), QString::fromUcs4(U"\U0001F3AF"),
    };
    return list;
}

bool EmojiIconPickerSectionModel::iconIsEmoji() const
{
    return Emoji::isSingleEmoji(m_icon);
}

void EmojiIconPickerSectionModel::setIcon(const QString& icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    emit iconChanged();
    // When a symbol replaces an emoji, this empties the field; m_icon is stored first, so
    // handleEmojiInput() sees no emoji there and leaves the new symbol alone.
    iconReaction(icon);
}

void EmojiIconPickerSectionModel::setEmojiInput(const QString& text)
{
    if (m_emojiInput == text)
        return;
    write(&text, nullptr);
}

void EmojiIconPickerSectionModel::setFallbackSymbol(const QString& symbol)
{
    if (m_fallbackSymbol == symbol)
        return;
    m_fallbackSymbol = symbol;
    emit fallbackSymbolChanged();
}

void EmojiIconPickerSectionModel::write(const QString* input, const QString* icon)
{
    // A null pointer means "leave that side alone". Both sides are stored before any reaction
    // runs, which is why pickQuickEmoji() gives one tap: the field's reaction finds the icon
    // already equal.
    const bool inputChanged = input && *input != m_emojiInput;
    const bool iconChangedNow = icon && *icon != m_icon;
    if (inputChanged) {
        m_emojiInput = *input;
        emit emojiInputChanged();
    }
    if (iconChangedNow) {
        m_icon = *icon;
        emit iconChanged();
        emit iconEdited(m_icon);
    }
    if (inputChanged)
        handleEmojiInput(m_emojiInput);
    if (iconChangedNow)
        iconReaction(m_icon);
}

void EmojiIconPickerSectionModel::handleEmojiInput(const QString& text)
{
    // With A as field and icon, pasting B after it gives "AB". If B is the emoji extracted, the
    // nested write() cuts the field to B and its own reaction sets the icon; back here the icon
    // matches, so there is no second tap.
    if (const auto emoji = Emoji::singleEmojiOrNil(text)) {
        if (m_emojiInput != *emoji)
            write(&*emoji, nullptr);
        if (m_icon != *emoji) {
            write(nullptr, &*emoji);
            EditorHooks::lightImpact();
        }
        return;
    }
    // Other text without an emoji stays in the field and leaves the icon as it is.
    if (text.isEmpty() && Emoji::isSingleEmoji(m_icon))
        write(nullptr, &m_fallbackSymbol);
}

void EmojiIconPickerSectionModel::iconReaction(const QString& icon)
{
    const QString input = Emoji::isSingleEmoji(icon) ? icon : QString();
    if (input != m_emojiInput)
        write(&input, nullptr);
}

void EmojiIconPickerSectionModel::appear()
{
    // Restores the field if it was left holding text without an emoji.
    if (Emoji::isSingleEmoji(m_icon)) {
        const QString icon = m_icon;
        write(&icon, nullptr);
    }
}

void EmojiIconPickerSectionModel::clear()
{
    // The soft tap: no haptic engine here.
    const QString empty;
    // The copy keeps its value while emojiInputChanged handlers run, before write() stores the
    // icon.
    const QString fallback = m_fallbackSymbol;
    write(&empty, &fallback);
}

void EmojiIconPickerSectionModel::pickQuickEmoji(const QString& emoji)
{
    EditorHooks::lightImpact();
    write(&emoji, &emoji);
}

#include "moc_EmojiIconPickerSectionModel.cpp"
