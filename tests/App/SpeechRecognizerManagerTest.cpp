#include <atomic>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include "App/SpeechRecognizerManager.h"
#include "App/SpeechRecognizerMetering.h"
#include "Platform/MonotonicClock.h"
#include "Support/ScriptedSpeech.h"

namespace {

TEST(SpeechLevelMeterTest, LevelsFollowTheRootMeanSquare)
{
    struct Case {
        float rms;
        float level;
    };
    for (const Case c : { Case { 0.0f, 0.0f }, Case { 0.01f, 0.0f }, Case { 0.1f, 0.405f }, Case { 0.25f, 1.0f }, Case { 2.0f, 1.0f } })
        EXPECT_NEAR(SpeechLevelMeter::normalisedLevel(c.rms), c.level, 1e-5) << c.rms;

    const QList<qint16> loud(1024, qint16(32767));
    EXPECT_FLOAT_EQ(SpeechLevelMeter::rootMeanSquare(loud), 32767.0f / 32768.0f);
    EXPECT_EQ(SpeechLevelMeter::normalisedLevel(SpeechLevelMeter::rootMeanSquare(loud)), 1.0f);
    const QList<qint16> alternating = { 16384, -16384, 16384, -16384 };
    EXPECT_FLOAT_EQ(SpeechLevelMeter::rootMeanSquare(alternating), 0.5f);
    EXPECT_EQ(SpeechLevelMeter::rootMeanSquare({}), 0.0f);
}

TEST(SpeechLevelMeterTest, PublishesAtMostEveryFortyMillisecondsAndTracksSpeaking)
{
    // Each step: the block's rms at a time; whether it publishes and what.
    struct Step {
        double at;
        float rms;
        bool publishes;
        bool speaking;
    };
    const Step steps[] = {
        { 100.00, 0.024f, true, false }, // exactly the threshold is not voice
        { 100.03, 0.2f, false, false }, // throttled, yet heard as voice
        { 100.05, 0.0f, true, true }, // the voice at 100.03 is 0.02 s old
        { 100.08, 0.0f, false, false }, // 0.03 apart
        { 100.40, 0.0f, true, true }, // 0.37 s after the voice
        { 100.45, 0.0f, true, false }, // 0.42 s after: silent
    };
    SpeechLevelMeter meter;
    for (const Step& s : steps) {
        const auto publish = meter.meter(s.rms, s.at);
        ASSERT_EQ(publish.has_value(), s.publishes) << s.at;
        if (publish) {
            EXPECT_EQ(publish->speaking, s.speaking) << s.at;
        }
    }
    EXPECT_DOUBLE_EQ(meter.lastVoiceDetectedTime(), 100.03);
}

TEST(SpeechLevelMeterTest, SilenceRearmsWhileVoiceIsRecent)
{
    SpeechLevelMeter meter;
    meter.noteVoice(50);
    meter.noteVoice(40); // an older report never moves the time back
    EXPECT_EQ(meter.silenceStep(50.5), SpeechLevelMeter::SilenceStep::rearm);
    EXPECT_EQ(meter.silenceStep(50.59), SpeechLevelMeter::SilenceStep::rearm);
    EXPECT_EQ(meter.silenceStep(50.7), SpeechLevelMeter::SilenceStep::fire);
    meter.reset();
    EXPECT_EQ(meter.silenceStep(0.7), SpeechLevelMeter::SilenceStep::fire);
}

TEST_F(ScriptedSpeechTest, SpanishIsUnavailableAtOnceAndOpensNoAudio)
{
    SpeechRecognizerManager& m = make(QStringLiteral("es"));
    EXPECT_FALSE(m.isAuthorized());
    EXPECT_FALSE(m.error().isEmpty());
    m.prewarm();
    m.startRecording();
    waitFor([] { return false; }, 50);
    EXPECT_FALSE(m.isRecording());
    EXPECT_FALSE(m.error().isEmpty());
    EXPECT_EQ(recognizersMade, 0);
    EXPECT_EQ(sourcesMade, 0);
}

TEST_F(ScriptedSpeechTest, ARecordingPublishesItsTranscriptAndTheFinalTextAfterStop)
{
    SpeechRecognizerManager& m = make(QStringLiteral("en"));
    ASSERT_TRUE(m.isAuthorized());
    QSignalSpy finished(&m, &SpeechRecognizerManager::recordingFinished);
    m.startRecording();
    EXPECT_TRUE(m.isRecording());
    EXPECT_EQ(m.audioLevel(), 0.0f);
    ASSERT_TRUE(waitFor([&] { return m.transcript() == QLatin1String("hola"); }));
    EXPECT_TRUE(m.isSpeaking());
    EXPECT_GT(m.audioLevel(), 0.0f);
    m.stopRecording();
    EXPECT_FALSE(m.isRecording());
    EXPECT_FALSE(m.isSpeaking());
    EXPECT_EQ(m.audioLevel(), 0.0f);
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("hola mundo"));
    EXPECT_EQ(m.transcript(), QStringLiteral("hola mundo"));
    EXPECT_EQ(running, 0);

    // The next start begins empty; starting while recording stops instead.
    m.startRecording();
    EXPECT_TRUE(m.transcript().isEmpty());
    m.startRecording();
    EXPECT_FALSE(m.isRecording());
    ASSERT_TRUE(waitFor([&] { return finished.count() == 2; }));
    EXPECT_EQ(running, 0);
}

TEST_F(ScriptedSpeechTest, AStopRightAfterAStartLeavesNothingRecording)
{
    SpeechRecognizerManager& m = make(QStringLiteral("en"), 400);
    for (int i = 0; i < 5; ++i) {
        m.startRecording();
        m.stopRecording();
    }
    m.startRecording();
    m.startRecording(); // a second start while recording is a stop
    waitFor([&] { return sourcesMade == 6 && running == 0; });
    waitFor([] { return false; }, 100);
    EXPECT_FALSE(m.isRecording());
    EXPECT_EQ(running, 0);
    EXPECT_EQ(sourcesMade, 6);
}

TEST_F(ScriptedSpeechTest, TheSilenceActionBelongsToItsRecording)
{
    SpeechRecognizerManager& m = make(QStringLiteral("en"), 400, 100);
    m.setSilenceThreshold(0.02);
    int first = 0;
    int second = 0;
    m.startRecording([&] { ++first; });
    ASSERT_TRUE(waitFor([&] { return m.transcript() == QLatin1String("hola"); }));
    // The voice is recent: the timer re-arms instead of firing.
    waitFor([] { return false; }, 80);
    EXPECT_EQ(first, 0);
    // Long after the voice the action fires, and the recording goes on.
    MonotonicClock::advance(5);
    ASSERT_TRUE(waitFor([&] { return first >= 1; }));
    EXPECT_TRUE(m.isRecording());

    // Stopped: the armed timer of the first recording never calls anything again, also while a
    // second recording with its own action runs.
    m.stopRecording();
    const int firstCalls = first;
    m.startRecording([&] { ++second; });
    ASSERT_TRUE(waitFor([&] { return m.transcript() == QLatin1String("hola"); }));
    MonotonicClock::advance(5);
    ASSERT_TRUE(waitFor([&] { return second >= 1; }));
    EXPECT_EQ(first, firstCalls);
    m.stopRecording();
    MonotonicClock::advance(5);
    waitFor([] { return false; }, 80);
    EXPECT_EQ(first, firstCalls);
}

} // namespace
