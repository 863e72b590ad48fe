#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Support/ScriptedSpeech.h"
#include "Views/Assistant/RecognizerSpeechInput.h"

namespace {

// The bars' microphone follows the recogniser: its transcript while it hears, the final text
// once the utterance ends; in Spanish it is unavailable and records nothing.
TEST_F(ScriptedSpeechTest, TheBarsMicrophoneHearsTheRecogniser)
{
    RecognizerSpeechInput spanish(make(QStringLiteral("es")));
    EXPECT_FALSE(spanish.isAvailable());
    EXPECT_FALSE(spanish.unavailableMessage().isEmpty()) << "the recogniser's own reason";

    RecognizerSpeechInput input(make(QStringLiteral("en")));
    ASSERT_TRUE(input.isAvailable());
    QSignalSpy finals(&input, &AssistantSpeechInput::finalResult);
    input.setTranscript(QStringLiteral("viejo"));
    input.startRecording();
    EXPECT_TRUE(input.transcript().isEmpty()) << "a recording starts empty";
    ASSERT_TRUE(waitFor([&] { return input.transcript() == QLatin1String("hola"); }));
    EXPECT_GT(input.audioLevel(), 0.0);
    input.finishRecording();
    ASSERT_TRUE(waitFor([&] { return finals.count() == 1; }));
    EXPECT_EQ(input.transcript(), QStringLiteral("hola mundo"));
    EXPECT_EQ(running, 0);
}

} // namespace
