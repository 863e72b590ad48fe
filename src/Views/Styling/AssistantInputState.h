#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "Models/AppScreenContext.h"

class QQmlEngine;
class QJSEngine;

// The part of the assistant's global input that the tab view hosts and reads: the chosen
// tab, whether the raised input is in use, the conversation shown as a floating chat,
// whether a conversation screen is open, and whether the keyboard is on its way down.
// The assistant subsystem drives it; until its input bar exists nothing raises the input.
class AssistantInputState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool isKeyboardActive READ isKeyboardActive WRITE setKeyboardActive NOTIFY stateChanged)
    Q_PROPERTY(bool hasFloatingChat READ hasFloatingChat NOTIFY stateChanged)
    Q_PROPERTY(bool isInsideChat READ isInsideChat WRITE setInsideChat NOTIFY stateChanged)
    Q_PROPERTY(bool isKeyboardDismissing READ isKeyboardDismissing WRITE setKeyboardDismissing NOTIFY stateChanged)
    Q_PROPERTY(bool isViewingChatDetail READ isViewingChatDetail NOTIFY stateChanged)
    Q_PROPERTY(QUuid activeChatSessionId READ activeChatSessionId NOTIFY stateChanged)
    Q_PROPERTY(bool isForceInline READ isForceInline WRITE setForceInline NOTIFY stateChanged)
public:
    static AssistantInputState& shared();
    static AssistantInputState* create(QQmlEngine*, QJSEngine*);

    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);

    bool isKeyboardActive() const { return m_keyboardActive; }
    void setKeyboardActive(bool active);

    // The conversation record (as handed over by the chat screens) and its id.
    QVariant floatingChatSession() const { return m_floatingSession; }
    QUuid floatingChatSessionId() const { return m_floatingSessionId; }
    bool hasFloatingChat() const { return m_floatingSession.isValid(); }
    void setFloatingChatSession(const QVariant& session, const QUuid& id);
    void clearFloatingChatSession() { setFloatingChatSession({}, {}); }

    // A conversation screen is in view, or one is the active conversation.
    bool isInsideChat() const { return m_insideChat || m_viewingChatDetail || !m_activeSessionId.isNull(); }
    void setInsideChat(bool inside);

    // Set by the conversation screen while it is in view, with its conversation (none for a
    // new chat).
    bool isViewingChatDetail() const { return m_viewingChatDetail; }
    void setViewingChatDetail(bool viewing);
    QUuid activeChatSessionId() const { return m_activeSessionId; }
    void setActiveChatSessionId(const QUuid& id);

    bool isKeyboardDismissing() const { return m_keyboardDismissing; }
    void setKeyboardDismissing(bool dismissing);

    // The input bar is drawn in its compact inline form whatever its placement.
    bool isForceInline() const { return m_forceInline; }
    void setForceInline(bool inline_);

    // Ends the raised input (isKeyboardActive false); touches nothing else.
    Q_INVOKABLE void dismissKeyboard();

    // The description of the visible screen that the assistant reads.
    struct ScreenContext {
        QString screenName;
        int tabIndex = 0;
        QString visibleSummary;
        double timestamp = 0;
    };
    void updateScreenContext(const QString& screenName, int tabIndex, const QString& visibleSummary);
    const ScreenContext& currentScreenContext() const { return m_screenContext; }
    // The same as an assistant request carries it; none before any screen reported.
    std::optional<AppScreenContext> reportedScreenContext() const;

    // Back to the state of a fresh launch.
    void reset();

signals:
    void currentTabChanged();
    void stateChanged();
    void screenContextChanged();

private:
    AssistantInputState() = default;
    int m_currentTab = 0;
    bool m_keyboardActive = false;
    QVariant m_floatingSession;
    QUuid m_floatingSessionId;
    bool m_insideChat = false;
    bool m_keyboardDismissing = false;
    bool m_viewingChatDetail = false;
    QUuid m_activeSessionId;
    ScreenContext m_screenContext;
    bool m_forceInline = false;
};
