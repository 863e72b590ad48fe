#pragma once

#include <QObject>
#include <QString>

// What the microphone button needs of live speech recognition: start, end the utterance,
// the transcript so far and the level. The program that shows screens builds the one it has
// (Shell's ScreenServices); with none the button keeps working for a tap (the typed input) and
// shows its unavailable state.
class AssistantSpeechInput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The name a missing dictation is reported by.
    static constexpr const char* name = "dictation";
    // The dictation handed to `object` or its nearest parent, else the one given to the QML
    // engine that created it; null in a program that has none.
    static AssistantSpeechInput* of(const QObject* object);

    virtual bool isAvailable() const = 0;
    // Why it is unavailable (the person's message); empty when available or unknown.
    virtual QString unavailableMessage() const { return {}; }
    // Gets ready for a recording soon; may do nothing.
    virtual void prewarm() = 0;
    // Clears the transcript and starts recognising.
    virtual void startRecording() = 0;
    // Ends the utterance: the recogniser stops listening and finishes what it heard, then
    // emits finalResult() once (the transcript holds the final text).
    virtual void finishRecording() = 0;
    virtual QString transcript() const = 0;
    virtual void setTranscript(const QString& text) = 0;
    // From 0 (silence) to 1.
    virtual double audioLevel() const = 0;

signals:
    void transcriptChanged();
    void audioLevelChanged();
    void finalResult();
    // isAvailable() or unavailableMessage() changed (the app language did, say).
    void availabilityChanged();
};
