#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include <QByteArray>
#include <QList>
#include <QString>

// Speech to text of one utterance at a time, fed 16 kHz mono 16-bit PCM. English runs on
// pocketsphinx with its US-English model; no Spanish model exists here, so Spanish has no
// recogniser. Not thread-safe: one thread starts, feeds and finishes it.
class SpeechRecognizer {
public:
    static constexpr int sampleRate = 16000;

    virtual ~SpeechRecognizer() = default;

    // Begins an utterance (ending an unfinished one); false, with `error` set, when it cannot.
    virtual bool start(QString& error) = 0;
    // Feeds samples of the running utterance; the partial text when it changed.
    virtual std::optional<QString> feed(std::span<const qint16> samples) = 0;
    // Ends the utterance and gives its final text ("" when nothing was heard or none runs).
    virtual QString finish() = 0;

    // The recogniser of an app language ("en", "es"); none, with the user's message in
    // `error`, when the language has no model.
    static std::unique_ptr<SpeechRecognizer> forLanguage(const QString& languageCode, QString& error);
    // Why a language has no recogniser (the user's message); empty when it has one.
    static QString unavailableReason(const QString& languageCode);
    // The samples of a 16-bit PCM WAV file at 16 kHz, mono; none, with `error` set, for any
    // other file.
    static std::optional<QList<qint16>> readWav(const QByteArray& bytes, QString& error);
};

// Where the recogniser's audio comes from: the microphone, or a recorded feed. Delivers blocks
// of `blockFrames` samples on the thread that started it until stopped.
class SpeechAudioSource {
public:
    static constexpr int blockFrames = 1024;
    using Block = std::function<void(std::span<const qint16>)>;

    virtual ~SpeechAudioSource() = default;
    // False, with `error` set, when no audio can be opened.
    virtual bool start(Block onBlock, QString& error) = 0;
    // Stops delivering; harmless when stopped.
    virtual void stop() = 0;

    // The default input device through Qt Multimedia, 16 kHz mono 16-bit.
    static std::unique_ptr<SpeechAudioSource> microphone();
    // Recorded samples, delivered in blocks as fast as the thread takes them.
    static std::unique_ptr<SpeechAudioSource> recorded(QList<qint16> samples);
};
