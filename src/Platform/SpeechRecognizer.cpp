/*
 * Wraps a pocketsphinx decoder as a recogniser of one utterance at a time, and reads WAV files
 * into the kind of samples it takes. forLanguage turns down languages without a model, then builds
 * the decoder; the caller runs start, then feed for each block of samples, then finish. The
 * recogniser remembers the last partial text, so feed reports a text only when it differs.
 */
#include "Platform/SpeechRecognizer.h"

#include <cstring>

#include <QFileInfo>
#include <QtEndian>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include "Platform/TextLookup.h"

namespace {

// The US-English model as the model package lays it out under its pkg-config "modeldir".
QString englishModelPath(const char* leaf)
{
    return QStringLiteral(COFRELO_SPEECH_MODEL_DIR "/en-us/") + QLatin1String(leaf);
}

// Owns the config and the decoder from construction on. m_running is true only between a start
// that worked and finish; outside that span feed and finish do nothing.
class PocketSphinxRecognizer final : public SpeechRecognizer {
public:
    PocketSphinxRecognizer(cmd_ln_t* config, ps_decoder_t* decoder)
        : m_config(config)
        , m_decoder(decoder)
    {
    }
    ~PocketSphinxRecognizer() override
    {
        ps_free(m_decoder);
        cmd_ln_free_r(m_config);
    }

    bool start(QString& error) override
    {
        // The decoder refuses to start an utterance inside another, so an open one is ended first
        // and its text dropped.
        if (m_running)
            ps_end_utt(m_decoder);
        m_running = ps_start_utt(m_decoder) == 0;
        m_partial.clear();
        if (!m_running)
            error = loc("No se pudo iniciar el reconocimiento de voz.");
        return m_running;
    }

    std::optional<QString> feed(std::span<const qint16> samples) override
    {
        if (!m_running || samples.empty())
            return std::nullopt;
        // The two flags ask for the search to run now, and say that this is only a part of the
        // utterance; hypothesis() then has an up-to-date text to read.
        ps_process_raw(m_decoder, samples.data(), samples.size(), FALSE, FALSE);
        const QString text = hypothesis();
        if (text == m_partial)
            return std::nullopt;
        m_partial = text;
        return text;
    }

    QString finish() override
    {
        if (!m_running)
            return {};
        m_running = false;
        // Ending the utterance first lets the decoder finish its search, so the text read next is
        // the final one and can differ from the last partial.
        ps_end_utt(m_decoder);
        return hypothesis();
    }

private:
    QString hypothesis() const
    {
        int32 score = 0;
        // Null when there is no hypothesis. The text belongs to the decoder, hence the copy.
        const char* text = ps_get_hyp(m_decoder, &score);
        return text ? QString::fromUtf8(text).trimmed() : QString();
    }

    cmd_ln_t* m_config;
    ps_decoder_t* m_decoder;
    bool m_running = false;
    QString m_partial;
};

std::unique_ptr<SpeechRecognizer> makeEnglishRecognizer(QString& error)
{
    const QByteArray hmm = englishModelPath("en-us").toUtf8();
    const QByteArray lm = englishModelPath("en-us.lm.bin").toUtf8();
    const QByteArray dict = englishModelPath("cmudict-en-us.dict").toUtf8();
    if (!QFileInfo::exists(QString::fromUtf8(hmm)) || !QFileInfo::exists(QString::fromUtf8(lm))) {
        error = loc("El modelo de reconocimiento de voz no está instalado.");
        return nullptr;
    }
    err_set_logfp(nullptr);
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(),
        "-dict", dict.constData(), "-logfn", "/dev/null", static_cast<char*>(nullptr));
    ps_decoder_t* decoder = config ? ps_init(config) : nullptr;
    if (!decoder) {
        if (config)
            cmd_ln_free_r(config);
        error = loc("No se pudo cargar el modelo de reconocimiento de voz.");
        return nullptr;
    }
    return std::make_unique<PocketSphinxRecognizer>(config, decoder);
}

quint32 readLE32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 readLE16(const char* p) { return qFromLittleEndian<quint16>(p); }

} // namespace

QString SpeechRecognizer::unavailableReason(const QString& languageCode)
{
    if (languageCode.startsWith(QLatin1String("en")))
        return {};
    return loc("El dictado por voz no está disponible en español en este equipo.");
}

std::unique_ptr<SpeechRecognizer> SpeechRecognizer::forLanguage(const QString& languageCode, QString& error)
{
    // Also clears an old message: for a language with a model this sets error to empty.
    error = unavailableReason(languageCode);
    if (!error.isEmpty())
        return nullptr;
    return makeEnglishRecognizer(error);
}

std::optional<QList<qint16>> SpeechRecognizer::readWav(const QByteArray& bytes, QString& error)
{
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        error = QStringLiteral("not a WAV file");
        return std::nullopt;
    }
    bool formatOk = false;
    qsizetype pos = 12;
    while (pos + 8 <= n) {
        const quint32 size = readLE32(d + pos + 4);
        const qsizetype body = pos + 8;
        if (std::memcmp(d + pos, "fmt ", 4) == 0 && size >= 16 && body + 16 <= n) {
            formatOk = readLE16(d + body) == 1 && readLE16(d + body + 2) == 1 && readLE32(d + body + 4) == quint32(sampleRate)
                && readLE16(d + body + 14) == 16;
            if (!formatOk) {
                error = QStringLiteral("WAV is not 16-bit PCM, mono, 16 kHz");
                return std::nullopt;
            }
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            if (!formatOk) {
                error = QStringLiteral("WAV data before its format");
                return std::nullopt;
            }
            // A file cut short gives what is there: a declared size of 1000 with 601 bytes left
            // yields 300 samples, the odd byte dropped.
            const qsizetype count = std::min<qsizetype>(size, n - body) / 2;
            QList<qint16> samples(count);
            for (qsizetype i = 0; i < count; ++i)
                samples[i] = qFromLittleEndian<qint16>(d + body + 2 * i);
            return samples;
        }
        // Chunks are padded to an even length: a 5-byte chunk at 12 has its body at 20, and the
        // next one starts at 26. A size past the end stops the loop.
        pos = body + qsizetype(size) + (size & 1);
    }
    error = QStringLiteral("WAV without data");
    return std::nullopt;
}
