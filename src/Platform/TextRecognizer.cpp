/*
 * Turns a picture into lines of printed text. Encoded bytes are decoded to an image, laid over
 * white, read word by word by Tesseract, and the words are put back into rows by their position on
 * the page. The engine is started by the first call that needs it on a thread and reused there, so
 * each recognition clears its results before it returns. An engine that failed to start gives
 * empty text, not an error.
 */
#include "Platform/TextRecognizer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <dlfcn.h>

#include <QBuffer>
#include <QImageReader>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include "Platform/Log.h"

namespace {

constexpr const char* languages = "spa+eng";

struct Word {
    int left, top, right, bottom;
    QString text;
    int centerY() const { return (top + bottom) / 2; }
};

struct Row {
    int top, bottom;
    std::vector<Word> words;
};

// One engine per thread: an engine is not safe to share, and starting one is costly.
tesseract::TessBaseAPI* engine()
{
    // The initializer runs once per thread. A failed start is kept as null, so that thread does
    // not try again.
    thread_local std::unique_ptr<tesseract::TessBaseAPI> api = [] {
        // The engine's own worker threads only compete with the callers' threads: one
        // recognition runs on one thread.
        // No active parallel region on this thread: the engine's fixed teams of threads
        // otherwise spin against every other busy thread of the machine.
        using SetInt = void (*)(int);
        // Looked up by name at run time: when no OpenMP runtime is loaded the pointer is null and
        // the step is skipped.
        if (auto setLevels = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")))
            setLevels(0);
        if (auto setThreads = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
            setThreads(1);
        auto created = std::make_unique<tesseract::TessBaseAPI>();
        if (created->Init(nullptr, languages, tesseract::OEM_LSTM_ONLY) != 0) {
            logLine(QStringLiteral("❌ [TextRecognizer] Recognition data for ") + QLatin1String(languages) + QStringLiteral(" is missing"));
            return std::unique_ptr<tesseract::TessBaseAPI>();
        }
        created->SetPageSegMode(tesseract::PSM_AUTO);
        // Keep the blanks between words as the page shows them.
        created->SetVariable("preserve_interword_spaces", "1");
        return created;
    }();
    return api.get();
}

// Regroups words into printed rows by their vertical position, so that a price the engine
// read as a block of its own lands on its item's line.
QString joinRows(std::vector<Word> words)
{
    // Going down the page by centre lets each row's band grow as its words arrive.
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.centerY() < b.centerY(); });
    std::vector<Row> rows;
    for (Word& word : words) {
        Row* target = nullptr;
        for (Row& row : rows) {
            const int height = std::max(1, row.bottom - row.top);
            // A word joins the first row whose band holds its centre, unless it is three times the
            // row's height or more. With a row at 100 to 120, a word at 105 to 125 (centre 115)
            // joins and stretches the band to 125; one at 60 to 160 has its centre inside too, but
            // its height of 100 is over the limit of 60, so it starts a row of its own.
            if (word.centerY() >= row.top && word.centerY() <= row.bottom && (word.bottom - word.top) < 3 * height) {
                target = &row;
                break;
            }
        }
        if (!target) {
            rows.push_back({ word.top, word.bottom, {} });
            target = &rows.back();
        }
        target->top = std::min(target->top, word.top);
        target->bottom = std::max(target->bottom, word.bottom);
        target->words.push_back(std::move(word));
    }
    // Rows were created in order of centres, and their tops may have moved since.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top < b.top; });
    QStringList lines;
    for (Row& row : rows) {
        std::sort(row.words.begin(), row.words.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
        QStringList parts;
        for (const Word& w : row.words)
            parts.append(w.text);
        const QString line = parts.join(QLatin1Char(' ')).trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Starts the calling thread's engine if it has none yet, so a first call can be slow.
bool TextRecognizer::isAvailable()
{
    return engine() != nullptr;
}

TextRecognizer::Result TextRecognizer::recognize(const QByteArray& encodedImage)
{
    QBuffer buffer;
    buffer.setData(encodedImage);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file, so a photo taken sideways is read upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return { {}, false };
    // Decoded stays true even when the text is empty, whether the page is blank or the engine is
    // missing; isAvailable() tells the latter.
    return { recognizeImage(image), true };
}

QString TextRecognizer::recognizeImage(const QImage& source)
{
    tesseract::TessBaseAPI* api = engine();
    if (!api || source.isNull())
        return {};
    // Transparent parts read as paper.
    QImage rgb(source.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        // This format keeps colours not multiplied by alpha, which the blend below relies on.
        QImage flattened = source.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < flattened.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(flattened.constScanLine(y));
            uchar* out = rgb.scanLine(y);
            for (int x = 0; x < flattened.width(); ++x) {
                const int a = qAlpha(in[x]);
                // Weighted mean of the colour and white: black at alpha 128 gives 255 * 127 / 255
                // = 127, and alpha 0 gives 255.
                out[3 * x] = uchar((qRed(in[x]) * a + 255 * (255 - a)) / 255);
                out[3 * x + 1] = uchar((qGreen(in[x]) * a + 255 * (255 - a)) / 255);
                out[3 * x + 2] = uchar((qBlue(in[x]) * a + 255 * (255 - a)) / 255);
            }
        }
    }
    // Rows of a QImage are padded to four bytes, so the stride is passed apart from the width.
    api->SetImage(rgb.constBits(), rgb.width(), rgb.height(), 3, int(rgb.bytesPerLine()));
    // Dots per metre to dots per inch, from the source because the flattened copy does not carry
    // it: 11811 gives 300, and 0 is raised to 70.
    api->SetSourceResolution(std::max(70, qRound(source.dotsPerMeterX() * 0.0254)));
    if (api->Recognize(nullptr) != 0) {
        api->Clear();
        return {};
    }
    std::vector<Word> words;
    std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator());
    if (it) {
        do {
            std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
            // Continue in a do-while still evaluates the condition, so a skipped word moves the
            // iterator on.
            if (!text)
                continue;
            const QString word = QString::fromUtf8(text.get()).trimmed();
            int left = 0, top = 0, right = 0, bottom = 0;
            if (word.isEmpty() || !it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                continue;
            words.push_back({ left, top, right, bottom, word });
        } while (it->Next(tesseract::RIL_WORD));
    }
    // The iterator reads the engine's results, so they are cleared only after the words have been
    // copied out.
    api->Clear();
    return joinRows(std::move(words));
}
