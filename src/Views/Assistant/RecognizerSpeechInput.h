#pragma once

#include "Views/Assistant/AssistantSpeechInput.h"

class SpeechRecognizerManager;

// The bars' microphone over the app's speech recogniser: its transcript and level as they
// come, its final text once an utterance ends. Unavailable while the recogniser is not
// authorised (no model for the app language, or no microphone).
class RecognizerSpeechInput : public AssistantSpeechInput {
    Q_OBJECT
public:
    explicit RecognizerSpeechInput(SpeechRecognizerManager& recognizer, QObject* parent = nullptr);

    bool isAvailable() const override;
    QString unavailableMessage() const override;
    void prewarm() override;
    void startRecording() override;
    void finishRecording() override;
    QString transcript() const override { return m_transcript; }
    void setTranscript(const QString& text) override;
    double audioLevel() const override;

private:
    SpeechRecognizerManager& m_recognizer;
    QString m_transcript;
};
