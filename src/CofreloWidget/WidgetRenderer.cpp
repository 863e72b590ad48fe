#include "CofreloWidget/WidgetRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <libdeflate.h>

#include <QCoreApplication>
#include <QFile>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/WidgetFontWeights.h"
#include "CofreloWidget/WidgetViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

QSize WidgetRenderer::familySize(const QString& family)
{
    if (family == QLatin1String("systemMedium"))
        return { 364, 170 };
    if (family == QLatin1String("systemLarge"))
        return { 364, 404 };
    if (family == QLatin1String("systemExtraLarge"))
        return { 715, 670 };
    if (family == QLatin1String("systemExtraLargePortrait"))
        return { 382, 715 };
    if (family == QLatin1String("accessoryRectangular"))
        return { 172, 76 };
    if (family == QLatin1String("accessoryCircular"))
        return { 76, 76 };
    if (family == QLatin1String("accessoryInline"))
        return { 234, 26 };
    return { 170, 170 };
}

bool WidgetRenderer::desktopPrefersDark()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QString WidgetRenderer::viewSource(const QString& kind)
{
    const QString file = kind == BudgetListWidget().kind ? QStringLiteral("BudgetListWidgetView.qml")
        : kind == ObjectiveListWidget().kind             ? QStringLiteral("ObjectiveListWidgetView.qml")
        : kind == NextCommitmentWidget().kind            ? QStringLiteral("NextCommitmentWidgetView.qml")
        : kind == PendingItemsWidget().kind              ? QStringLiteral("PendingItemsWidgetView.qml")
                                                         : QStringLiteral("FinanceCardWidgetView.qml");
    return QStringLiteral("qrc:/qt/qml/Cofrelo/Widget/") + file;
}

namespace {

std::unique_ptr<QQuickView> newWidgetView(Styling& styling)
{
    auto view = std::make_unique<QQuickView>();
    ServicesLookup::attachArea(*view->engine(), &styling);
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(Qt::transparent);
    return view;
}

} // namespace

WidgetRenderer::LoadingWindow WidgetRenderer::loadWindow(Styling& styling, const QString& kind, QQmlComponent::CompilationMode mode)
{
    LoadingWindow loading { newWidgetView(styling) };
    loading.component = new QQmlComponent(loading.view->engine(), QUrl(viewSource(kind)), mode, loading.view.get());
    return loading;
}

std::unique_ptr<QQuickView> WidgetRenderer::finishWindow(LoadingWindow loading, WidgetViewModel* model, QStringList* errors)
{
    QQmlComponent* component = loading.component;
    if (component->isLoading()) {
        // The texts' first layout reads the font database: done while the view still loads.
        WidgetFontWeights::readFaces();
        QEventLoop wait;
        QObject::connect(component, &QQmlComponent::statusChanged, &wait, &QEventLoop::quit);
        while (component->isLoading())
            wait.exec();
    }
    QObject* root = component->isReady()
        ? component->createWithInitialProperties({ { QStringLiteral("model"), QVariant::fromValue(model) } })
        : nullptr;
    std::unique_ptr<QQuickView> view = std::move(loading.view);
    if (root)
        view->setContent(component->url(), component, root);
    if (!root || view->status() != QQuickView::Ready || !view->rootObject()) {
        if (errors) {
            for (const QQmlError& error : component->errors())
                errors->append(error.toString());
        }
        return nullptr;
    }
    view->resize(familySize(model->family()));
    return view;
}

std::unique_ptr<QQuickView> WidgetRenderer::makeWindow(Styling& styling, WidgetViewModel* model, const QString& kind, QStringList* errors)
{
    return finishWindow(loadWindow(styling, kind, QQmlComponent::PreferSynchronous), model, errors);
}

QImage WidgetRenderer::snapshot(QQuickView& window)
{
    window.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QImage image = window.grabWindow();
    window.hide();
    return image;
}

QImage WidgetRenderer::render(Styling& styling, WidgetViewModel* model, const QString& kind, QStringList* errors)
{
    std::unique_ptr<QQuickView> view = makeWindow(styling, model, kind, errors);
    return view ? snapshot(*view) : QImage();
}

namespace {

// The rows the snapshot converts to RGBA8888 at a time: no converted copy of all its pixels
// beside the one deflated.
constexpr int rowsAtOnce = 16;

// Rows `first` to `first + count` of `image` as RGBA8888, each after its filter byte (none),
// into `out`.
void rgbaRows(const QImage& image, int first, int count, uchar* out)
{
    QImage rows(image.constScanLine(first), image.width(), count, image.bytesPerLine(), image.format());
    if (image.colorCount() > 0)
        rows.setColorTable(image.colorTable());
    const QImage rgba = rows.convertToFormat(QImage::Format_RGBA8888);
    const size_t rowBytes = size_t(image.width()) * 4;
    for (int y = 0; y < count; ++y) {
        uchar* row = out + size_t(y) * (rowBytes + 1);
        row[0] = 0;
        std::memcpy(row + 1, rgba.constScanLine(y), rowBytes);
    }
}

void putBigEndian(uchar* out, quint32 value)
{
    out[0] = uchar(value >> 24);
    out[1] = uchar(value >> 16);
    out[2] = uchar(value >> 8);
    out[3] = uchar(value);
}

// One chunk: its length, type, data and the CRC of type and data.
void appendChunk(QByteArray& png, const char (&type)[5], const uchar* data, size_t size)
{
    uchar word[4];
    putBigEndian(word, quint32(size));
    png.append(reinterpret_cast<const char*>(word), 4);
    const qsizetype typeAt = png.size();
    png.append(type, 4);
    if (size > 0)
        png.append(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto* typed = reinterpret_cast<const uchar*>(png.constData() + typeAt);
    putBigEndian(word, quint32(libdeflate_crc32(0, typed, size + 4)));
    png.append(reinterpret_cast<const char*>(word), 4);
}

// `image` as an 8-bit RGBA PNG file's bytes; empty when it could not be compressed.
QByteArray encodePng(const QImage& image)
{
    const size_t rowBytes = size_t(image.width()) * 4 + 1;
    std::vector<uchar> rows(rowBytes * size_t(image.height()));
    for (int y = 0; y < image.height(); y += rowsAtOnce)
        rgbaRows(image, y, std::min(rowsAtOnce, image.height() - y), rows.data() + size_t(y) * rowBytes);

    // Deflate's fastest level without a row filter: libdeflate finds the widgets' flat fills and
    // repeated rows in less time than zlib takes to store them uncompressed.
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    if (!compressor)
        return {};
    // Room for an eighth of the pixels first, which the widgets fill with far less: the bound
    // on what deflate may write, as large as the pixels, is only asked for when it did not fit.
    std::vector<uchar> deflated(rows.size() / 8 + 1024);
    size_t deflatedSize = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), deflated.data(), deflated.size());
    if (deflatedSize == 0) {
        deflated.resize(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
        deflatedSize = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), deflated.data(), deflated.size());
    }
    if (deflatedSize == 0)
        return {};

    QByteArray png;
    png.reserve(qsizetype(deflatedSize) + 128);
    png.append("\x89PNG\r\n\x1a\n", 8);
    uchar header[13] = {};
    putBigEndian(header, quint32(image.width()));
    putBigEndian(header + 4, quint32(image.height()));
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA; compression, filter and interlace methods 0
    appendChunk(png, "IHDR", header, sizeof header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        uchar resolution[9] = {};
        putBigEndian(resolution, quint32(image.dotsPerMeterX()));
        putBigEndian(resolution + 4, quint32(image.dotsPerMeterY()));
        resolution[8] = 1; // per metre
        appendChunk(png, "pHYs", resolution, sizeof resolution);
    }
    appendChunk(png, "IDAT", deflated.data(), deflatedSize);
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace

bool WidgetRenderer::writePng(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    const QByteArray png = encodePng(image);
    if (png.isEmpty())
        return false;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(png.constData(), 1, size_t(png.size()), file) == size_t(png.size());
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
