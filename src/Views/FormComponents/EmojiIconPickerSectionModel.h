#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The emoji icon section: the text field's content kept to one emoji, the clear button, the
// quick emojis, and the two reactions that keep the field and the icon in step. The icon is
// the caller's: every write leaves through `iconEdited`.
class EmojiIconPickerSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QString emojiInput READ emojiInput WRITE setEmojiInput NOTIFY emojiInputChanged)
    Q_PROPERTY(QString fallbackSymbol READ fallbackSymbol WRITE setFallbackSymbol NOTIFY fallbackSymbolChanged)
    Q_PROPERTY(bool iconIsEmoji READ iconIsEmoji NOTIFY iconChanged)
    Q_PROPERTY(QStringList quickEmojis READ quickEmojis CONSTANT)

public:
    explicit EmojiIconPickerSectionModel(QObject* parent = nullptr);

    static const QStringList& quickEmojiList();

    QString icon() const { return m_icon; }
    // The caller changed the icon: the field follows it.
    void setIcon(const QString& icon);
    QString emojiInput() const { return m_emojiInput; }
    // The field's new content (typed or pasted).
    void setEmojiInput(const QString& text);
    QString fallbackSymbol() const { return m_fallbackSymbol; }
    void setFallbackSymbol(const QString& symbol);
    bool iconIsEmoji() const;
    QStringList quickEmojis() const { return quickEmojiList(); }

    // Each time the section comes on screen.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void handleEmojiInput(const QString& text);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void pickQuickEmoji(const QString& emoji);

signals:
    void iconChanged();
    void emojiInputChanged();
    void fallbackSymbolChanged();
    void iconEdited(const QString& icon);

private:
    // Writes the field and the icon, then runs the reactions to what changed, once.
    void write(const QString* input, const QString* icon);
    void iconReaction(const QString& icon);

    QString m_icon;
    QString m_emojiInput;
    QString m_fallbackSymbol = QStringLiteral("tag.fill");
};
