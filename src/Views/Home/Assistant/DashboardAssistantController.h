#pragma once

#include <QString>
#include <QUuid>

#include "Views/Home/DashboardSection.h"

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
    // Shows the assistant alert with a title and message.
    void presentAlert(const QString& title, const QString& message);

    // The keyboard input closes: its focus and rainbow edge go with it.
    void dismissAIKeyboard();

signals:
    void showingAIKeyboardInputChanged();
    void isAIInputFocusedChanged();
    void isKeyboardRainbowVisibleChanged();
    void showingDashboardAIChatContainerChanged();
    void showingAIErrorAlertChanged();
    void aiAlertTitleChanged();
    void aiAlertMessageChanged();
    void activeDashboardChatSessionIdChanged();

private:
    void screenAttached(FinanceDashboardViewModel*) override { }
    void presentationChanged();

    bool m_showingAIKeyboardInput = false;
    bool m_isAIInputFocused = false;
    bool m_isKeyboardRainbowVisible = false;
    bool m_showingDashboardAIChatContainer = false;
    bool m_showingAIErrorAlert = false;
    QString m_aiAlertTitle;
    QString m_aiAlertMessage;
    QUuid m_activeDashboardChatSessionId;
};
