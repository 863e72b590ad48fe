#include "Views/Home/Assistant/DashboardAssistantController.h"

#include "Managers/LocalizationManager.h"
#include "Views/Home/FinanceDashboardViewModel.h"

DashboardAssistantController::DashboardAssistantController(QObject* parent)
    : DashboardSection(parent)
    , m_aiAlertTitle(loc("No se pudo procesar"))
{
}

void DashboardAssistantController::presentationChanged()
{
    if (FinanceDashboardViewModel* s = screen())
        s->notifyPresentationChanged();
}

void DashboardAssistantController::setShowingAIKeyboardInput(bool showing)
{
    assign(m_showingAIKeyboardInput, showing, &DashboardAssistantController::showingAIKeyboardInputChanged);
}

void DashboardAssistantController::setAIInputFocused(bool focused)
{
    assign(m_isAIInputFocused, focused, &DashboardAssistantController::isAIInputFocusedChanged);
}

void DashboardAssistantController::setKeyboardRainbowVisible(bool visible)
{
    assign(m_isKeyboardRainbowVisible, visible, &DashboardAssistantController::isKeyboardRainbowVisibleChanged);
}

void DashboardAssistantController::setShowingDashboardAIChatContainer(bool showing)
{
    if (m_showingDashboardAIChatContainer == showing)
        return;
    m_showingDashboardAIChatContainer = showing;
    emit showingDashboardAIChatContainerChanged();
    presentationChanged();
}

void DashboardAssistantController::setShowingAIErrorAlert(bool showing)
{
    if (m_showingAIErrorAlert == showing)
        return;
    m_showingAIErrorAlert = showing;
    emit showingAIErrorAlertChanged();
    presentationChanged();
}

void DashboardAssistantController::setAIAlertTitle(const QString& title)
{
    assign(m_aiAlertTitle, title, &DashboardAssistantController::aiAlertTitleChanged);
}

void DashboardAssistantController::setAIAlertMessage(const QString& message)
{
    assign(m_aiAlertMessage, message, &DashboardAssistantController::aiAlertMessageChanged);
}

void DashboardAssistantController::setActiveDashboardChatSessionId(const QUuid& id)
{
    assign(m_activeDashboardChatSessionId, id, &DashboardAssistantController::activeDashboardChatSessionIdChanged);
}

void DashboardAssistantController::presentAlert(const QString& title, const QString& message)
{
    setAIAlertTitle(title);
    setAIAlertMessage(message);
    setShowingAIErrorAlert(true);
}

void DashboardAssistantController::dismissAIKeyboard()
{
    if (!m_showingAIKeyboardInput && !m_isAIInputFocused)
        return;
    setKeyboardRainbowVisible(false);
    setAIInputFocused(false);
    setShowingAIKeyboardInput(false);
}

#include "moc_DashboardAssistantController.cpp"
