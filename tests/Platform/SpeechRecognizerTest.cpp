/*
 * Tests speech recognition on audio made on the spot: espeak-ng speaks a phrase, sox converts it,
 * readWav turns the bytes into samples, and the recogniser takes those in pieces before it is
 * finished. The phrase must come out the same twice, or the recognition test would not be
 * repeatable. The remaining tests need neither tool: one asks for a language that has no
 * recogniser, the other builds small WAV files byte by byte.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Platform/SpeechRecognizer.h"

namespace {

// Speaks `phrase` with espeak-ng and resamples it to 16 kHz mono 16-bit with sox, with a
// little silence on either side. sox neither dithers nor seeds anything at random (-D, -R): the
// same phrase gives the same bytes on every run.
QByteArray spokenWav(const QString& phrase, const QTemporaryDir& dir)
{
    const QString raw = dir.filePath(QStringLiteral("spoken.wav"));
    const QString resampled = dir.filePath(QStringLiteral("spoken16k.wav"));
    // QProcess::execute gives a negative code when the program is missing or crashes, so that also
    // ends in an empty array, which the tests assert against.
    if (QProcess::execute(QStringLiteral("espeak-ng"), { QStringLiteral("-v"), QStringLiteral("en-us+m3"), QStringLiteral("-s"), QStringLiteral("160"), QStringLiteral("-w"), raw, phrase }) != 0)
        return {};
    if (QProcess::execute(QStringLiteral("sox"), { QStringLiteral("-D"), QStringLiteral("-R"), raw, QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
            QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), resampled, QStringLiteral("pad"), QStringLiteral("0.3"), QStringLiteral("0.3") }) != 0)
        return {};
    QFile f(resampled);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the recogniser hears is the same on every run.
TEST(SpeechRecognizerTest, TheSpokenPhraseIsTheSameOnEveryRun)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QByteArray once = spokenWav(QStringLiteral("hello world how are you"), first);
    ASSERT_FALSE(once.isEmpty()) << "espeak-ng and sox are installed by scripts/setup";
    EXPECT_TRUE(once == spokenWav(QStringLiteral("hello world how are you"), second));
}

TEST(SpeechRecognizerTest, ReadsBackAnEnglishPhraseSpokenIntoAWav)
{
    QTemporaryDir dir;
    const QByteArray wav = spokenWav(QStringLiteral("hello world how are you"), dir);
    ASSERT_FALSE(wav.isEmpty()) << "espeak-ng and sox are installed by scripts/setup";
    QString error;
    const auto samples = SpeechRecognizer::readWav(wav, error);
    ASSERT_TRUE(samples) << error.toStdString();
    ASSERT_GT(samples->size(), SpeechRecognizer::sampleRate / 2);

    auto recognizer = SpeechRecognizer::forLanguage(QStringLiteral("en"), error);
    ASSERT_TRUE(recognizer) << error.toStdString();
    ASSERT_TRUE(recognizer->start(error));
    int partials = 0;
    for (qsizetype at = 0; at < samples->size(); at += 1024) {
        // The last piece takes what is left: 2500 samples would go in as 1024, 1024 and 452.
        const qsizetype n = std::min<qsizetype>(1024, samples->size() - at);
        if (recognizer->feed(std::span<const qint16>(samples->constData() + at, size_t(n))))
            ++partials;
    }
    const QString text = recognizer->finish();
    EXPECT_GT(partials, 0);
    // A loose match: most of the spoken words come back.
    int heard = 0;
    // Whole words are compared, case included, so "your" does not count as "you", and a word heard
    // twice still counts once.
    for (const char* word : { "hello", "world", "how", "are", "you" })
        heard += text.split(QLatin1Char(' ')).contains(QLatin1String(word)) ? 1 : 0;
    EXPECT_GE(heard, 3) << text.toStdString();
    // Finished: nothing more is fed or finished.
    EXPECT_FALSE(recognizer->feed(std::span<const qint16>(samples->constData(), 1024)));
    EXPECT_TRUE(recognizer->finish().isEmpty());
}

TEST(SpeechRecognizerTest, SpanishHasNoRecognizer)
{
    QString error;
    EXPECT_FALSE(SpeechRecognizer::forLanguage(QStringLiteral("es"), error));
    EXPECT_FALSE(error.isEmpty());
    // Both ways of asking give the same text, and an empty reason means that the language has a
    // recogniser.
    EXPECT_EQ(error, SpeechRecognizer::unavailableReason(QStringLiteral("es")));
    EXPECT_TRUE(SpeechRecognizer::unavailableReason(QStringLiteral("en")).isEmpty());
}

TEST(SpeechRecognizerTest, OnlyMono16BitWavsAt16kHzAreRead)
{
    auto wav = [](quint16 format, quint16 channels, quint32 rate, quint16 bits) {
        // The length is given because the text holds zero bytes and would otherwise end after
        // "RIFF". The size field stays zero, so readWav has to accept a file whose RIFF size is
        // not filled in.
        QByteArray b("RIFF\0\0\0\0WAVEfmt ", 16);
        auto put32 = [&b](quint32 v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF)); };
        auto put16 = [&b](quint16 v) { b.append(char(v & 0xFF)); b.append(char(v >> 8)); };
        put32(16);
        put16(format);
        put16(channels);
        put32(rate);
        // Bytes per second, then bytes per frame: 16000 Hz, one channel and 16 bits give 32000 and
        // 2.
        put32(rate * channels * bits / 8);
        put16(quint16(channels * bits / 8));
        put16(bits);
        b.append("data", 4);
        put32(4);
        put16(0x1234);
        // Samples are stored low byte first and are signed, so 0xFFFF reads back as -1.
        put16(0xFFFF);
        return b;
    };
    QString error;
    const auto good = SpeechRecognizer::readWav(wav(1, 1, 16000, 16), error);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, (QList<qint16> { 0x1234, -1 }));
    // Starting from the accepted file, these change the channels, then the rate, then the format
    // with its bit depth; the last input ends after four bytes.
    EXPECT_FALSE(SpeechRecognizer::readWav(wav(1, 2, 16000, 16), error));
    EXPECT_FALSE(SpeechRecognizer::readWav(wav(1, 1, 44100, 16), error));
    EXPECT_FALSE(SpeechRecognizer::readWav(wav(3, 1, 16000, 32), error));
    EXPECT_FALSE(SpeechRecognizer::readWav(QByteArray("RIFF"), error));
}

} // namespace
