/*
 * Backs the answer card by merging two sources: the assistant controller, whose signals are passed
 * on as the card's own, and the speech recogniser, whose transcript is written into the input
 * field. Typed and dictated text share that field and leave through submitMessage, which passes
 * them to the screen's command router. The dictation flag decides whether a transcript may still
 * touch the field, so its order relative to starting and stopping a recording matters.
 */
#include "Views/Home/Assistant/DashboardAIChatOverlayModel.h"

#include "App/SpeechRecognizerManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatSession.h"
#include "Platform/Text.h"
#include "UI/AssistantTextFormatter.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/DashboardCommandRouter.h"
#include "Views/Home/DashboardState.h"
#include "Views/Styling/ServicesLookup.h"

DashboardAIChatOverlayModel::DashboardAIChatOverlayModel(QObject* parent)
    : QObject(parent)
{
}

void DashboardAIChatOverlayModel::classBegin()
{
    // QML calls this before it sets the element's properties. An instance made in C++ has no
    // recogniser until setSpeech is called.
    setSpeech(&ServicesLookup::speech(this));
}

void DashboardAIChatOverlayModel::setSpeech(SpeechRecognizerManager* speech)
{
    // The handlers read m_speech and not the sender, so the old recogniser's connections go before
    // the pointer changes.
    m_speechConnections.reset();
    m_speech = speech;
    if (m_speech) {
        m_speech->checkPermissions();
        m_speechConnections.reset({
            connect(m_speech, &SpeechRecognizerManager::isAuthorizedChanged, this, &DashboardAIChatOverlayModel::dictationAvailabilityChanged),
            connect(m_speech, &SpeechRecognizerManager::errorChanged, this, &DashboardAIChatOverlayModel::dictationAvailabilityChanged),
            // The running transcript replaces the field; an empty one (a recording starting)
            // leaves the typed text until the first words come.
            connect(m_speech, &SpeechRecognizerManager::transcriptChanged, this, [this] {
                if (m_isDictating && !m_speech->transcript().isEmpty())
                    setInputText(m_speech->transcript());
            }),
            // A recording that ended by itself ends the dictation; the text stays.
            connect(m_speech, &SpeechRecognizerManager::isRecordingChanged, this, [this] {
                if (!m_speech->isRecording())
                    setDictating(false);
            }),
        });
    }
    emit dictationAvailabilityChanged();
}

void DashboardAIChatOverlayModel::setAssistant(DashboardAssistantController* assistant)
{
    if (m_assistant == assistant)
        return;
    m_connections.reset();
    m_assistant = assistant;
    if (m_assistant) {
        // The title follows the conversation, whose generated title comes with a reply.
        m_connections.reset({
            connect(m_assistant, &DashboardAssistantController::activeDashboardChatSessionIdChanged, this, &DashboardAIChatOverlayModel::titleChanged),
            connect(m_assistant, &DashboardAssistantController::dashboardAIChatResponseTextChanged, this, [this] {
                emit responseTextChanged();
                emit titleChanged();
            }),
            connect(m_assistant, &DashboardAssistantController::isDashboardAIChatLoadingChanged, this, [this] {
                emit isLoadingChanged();
                // canSend depends on the loading state, so it has to be announced along with it.
                emit canSendChanged();
                emit titleChanged();
            }),
        });
    }
    // Everything read through the controller is announced, also when it was set to null, because
    // those getters then fall back to their defaults.
    emit assistantChanged();
    emit titleChanged();
    emit responseTextChanged();
    emit isLoadingChanged();
    emit canSendChanged();
}

QString DashboardAIChatOverlayModel::title() const
{
    // A missing assistant, screen, model context or session, or an empty session title, all end at
    // the default title.
    DashboardState* screen = m_assistant ? m_assistant->screen() : nullptr;
    const AIChatSession* session = screen && screen->modelContext()
        ? DashboardAssistantController::chatSession(*screen->modelContext(), m_assistant->activeDashboardChatSessionId())
        : nullptr;
    if (session && !session->title.get().isEmpty())
        return session->title.get();
    return loc("Asistente ${applicationName}");
}

QString DashboardAIChatOverlayModel::responseText() const
{
    return m_assistant ? m_assistant->dashboardAIChatResponseText() : QString();
}

bool DashboardAIChatOverlayModel::isLoading() const
{
    return m_assistant && m_assistant->isDashboardAIChatLoading();
}

void DashboardAIChatOverlayModel::setInputText(const QString& text)
{
    if (m_inputText == text)
        return;
    // Taken before the text changes, so canSendChanged fires only on a real flip: going from blank
    // to "a" signals it, going from "a" to "ab" does not.
    const bool couldSend = canSend();
    m_inputText = text;
    emit inputTextChanged();
    if (canSend() != couldSend)
        emit canSendChanged();
}

bool DashboardAIChatOverlayModel::canSend() const
{
    return !Text::trimmed(m_inputText).isEmpty() && !isLoading();
}

void DashboardAIChatOverlayModel::setInputFocused(bool focused)
{
    if (m_isInputFocused == focused)
        return;
    m_isInputFocused = focused;
    emit isInputFocusedChanged();
}

bool DashboardAIChatOverlayModel::isDictationAvailable() const
{
    return m_speech && m_speech->isAuthorized();
}

QString DashboardAIChatOverlayModel::dictationUnavailableMessage() const
{
    return isDictationAvailable() || !m_speech ? QString() : m_speech->error();
}

void DashboardAIChatOverlayModel::setDictating(bool dictating)
{
    // Stopping can get here twice, from the recogniser's signal and from the direct call; the
    // second one ends here without a signal.
    if (m_isDictating == dictating)
        return;
    m_isDictating = dictating;
    emit isDictatingChanged();
}

void DashboardAIChatOverlayModel::toggleDictation()
{
    if (!m_speech)
        return;
    if (m_isDictating) {
        // The recording stops while the flag is still up, so a transcript signalled during the
        // stop still reaches the field.
        m_speech->stopRecording();
        setDictating(false);
        return;
    }
    m_speech->checkPermissions();
    // Read straight after the check: if permission has not been granted by now, this call starts
    // nothing.
    if (!m_speech->isAuthorized())
        return;
    // Raised before the recording starts, or the transcript handler would ignore words that arrive
    // at once.
    setDictating(true);
    QPointer<DashboardAIChatOverlayModel> self(this);
    m_speech->startRecording([self] {
        if (self)
            self->silenceDetected();
    });
}

void DashboardAIChatOverlayModel::silenceDetected()
{
    // A pause with a blank field sends nothing and leaves the dictation flag up.
    if (m_isDictating && !Text::trimmed(m_inputText).isEmpty())
        submitMessage();
}

bool DashboardAIChatOverlayModel::submitMessage()
{
    const QString text = Text::trimmed(m_inputText);
    if (text.isEmpty())
        return false;
    if (m_isDictating) {
        // The flag drops before the recording stops and the field empties, so a late transcript
        // cannot fill the field again with text already taken for sending.
        setDictating(false);
        m_speech->stopRecording();
    }
    setInputText(QString());
    setInputFocused(false);
    if (DashboardState* screen = m_assistant ? m_assistant->screen() : nullptr)
        screen->commandRouter().sendFollowUpFromDashboardCard(*screen, text);
    return true;
}

QString DashboardAIChatOverlayModel::answerRichText(const QString& text, const QString& textColor) const
{
    return AssistantTextFormatter::richText(text, textColor, AssistantTextFormatter::Flavor::reply, 15);
}

void DashboardAIChatOverlayModel::openInChats()
{
    if (DashboardState* screen = m_assistant ? m_assistant->screen() : nullptr)
        screen->commandRouter().openDashboardSessionInChats(*screen);
}

void DashboardAIChatOverlayModel::close()
{
    // Only hides the card: the conversation id and the reply text stay on the controller.
    if (m_assistant)
        m_assistant->setShowingDashboardAIChatContainer(false);
}

#include "moc_DashboardAIChatOverlayModel.cpp"
