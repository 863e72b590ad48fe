/*
 * Supplies the picker's grid and turns each pick into one emoji for the caller. accept() extracts
 * the emoji, emits it and, if set to, closes through endEditing(). The caller's own setPresented()
 * raises only presentedChanged, while a close from the picker's side also raises presentedEdited.
 */
#include "Views/FormComponents/EmojiKeyboardModel.h"

#include <unicode/uchar.h>

#include "UI/Emoji.h"

EmojiKeyboardModel::EmojiKeyboardModel(QObject* parent)
    : QObject(parent)
{
}

const QStringList& EmojiKeyboardModel::presentationEmojis()
{
    static const QStringList list = [] {
        QStringList out;
        for (UChar32 c = 0x80; c <= 0x1FAFF; ++c) {
            // ICU decides membership, so characters that default to text, such as U+2764, are left
            // out.
            if (!u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION))
                continue;
            if ((c >= 0x1F1E6 && c <= 0x1F1FF) || (c >= 0x1F3FB && c <= 0x1F3FF))
                continue;
            const char32_t point = char32_t(c);
            out.append(QString::fromUcs4(&point, 1));
        }
        return out;
    }();
    return list;
}

void EmojiKeyboardModel::setPresented(bool presented)
{
    if (m_presented == presented)
        return;
    m_presented = presented;
    emit presentedChanged();
}

void EmojiKeyboardModel::setDismissOnSelection(bool dismiss)
{
    if (m_dismissOnSelection == dismiss)
        return;
    m_dismissOnSelection = dismiss;
    emit dismissOnSelectionChanged();
}

bool EmojiKeyboardModel::accept(const QString& text)
{
    if (text.isEmpty())
        return false;
    const auto emoji = Emoji::singleEmojiOrNil(text);
    if (!emoji)
        return false;
    // The medium tap: no haptic engine here.
    emit emojiSelected(*emoji);
    // Closing comes after emojiSelected, so the caller receives the emoji before the request to
    // lower its flag.
    if (m_dismissOnSelection)
        endEditing();
    return true;
}

void EmojiKeyboardModel::endEditing()
{
    setPresented(false);
    emit presentedEdited(false);
}

#include "moc_EmojiKeyboardModel.cpp"
