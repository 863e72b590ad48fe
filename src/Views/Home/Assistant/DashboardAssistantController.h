#pragma once

#include <QString>
#include <QUuid>

#include "Views/Home/DashboardSection.h"

class AIChatSession;
class ModelContext;

// The assistant's hand-offs on the home screen: its keyboard input and rainbow edge, the chat
// container and the alert an assistant request ends with. Owned by the screen (`assistant`);
// a change of a presentation flag reaches the screen's sheets through the screen.
class DashboardAssistantController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home screen")
    Q_PROPERTY(bool showingAIKeyboardInput READ showingAIKeyboardInput WRITE setShowingAIKeyboardInput NOTIFY showingAIKeyboardInputChanged)
    Q_PROPERTY(bool isAIInputFocused READ isAIInputFocused WRITE setAIInputFocused NOTIFY isAIInputFocusedChanged)
    Q_PROPERTY(bool isKeyboardRainbowVisible READ isKeyboardRainbowVisible WRITE setKeyboardRainbowVisible NOTIFY isKeyboardRainbowVisibleChanged)
    Q_PROPERTY(bool showingDashboardAIChatContainer READ showingDashboardAIChatContainer WRITE setShowingDashboardAIChatContainer NOTIFY showingDashboardAIChatContainerChanged)
    Q_PROPERTY(bool showingAIErrorAlert READ showingAIErrorAlert WRITE setShowingAIErrorAlert NOTIFY showingAIErrorAlertChanged)
    Q_PROPERTY(QString aiAlertTitle READ aiAlertTitle WRITE setAIAlertTitle NOTIFY aiAlertTitleChanged)
    Q_PROPERTY(QString aiAlertMessage READ aiAlertMessage WRITE setAIAlertMessage NOTIFY aiAlertMessageChanged)
    Q_PROPERTY(QUuid activeDashboardChatSessionId READ activeDashboardChatSessionId NOTIFY activeDashboardChatSessionIdChanged)
    Q_PROPERTY(QString dashboardAIChatResponseText READ dashboardAIChatResponseText NOTIFY dashboardAIChatResponseTextChanged)
    Q_PROPERTY(bool isDashboardAIChatLoading READ isDashboardAIChatLoading NOTIFY isDashboardAIChatLoadingChanged)
    Q_PROPERTY(bool showingAIAnalysis READ showingAIAnalysis WRITE setShowingAIAnalysis NOTIFY showingAIAnalysisChanged)
    Q_PROPERTY(QString aiKeyboardPrompt READ aiKeyboardPrompt WRITE setAIKeyboardPrompt NOTIFY aiKeyboardPromptChanged)
    Q_PROPERTY(bool canSendAIKeyboardPrompt READ canSendAIKeyboardPrompt NOTIFY aiKeyboardPromptChanged)
    Q_PROPERTY(QString voiceAssistantState READ voiceAssistantState NOTIFY voiceAssistantStateChanged)
    Q_PROPERTY(bool triggerVoiceRecording READ triggerVoiceRecording WRITE setTriggerVoiceRecording NOTIFY triggerVoiceRecordingChanged)
public:
    explicit DashboardAssistantController(QObject* parent = nullptr);

    bool showingAIKeyboardInput() const { return m_showingAIKeyboardInput; }
    void setShowingAIKeyboardInput(bool showing);
    bool isAIInputFocused() const { return m_isAIInputFocused; }
    void setAIInputFocused(bool focused);
    bool isKeyboardRainbowVisible() const { return m_isKeyboardRainbowVisible; }
    void setKeyboardRainbowVisible(bool visible);
    bool showingDashboardAIChatContainer() const { return m_showingDashboardAIChatContainer; }
    void setShowingDashboardAIChatContainer(bool showing);
    bool showingAIErrorAlert() const { return m_showingAIErrorAlert; }
    void setShowingAIErrorAlert(bool showing);
    QString aiAlertTitle() const { return m_aiAlertTitle; }
    void setAIAlertTitle(const QString& title);
    QString aiAlertMessage() const { return m_aiAlertMessage; }
    void setAIAlertMessage(const QString& message);

    // The conversation of the latest question asked on the home screen; null when none.
    QUuid activeDashboardChatSessionId() const { return m_activeDashboardChatSessionId; }
    void setActiveDashboardChatSessionId(const QUuid& id);
    // The stored conversation with `id`; null for a null or unknown id.
    static AIChatSession* chatSession(ModelContext& context, const QUuid& id);
    // The answer card's reply to its conversation, and whether one is on its way.
    QString dashboardAIChatResponseText() const { return m_dashboardAIChatResponseText; }
    void setDashboardAIChatResponseText(const QString& text);
    bool isDashboardAIChatLoading() const { return m_isDashboardAIChatLoading; }
    void setDashboardAIChatLoading(bool loading);
    // The panel with the written analysis of the user's finances.
    bool showingAIAnalysis() const { return m_showingAIAnalysis; }
    void setShowingAIAnalysis(bool showing);
    // Shows the assistant alert with a title and message.
    void presentAlert(const QString& title, const QString& message);

    // The keyboard bar's text; it can be sent once it holds more than white space.
    QString aiKeyboardPrompt() const { return m_aiKeyboardPrompt; }
    void setAIKeyboardPrompt(const QString& prompt);
    bool canSendAIKeyboardPrompt() const;
    // "idle", "listening" or "processing": "processing" while a sent command is handled.
    QString voiceAssistantState() const { return m_voiceAssistantState; }
    void setVoiceAssistantState(const QString& state);
    // Raised when the keyboard bar hands over to dictation; the voice button answers it.
    bool triggerVoiceRecording() const { return m_triggerVoiceRecording; }
    void setTriggerVoiceRecording(bool trigger);

    // The keyboard bar opens and, a moment later, takes the keyboard focus.
    Q_INVOKABLE void openAIKeyboard();
    // The keyboard input closes: its focus and rainbow edge go with it.
    Q_INVOKABLE void dismissAIKeyboard();
    // Closes the bar and hands its trimmed text to the command routing; false (nothing
    // changes) for a blank text.
    Q_INVOKABLE bool sendAIKeyboardPrompt();
    // Closes the bar, then raises the voice trigger.
    Q_INVOKABLE void switchToVoiceFromKeyboardInput();
    // Routes a typed or dictated command: "processing" until the routing has finished.
    Q_INVOKABLE void sendCommand(const QString& text);

signals:
    void showingAIKeyboardInputChanged();
    void isAIInputFocusedChanged();
    void isKeyboardRainbowVisibleChanged();
    void showingDashboardAIChatContainerChanged();
    void showingAIErrorAlertChanged();
    void aiAlertTitleChanged();
    void aiAlertMessageChanged();
    void activeDashboardChatSessionIdChanged();
    void dashboardAIChatResponseTextChanged();
    void isDashboardAIChatLoadingChanged();
    void showingAIAnalysisChanged();
    void aiKeyboardPromptChanged();
    void voiceAssistantStateChanged();
    void triggerVoiceRecordingChanged();

private:
    void screenAttached(DashboardState*) override {}
    void presentationChanged();

    bool m_showingAIKeyboardInput = false;
    bool m_isAIInputFocused = false;
    bool m_isKeyboardRainbowVisible = false;
    bool m_showingDashboardAIChatContainer = false;
    bool m_showingAIErrorAlert = false;
    QString m_aiAlertTitle;
    QString m_aiAlertMessage;
    QUuid m_activeDashboardChatSessionId;
    QString m_dashboardAIChatResponseText;
    bool m_isDashboardAIChatLoading = false;
    bool m_showingAIAnalysis = false;
    QString m_aiKeyboardPrompt;
    QString m_voiceAssistantState = QStringLiteral("idle");
    bool m_triggerVoiceRecording = false;
};
