/*
 * Holds the home screen's assistant state as observable properties and runs the short sequences
 * that change several of them in order. Typed text goes from the keyboard bar through
 * sendAIKeyboardPrompt to sendCommand, which gives it to the screen's command router and follows
 * its progress in the voice state. The chat container and the error alert also notify the screen
 * when they change. Opening the bar and handing over to voice finish later on timers, whose delays
 * follow the screen's delay scale.
 */
#include "Views/Home/Assistant/DashboardAssistantController.h"

#include <QPointer>
#include <QTimer>

#include "Language/LocalizationManager.h"
#include "Models/AIChatSession.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Home/DashboardCommandRouter.h"
#include "Views/Home/DashboardState.h"

namespace {
// The keyboard bar takes the focus this long after it opened; dictation starts this long
// after the bar closed for it.
constexpr int keyboardFocusDelayMs = 50;
constexpr int voiceHandOverDelayMs = 150;
} // namespace

DashboardAssistantController::DashboardAssistantController(QObject* parent)
    : DashboardSection(parent)
    , m_aiAlertTitle(loc("No se pudo procesar"))
{
}

void DashboardAssistantController::presentationChanged()
{
    // Without an attached screen there is nobody to tell, and the flag alone changes.
    if (DashboardState* s = screen())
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
    // The check is written out because the screen must hear of real changes only, and after the
    // property's own signal.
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

void DashboardAssistantController::setDashboardAIChatResponseText(const QString& text)
{
    assign(m_dashboardAIChatResponseText, text, &DashboardAssistantController::dashboardAIChatResponseTextChanged);
}

void DashboardAssistantController::setDashboardAIChatLoading(bool loading)
{
    assign(m_isDashboardAIChatLoading, loading, &DashboardAssistantController::isDashboardAIChatLoadingChanged);
}

void DashboardAssistantController::setShowingAIAnalysis(bool showing)
{
    assign(m_showingAIAnalysis, showing, &DashboardAssistantController::showingAIAnalysisChanged);
}

AIChatSession* DashboardAssistantController::chatSession(ModelContext& context, const QUuid& id)
{
    // A null id means no conversation, so the store is not read for it.
    if (id.isNull())
        return nullptr;
    for (AIChatSession* s : context.fetch<AIChatSession>())
        if (s->id.get() == id)
            return s;
    return nullptr;
}

void DashboardAssistantController::presentAlert(const QString& title, const QString& message)
{
    // The texts are set before the flag, so the alert never opens with the previous title or
    // message.
    setAIAlertTitle(title);
    setAIAlertMessage(message);
    setShowingAIErrorAlert(true);
}

void DashboardAssistantController::setAIKeyboardPrompt(const QString& prompt)
{
    assign(m_aiKeyboardPrompt, prompt, &DashboardAssistantController::aiKeyboardPromptChanged);
}

bool DashboardAssistantController::canSendAIKeyboardPrompt() const
{
    return !Text::trimmed(m_aiKeyboardPrompt).isEmpty();
}

void DashboardAssistantController::setVoiceAssistantState(const QString& state)
{
    assign(m_voiceAssistantState, state, &DashboardAssistantController::voiceAssistantStateChanged);
}

void DashboardAssistantController::setTriggerVoiceRecording(bool trigger)
{
    assign(m_triggerVoiceRecording, trigger, &DashboardAssistantController::triggerVoiceRecordingChanged);
}

void DashboardAssistantController::openAIKeyboard()
{
    setShowingAIKeyboardInput(true);
    const double scale = screen() ? screen()->delayScale() : 1.0;
    // A scale of 0.5 turns the 50 ms into 25, and no screen counts as 1. Even at 0 the step runs
    // from the event loop and not inside this call. With this object as context, the timer does
    // nothing once the controller is destroyed.
    QTimer::singleShot(int(keyboardFocusDelayMs * scale), this, [this] {
        // The bar may have been closed during the delay; focus and rainbow must not come on for a
        // closed bar.
        if (!m_showingAIKeyboardInput)
            return;
        setAIInputFocused(true);
        setKeyboardRainbowVisible(true);
    });
}

bool DashboardAssistantController::sendAIKeyboardPrompt()
{
    // Trimmed and copied first, because the prompt is emptied before the text is sent.
    const QString text = Text::trimmed(m_aiKeyboardPrompt);
    if (text.isEmpty())
        return false;
    dismissAIKeyboard();
    setAIKeyboardPrompt(QString());
    sendCommand(text);
    return true;
}

void DashboardAssistantController::sendCommand(const QString& text)
{
    DashboardState* s = screen();
    if (!s || Text::trimmed(text).isEmpty()) {
        // The state may stand at another value, such as "listening", so a dropped command also
        // puts it back to idle.
        setVoiceAssistantState(QStringLiteral("idle"));
        return;
    }
    // Set before the routing starts: if the router finishes within the call, its "idle" still
    // comes last.
    setVoiceAssistantState(QStringLiteral("processing"));
    // The routing may finish after the controller has gone, so the callback checks for it first.
    QPointer<DashboardAssistantController> self(this);
    s->commandRouter().handleVoiceCommand(*s, text, [self] {
        if (self)
            self->setVoiceAssistantState(QStringLiteral("idle"));
    });
}

void DashboardAssistantController::switchToVoiceFromKeyboardInput()
{
    dismissAIKeyboard();
    const double scale = screen() ? screen()->delayScale() : 1.0;
    // Nothing in this class lowers the trigger again; that is left to whoever answers it, through
    // the writable property.
    QTimer::singleShot(int(voiceHandOverDelayMs * scale), this, [this] { setTriggerVoiceRecording(true); });
}

void DashboardAssistantController::dismissAIKeyboard()
{
    // Both flags are tested, so a focus still set while the bar is closed gets cleared too.
    if (!m_showingAIKeyboardInput && !m_isAIInputFocused)
        return;
    // The bar's own flag goes last, so a listener to its closing already finds the rainbow and the
    // focus off.
    setKeyboardRainbowVisible(false);
    setAIInputFocused(false);
    setShowingAIKeyboardInput(false);
}

#include "moc_DashboardAssistantController.cpp"
