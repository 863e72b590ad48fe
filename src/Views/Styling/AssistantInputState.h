#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "Models/AppScreenContext.h"

class QQmlEngine;
class QJSEngine;
struct AssistantServices;

// The assistant input's one shared record: what is typed or said (promptText, isListening),
// whether the raised input is open, whether a command is being handled, the chosen tab,
// whether a conversation screen is open and with which conversation, the conversation shown
// as a floating chat, and the description of the visible screen. The tab view, the screens
// and both input bars read and write it; it posts nothing itself. Main thread only.
class AssistantInputState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool isKeyboardActive READ isKeyboardActive WRITE setKeyboardActive NOTIFY stateChanged)
    Q_PROPERTY(bool hasFloatingChat READ hasFloatingChat NOTIFY stateChanged)
    Q_PROPERTY(bool isInsideChat READ isInsideChat NOTIFY stateChanged)
    Q_PROPERTY(bool isKeyboardDismissing READ isKeyboardDismissing WRITE setKeyboardDismissing NOTIFY stateChanged)
    Q_PROPERTY(bool isViewingChatDetail READ isViewingChatDetail NOTIFY stateChanged)
    Q_PROPERTY(QUuid activeChatSessionId READ activeChatSessionId NOTIFY stateChanged)
    Q_PROPERTY(bool isForceInline READ isForceInline WRITE setForceInline NOTIFY stateChanged)
    Q_PROPERTY(QString promptText READ promptText WRITE setPromptText NOTIFY promptTextChanged)
    Q_PROPERTY(bool isListening READ isListening WRITE setListening NOTIFY listeningChanged)
    Q_PROPERTY(bool isProcessing READ isProcessing WRITE setProcessing NOTIFY processingChanged)
public:
    // The name a missing state is reported by.
    static constexpr const char* name = "assistant input";

    // A new state, one per program that shows screens (its ScreenServices) or per test; QML
    // never makes one (create() gives it the program's).
    static std::unique_ptr<AssistantInputState> make();
    // The state given to `engine` (C++ owned).
    static AssistantInputState* create(QQmlEngine* engine, QJSEngine*);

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
    bool isInsideChat() const { return m_viewingChatDetail || !m_activeSessionId.isNull(); }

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

    // The prompt typed into the raised input.
    QString promptText() const { return m_promptText; }
    void setPromptText(const QString& text);
    // A hold-to-talk recording is in progress.
    bool isListening() const { return m_listening; }
    void setListening(bool listening);
    // A prompt handed to the home screen's command handler is still being handled.
    bool isProcessing() const { return m_processing; }
    void setProcessing(bool processing);
    // The last three are signalled on every assignment, also of an equal value.

    // Opens the raised input: a light haptic, then isKeyboardActive (signalled again when
    // already open).
    Q_INVOKABLE void activateKeyboard();
    // The haptics it plays, handed by the program's screens (a test's recorder); taking back
    // the ones it holds leaves it none.
    void setHaptics(AssistantServices& haptics) { m_haptics = &haptics; }
    void takeHaptics(const AssistantServices& haptics);
    // Ends the raised input (isKeyboardActive false); touches nothing else.
    Q_INVOKABLE void dismissKeyboard();

    // The description of the visible screen that the assistant reads.
    struct ScreenContext {
        QString screenName;
        int tabIndex = 0;
        QString visibleSummary;
        double timestamp = 0;
    };
    // Stores a new description stamped now.
    void updateScreenContext(const QString& screenName, int tabIndex, const QString& visibleSummary);
    // The same, whose summary `write` makes when it is first read, or when `source` goes
    // (what `write` reads may go with it). Signalled now, like a written one.
    void updateScreenContext(const QString& screenName, int tabIndex, const QObject& source, std::function<QString()> write);
    const ScreenContext& currentScreenContext() const;
    // The same as an assistant request carries it; none before any screen reported.
    std::optional<AppScreenContext> reportedScreenContext() const;

    // Back to the state of a fresh launch.
    void reset();

signals:
    void currentTabChanged();
    void stateChanged();
    void screenContextChanged();
    void promptTextChanged();
    void listeningChanged();
    void processingChanged();

private:
    AssistantInputState() = default;
    int m_currentTab = 0;
    bool m_keyboardActive = false;
    QVariant m_floatingSession;
    QUuid m_floatingSessionId;
    bool m_keyboardDismissing = false;
    bool m_viewingChatDetail = false;
    QUuid m_activeSessionId;
    // Writes a summary still to be made; forgets its source.
    void writeSummary() const;
    void takeSummary(const QObject* source, std::function<QString()> write);

    mutable ScreenContext m_screenContext;
    mutable std::function<QString()> m_writeSummary;
    QMetaObject::Connection m_summarySource;
    bool m_forceInline = false;
    QString m_promptText;
    bool m_listening = false;
    bool m_processing = false;
    AssistantServices* m_haptics = nullptr;
};
