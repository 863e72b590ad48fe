#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class AIChatMessage;

// The texts that went to the model for one reply.
struct PromptDebugInfo {
    QUuid id = QUuid::createUuid();
    QString userPrompt;
    QString systemContext;
    QString fullHistoryFormatted;
    QString rawPayload; // the whole request as one text; never shown

    // A reply's recorded texts when it carries all three; else rebuilt from the messages of the
    // conversation before it (`messages` in any order). None when the message is not among them.
    static std::optional<PromptDebugInfo> forMessage(const AIChatMessage& message, const QList<AIChatMessage*>& messages);
};

// The prompt inspection sheet: three tabs (prompt sent, system instructions, tools and
// context), each with its character count, and a copy of the shown tab's text that reads
// "Copiado" for two seconds.
class PromptDebugSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chat screen opens it for a reply")
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QString blockTitle READ blockTitle NOTIFY selectedTabChanged)
    Q_PROPERTY(QString text READ text NOTIFY selectedTabChanged)
    Q_PROPERTY(QString characterCountText READ characterCountText NOTIFY selectedTabChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)

public:
    static constexpr int copiedResetMs = 2000;

    explicit PromptDebugSheetModel(PromptDebugInfo info, QObject* parent = nullptr);

    const PromptDebugInfo& info() const { return m_info; }
    int selectedTab() const { return m_tab; }
    void setSelectedTab(int tab);
    QString blockTitle() const;
    QString text() const;
    // The count of user-perceived characters, then " caracteres".
    QString characterCountText() const;
    bool copied() const { return m_copied; }

    // Puts the shown tab's text on the clipboard; "Copiado" until two seconds after the first
    // copy of a burst (a later copy does not extend it).
    Q_INVOKABLE void copy();

signals:
    void selectedTabChanged();
    void copiedChanged();

private:
    void setCopied(bool copied);

    PromptDebugInfo m_info;
    int m_tab = 0;
    bool m_copied = false;
};
