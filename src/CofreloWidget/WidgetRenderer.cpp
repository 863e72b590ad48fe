#include "CofreloWidget/WidgetRenderer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>
#include <zlib.h>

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

// The rows the snapshot converts to RGBA8888 at a time: no second copy of all its pixels.
constexpr int rowsAtOnce = 16;

// Rows `first` to `first + count` of `image` as RGBA8888, into `out`.
void rgbaRows(const QImage& image, int first, int count, uchar* out)
{
    QImage rows(image.constScanLine(first), image.width(), count, image.bytesPerLine(), image.format());
    if (image.colorCount() > 0)
        rows.setColorTable(image.colorTable());
    const QImage rgba = rows.convertToFormat(QImage::Format_RGBA8888);
    const size_t rowBytes = size_t(image.width()) * 4;
    for (int y = 0; y < count; ++y)
        std::memcpy(out + size_t(y) * rowBytes, rgba.constScanLine(y), rowBytes);
}

// The rows handed to libpng, through `rows` (rowsAtOnce of them) unless they are RGBA8888
// already; its errors jump back here (no object with a destructor may live in this frame).
bool encodePng(std::FILE* file, const QImage& image, uchar* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Each row as the difference from the pixel to its left, run-length coded at deflate's
    // fastest level: the widgets' flat fills and gradients become runs, which zlib finds in
    // less time than its matching at any level takes (a small widget's 116 KB of pixels come
    // to about 17 KB).
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    const bool asIs = image.format() == QImage::Format_RGBA8888;
    const size_t rowBytes = size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        if (asIs) {
            png_write_row(png, image.constScanLine(y));
            continue;
        }
        if (y % rowsAtOnce == 0)
            rgbaRows(image, y, std::min(rowsAtOnce, image.height() - y), rows);
        png_write_row(png, rows + size_t(y % rowsAtOnce) * rowBytes);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WidgetRenderer::writePng(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    std::vector<uchar> rows(size_t(image.width()) * 4 * rowsAtOnce);
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    const bool encoded = encodePng(file, image, rows.data());
    const bool closed = std::fclose(file) == 0;
    return encoded && closed;
}
