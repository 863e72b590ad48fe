/*
 * Delivers dictation audio to a callback, from the default microphone or from a list of samples.
 * Both sources work through the event loop of the thread that called start: the microphone when
 * data arrives, the recording with one zero-delay timer per block. Starting again stops the
 * earlier run first, and destruction stops it too.
 */
#include <memory>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include "Platform/SpeechRecognizer.h"
#include "Platform/TextLookup.h"

namespace {

// Reads the input device in whole blocks: whatever arrives is kept until a block is full.
class MicrophoneSource final : public SpeechAudioSource {
public:
    ~MicrophoneSource() override { stop(); }

    bool start(Block onBlock, QString& error) override
    {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            error = loc("No se encontró un micrófono.");
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(SpeechRecognizer::sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            error = loc("El micrófono no admite el formato de audio del dictado.");
            return false;
        }
        m_input = std::make_unique<QAudioSource>(device, format);
        // Four blocks of 1024 two-byte samples: 8192 bytes, or 256 ms at 16 kHz. It has to be set
        // before start() to take effect.
        m_input->setBufferSize(SpeechAudioSource::blockFrames * 2 * 4);
        QIODevice* io = m_input->start();
        if (!io) {
            error = loc("No se pudo abrir el micrófono.");
            m_input.reset();
            return false;
        }
        m_pending.clear();
        QObject::connect(io, &QIODevice::readyRead, io, [this, io, onBlock] {
            m_pending += io->readAll();
            constexpr qsizetype blockBytes = SpeechAudioSource::blockFrames * 2;
            // With 3000 bytes waiting, one block of 2048 goes out and 952 stay for the next
            // arrival. The span points into m_pending, so the callback may use it only until it
            // returns.
            while (m_pending.size() >= blockBytes) {
                const auto* samples = reinterpret_cast<const qint16*>(m_pending.constData());
                onBlock(std::span<const qint16>(samples, SpeechAudioSource::blockFrames));
                m_pending.remove(0, blockBytes);
            }
        });
        return true;
    }

    void stop() override
    {
        if (m_input)
            m_input->stop();
        m_input.reset();
        m_pending.clear();
    }

private:
    std::unique_ptr<QAudioSource> m_input;
    QByteArray m_pending;
};

// One block per turn of the thread's event loop, so that a stop queued meanwhile is seen.
class RecordedSource final : public SpeechAudioSource {
public:
    explicit RecordedSource(QList<qint16> samples)
        : m_samples(std::move(samples))
    {
    }
    ~RecordedSource() override { stop(); }

    bool start(Block onBlock, QString&) override
    {
        stop();
        m_guard = std::make_unique<QObject>();
        // A fresh flag for each run: a callback left over from an earlier run holds the old flag,
        // now false, and cannot mistake this run for its own.
        m_running = std::make_shared<bool>(true);
        m_onBlock = std::move(onBlock);
        m_position = 0;
        scheduleNext();
        return true;
    }

    void stop() override
    {
        // Later, as a block being delivered may be what stops it; a block already queued
        // sees the run ended (this source may be gone by then).
        if (m_guard)
            m_guard.release()->deleteLater();
        if (m_running)
            *m_running = false;
        m_running.reset();
        m_onBlock = nullptr;
    }

private:
    void scheduleNext()
    {
        if (!m_guard || m_position >= m_samples.size())
            return;
        QTimer::singleShot(0, m_guard.get(), [this, running = m_running] {
            // The flag is the callback's own share, so it can be read even when the source is
            // gone; no member is touched before this test.
            if (!*running)
                return;
            // 2500 samples go out as 1024, 1024 and 452; the last block is not filled up.
            const qsizetype count = std::min<qsizetype>(SpeechAudioSource::blockFrames, m_samples.size() - m_position);
            // A copy, since the callback may call stop(), which clears m_onBlock while it runs.
            // The position moves on before the call for a like reason: a restart from inside sets
            // it to 0, and that must stand.
            const Block deliver = m_onBlock;
            const qsizetype from = m_position;
            m_position += count;
            if (deliver)
                deliver(std::span<const qint16>(m_samples.constData() + from, size_t(count)));
            if (*running)
                scheduleNext();
        });
    }

    QList<qint16> m_samples;
    std::unique_ptr<QObject> m_guard;
    std::shared_ptr<bool> m_running;
    Block m_onBlock;
    qsizetype m_position = 0;
};

} // namespace

std::unique_ptr<SpeechAudioSource> SpeechAudioSource::microphone()
{
    return std::make_unique<MicrophoneSource>();
}

std::unique_ptr<SpeechAudioSource> SpeechAudioSource::recorded(QList<qint16> samples)
{
    return std::make_unique<RecordedSource>(std::move(samples));
}
