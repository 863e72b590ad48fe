/*
 * Turns a press and release of the talk button into a dictated prompt, a tap that opens the
 * keyboard, or silence. touchDown() starts recording, touchUp() measures the hold and asks the
 * recogniser to finish, and complete() picks the outcome from the transcript and the hold time.
 * Between release and completion the controller is awaiting, and new presses are ignored.
 */
#include "Views/Assistant/HoldToTalkController.h"

#include "Language/LocalizationManager.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Views/Assistant/AssistantPromptRoute.h"
#include "Views/Assistant/AssistantSpeechInput.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/AssistantServices.h"
#include "Views/Styling/ServicesLookup.h"

HoldToTalkController::HoldToTalkController(QObject* parent)
    : HoldToTalkController(nullptr, nullptr, parent)
{
}

void HoldToTalkController::classBegin()
{
    setSpeech(AssistantSpeechInput::of(this));
}

HoldToTalkController::HoldToTalkController(AssistantInputState& input, AssistantSpeechInput* speech, QObject* parent)
    : HoldToTalkController(&input, speech, parent)
{
}

HoldToTalkController::HoldToTalkController(AssistantInputState* input, AssistantSpeechInput* speech, QObject* parent)
    : QObject(parent)
{
    // Without a given input the handle is left unset, as it is for an object made by QML.
    if (input)
        m_input.set(*input);
    m_finalWait.setSingleShot(true);
    m_finalWait.setInterval(finalResultWaitMs);
    connect(&m_finalWait, &QTimer::timeout, this, &HoldToTalkController::complete);
    m_unavailableHide.setSingleShot(true);
    m_unavailableHide.setInterval(unavailableMessageMs);
    connect(&m_unavailableHide, &QTimer::timeout, this, [this] { setShowingUnavailable(false); });
    setSpeech(speech);
}

void HoldToTalkController::setSpeech(AssistantSpeechInput* speech)
{
    m_speech = speech;
    if (m_speech)
        connect(m_speech, &AssistantSpeechInput::availabilityChanged, this, &HoldToTalkController::availabilityChanged);
    // Also announced for a null speech input, since voiceAvailable() may have changed with the
    // swap.
    emit availabilityChanged();
}

bool HoldToTalkController::voiceAvailable() const
{
    return m_speech && m_speech->isAvailable();
}

QString HoldToTalkController::unavailableMessage() const
{
    if (voiceAvailable())
        return {};
    const QString reason = m_speech ? m_speech->unavailableMessage() : QString();
    return reason.isEmpty() ? loc("El dictado no está disponible") : reason;
}

void HoldToTalkController::setShowingUnavailable(bool showing)
{
    if (m_showingUnavailable == showing)
        return;
    m_showingUnavailable = showing;
    emit showingUnavailableMessageChanged();
}

void HoldToTalkController::pressedChanged(bool pressed)
{
    if (pressed)
        touchDown();
    else
        touchUp();
}

void HoldToTalkController::touchDown()
{
    // A press while the last utterance is still being finished would start a recording that the
    // pending complete() then cuts into.
    if (m_holding || m_awaiting)
        return;
    m_holding = true;
    m_pressStart = Clock::now();
    emit holdingChanged();
    m_haptics.get().mediumImpact();
    if (!voiceAvailable()) {
        // A hide timer left from an earlier press would remove the message during this one. It is
        // started again on release, so the message stays up for the whole hold.
        m_unavailableHide.stop();
        setShowingUnavailable(true);
        return;
    }
    m_input.get().setListening(true);
    m_speech->startRecording();
}

void HoldToTalkController::touchUp()
{
    if (!m_holding)
        return;
    m_holding = false;
    m_holdSeconds = Clock::now().timeIntervalSinceReferenceDate() - m_pressStart.timeIntervalSinceReferenceDate();
    if (!voiceAvailable()) {
        emit holdingChanged();
        m_unavailableHide.start();
        complete();
        return;
    }
    // The recogniser finishes the utterance first, so the last words are not cut off.
    m_awaiting = true;
    emit holdingChanged();
    // The connection and the timer are set up before finishRecording(), so a result delivered
    // during that call is still caught. If none comes, the timer calls complete() instead.
    m_finalConnection = connect(m_speech, &AssistantSpeechInput::finalResult, this, &HoldToTalkController::complete,
        Qt::SingleShotConnection);
    m_finalWait.start();
    m_speech->finishRecording();
}

void HoldToTalkController::complete()
{
    // Whichever of the result and the timeout comes first cancels the other, so one release
    // completes once. Without dictation neither was armed and both calls do nothing.
    m_finalWait.stop();
    disconnect(m_finalConnection);
    if (m_awaiting) {
        m_awaiting = false;
        emit holdingChanged();
    }
    const QString prompt = m_speech ? Text::trimmed(m_speech->transcript()) : QString();
    Outcome outcome;
    // Text wins over duration: even a press shorter than tapThreshold is sent if it produced
    // words. The threshold only separates a tap from silence.
    if (!prompt.isEmpty()) {
        outcome = Outcome::send;
        AssistantPromptRoute::send(m_input.get(), m_haptics.get(), prompt, true, ServicesLookup::messageBoard(this));
    } else if (m_holdSeconds < tapThreshold) {
        outcome = Outcome::tap;
        m_input.get().setListening(false);
        m_input.get().activateKeyboard();
    } else {
        outcome = Outcome::silence;
        m_input.get().setListening(false);
    }
    // Stored before the signal, so a listener that reads the last outcome sees this one.
    m_lastOutcome = outcome;
    emit finished(outcome);
}

#include "moc_HoldToTalkController.cpp"
