/*
 * Runs a SpeechRecognizerManager on a recogniser with fixed words and on generated audio, so that
 * results do not depend on a microphone or a speech model. The fixture's make() gives the manager
 * factories that count each part they build, and every source reports to the shared `running`
 * counter while it is started. Tests then turn the event loop with waitFor() until the state they
 * expect appears.
 */
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <span>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "App/SpeechRecognizerManager.h"
#include "Platform/MonotonicClock.h"
#include "Support/TestEnvironment.h"

// Hears "hola" after the second block and ends with "hola mundo".
class ScriptedRecognizer final : public SpeechRecognizer {
public:
    bool start(QString&) override
    {
        m_blocks = 0;
        return true;
    }
    std::optional<QString> feed(std::span<const qint16>) override
    {
        // Counts blocks and ignores their samples, so only the second block since start() yields
        // text.
        if (++m_blocks == 2)
            return QStringLiteral("hola");
        return std::nullopt;
    }
    QString finish() override { return m_blocks > 0 ? QStringLiteral("hola mundo") : QString(); }

private:
    int m_blocks = 0;
};

// Recorded blocks, counting how many sources are delivering.
class CountedSource final : public SpeechAudioSource {
public:
    // Keeps a reference to the counter, which must outlive the source.
    CountedSource(std::atomic<int>& running, int blocks, qint16 sample)
        : m_running(running)
        , m_inner(SpeechAudioSource::recorded(QList<qint16>(blocks * blockFrames, sample)))
    {
    }
    ~CountedSource() override { stop(); }
    bool start(Block onBlock, QString& error) override
    {
        // The flag makes repeated calls harmless to the count: two starts add one, and two stops,
        // or a stop followed by the destructor, take one away.
        if (!m_started)
            ++m_running;
        m_started = true;
        return m_inner->start(std::move(onBlock), error);
    }
    void stop() override
    {
        if (m_started)
            --m_running;
        m_started = false;
        m_inner->stop();
    }

private:
    std::atomic<int>& m_running;
    std::unique_ptr<SpeechAudioSource> m_inner;
    bool m_started = false;
};

// A recogniser manager over scripted parts, on a pinned clock.
class ScriptedSpeechTest : public ::testing::Test {
protected:
    void SetUp() override { MonotonicClock::pin(1000); }
    void TearDown() override
    {
        // The manager goes first because its sources still lower `running`, a member declared
        // after it and so destroyed before it.
        manager.reset();
        MonotonicClock::unpin();
    }

    // `sample` 8000 is loud (rms 0.24), 100 below the voice threshold.
    SpeechRecognizerManager& make(const QString& language, int blocks = 4, qint16 sample = 8000)
    {
        // A second call replaces the manager, and the reference returned earlier then dangles.
        manager = std::make_unique<SpeechRecognizerManager>(SpeechRecognizerManager::Sources {
            [this](const QString&, QString&) {
                ++recognizersMade;
                return std::make_unique<ScriptedRecognizer>();
            },
            [this, blocks, sample] {
                ++sourcesMade;
                return std::make_unique<CountedSource>(running, blocks, sample);
            },
            [language] { return language; },
        });
        return *manager;
    }

    template<typename F> static bool waitFor(F condition, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!condition() && t.elapsed() < ms)
            testing_support::serveDueEvents();
        // Checked once more, so a condition met during the last pass still counts after the time
        // is up.
        return condition();
    }

    std::unique_ptr<SpeechRecognizerManager> manager;
    std::atomic<int> running { 0 };
    std::atomic<int> recognizersMade { 0 };
    std::atomic<int> sourcesMade { 0 };
};
