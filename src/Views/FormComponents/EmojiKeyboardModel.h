#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The emoji picker that stands in for the system emoji keyboard: shown while `isPresented`,
// each pick (a grid cell or typed text) reduced to one emoji before it reaches the caller, and
// closed after a pick when `dismissOnSelection`.
class EmojiKeyboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY presentedChanged)
    Q_PROPERTY(bool dismissOnSelection READ dismissOnSelection WRITE setDismissOnSelection NOTIFY dismissOnSelectionChanged)
    Q_PROPERTY(QStringList emojis READ emojis CONSTANT)

public:
    explicit EmojiKeyboardModel(QObject* parent = nullptr);

    // Every code point with Emoji_Presentation, in code point order, without the regional
    // indicators and skin-tone modifiers (parts of other emoji, not emoji of their own).
    static const QStringList& presentationEmojis();

    bool isPresented() const { return m_presented; }
    void setPresented(bool presented);
    bool dismissOnSelection() const { return m_dismissOnSelection; }
    void setDismissOnSelection(bool dismiss);
    QStringList emojis() const { return presentationEmojis(); }

    // One key press or pick: true when it gave an emoji (handed to `emojiSelected`).
    Q_INVOKABLE bool accept(const QString& text);
    // The picker closed by other means (Esc, a tap outside).
    Q_INVOKABLE void endEditing();

signals:
    void presentedChanged();
    void dismissOnSelectionChanged();
    void emojiSelected(const QString& emoji);
    // The caller's flag follows the picker.
    void presentedEdited(bool presented);

private:
    bool m_presented = false;
    bool m_dismissOnSelection = true;
};
