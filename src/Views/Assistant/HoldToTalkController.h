#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/ServicesLookup.h"

#include "Platform/Date.h"

class AssistantInputState;
struct AssistantServices;
class AssistantSpeechInput;

// The accessory bar's microphone, pressed and held to speak. It follows the button's pressed
// flag (never its click): a press starts listening at once; the release ends the utterance,
// waits for the recogniser's final text (1 s at most), and then, with the hold time taken at
// the release, a blank text shorter than 0.22 s opens the typed input (tap), a blank one
// held longer ends listening (silence), and any text is sent as a spoken prompt. Without a
// recogniser (Spanish has none here) a press never listens: it says at once that dictation
// is unavailable, and the release still tells a tap from a hold.
class HoldToTalkController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool isHolding READ isHolding NOTIFY holdingChanged)
    Q_PROPERTY(bool isAwaitingFinalResult READ isAwaitingFinalResult NOTIFY holdingChanged)
    Q_PROPERTY(bool voiceAvailable READ voiceAvailable NOTIFY availabilityChanged)
    // Why there is no dictation, said at once when the button is pressed without it.
    Q_PROPERTY(QString unavailableMessage READ unavailableMessage NOTIFY availabilityChanged)
    Q_PROPERTY(bool showingUnavailableMessage READ showingUnavailableMessage NOTIFY showingUnavailableMessageChanged)
public:
    static constexpr double tapThreshold = 0.22;
    static constexpr int finalResultWaitMs = 1000;
    // How long the unavailable message stays after the release.
    static constexpr int unavailableMessageMs = 3000;

    enum class Outcome { none, tap, silence, send };
    Q_ENUM(Outcome)

    // Created by QML: the input state (handed to it or a parent, else its QML engine's) and the
    // dictation of the QML engine that made it.
    explicit HoldToTalkController(QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override {}
    // A spoken prompt goes to the message board handed to it or a parent, else its QML engine's.
    HoldToTalkController(AssistantInputState& input, AssistantSpeechInput* speech, QObject* parent = nullptr);

    bool isHolding() const { return m_holding; }
    bool isAwaitingFinalResult() const { return m_awaiting; }
    bool voiceAvailable() const;
    QString unavailableMessage() const;
    bool showingUnavailableMessage() const { return m_showingUnavailable; }
    Outcome lastOutcome() const { return m_lastOutcome; }

    // The button's pressed flag changed.
    Q_INVOKABLE void pressedChanged(bool pressed);
    void touchDown();
    void touchUp();

signals:
    void holdingChanged();
    void availabilityChanged();
    void showingUnavailableMessageChanged();
    void finished(HoldToTalkController::Outcome outcome);

private:
    HoldToTalkController(AssistantInputState* input, AssistantSpeechInput* speech, QObject* parent);
    void setSpeech(AssistantSpeechInput* speech);
    void complete();
    void setShowingUnavailable(bool showing);

    AreaServicesHandle<AssistantInputState> m_input { this };
    QPointer<AssistantSpeechInput> m_speech;
    bool m_holding = false;
    bool m_awaiting = false;
    Date m_pressStart;
    double m_holdSeconds = 0;
    Outcome m_lastOutcome = Outcome::none;
    QTimer m_finalWait;
    QTimer m_unavailableHide;
    bool m_showingUnavailable = false;
    QMetaObject::Connection m_finalConnection;
    // Its haptics: handed to it or its parent, else its QML engine's.
    AreaServicesHandle<AssistantServices> m_haptics { this };
};
