#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"

class AssistantInputState;
class AssistantSpeechInput;

// The accessory bar's microphone, pressed and held to speak. It follows the button's pressed
// flag (never its click): a press starts listening at once; the release ends the utterance,
// waits for the recogniser's final text (1 s at most), and then, with the hold time taken at
// the release, a blank text shorter than 0.22 s opens the typed input (tap), a blank one
// held longer ends listening (silence), and any text is sent as a spoken prompt.
class HoldToTalkController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isHolding READ isHolding NOTIFY holdingChanged)
    Q_PROPERTY(bool isAwaitingFinalResult READ isAwaitingFinalResult NOTIFY holdingChanged)
    Q_PROPERTY(bool voiceAvailable READ voiceAvailable CONSTANT)
public:
    static constexpr double tapThreshold = 0.22;
    static constexpr int finalResultWaitMs = 1000;

    enum class Outcome { none, tap, silence, send };
    Q_ENUM(Outcome)

    // The shared input state and recogniser.
    explicit HoldToTalkController(QObject* parent = nullptr);
    HoldToTalkController(AssistantInputState& input, AssistantSpeechInput* speech, QObject* parent = nullptr);

    bool isHolding() const { return m_holding; }
    bool isAwaitingFinalResult() const { return m_awaiting; }
    bool voiceAvailable() const;
    Outcome lastOutcome() const { return m_lastOutcome; }

    // The button's pressed flag changed.
    Q_INVOKABLE void pressedChanged(bool pressed);
    void touchDown();
    void touchUp();

signals:
    void holdingChanged();
    void finished(HoldToTalkController::Outcome outcome);

private:
    void complete();

    AssistantInputState& m_input;
    QPointer<AssistantSpeechInput> m_speech;
    bool m_holding = false;
    bool m_awaiting = false;
    Date m_pressStart;
    double m_holdSeconds = 0;
    Outcome m_lastOutcome = Outcome::none;
    QTimer m_finalWait;
    QMetaObject::Connection m_finalConnection;
};
