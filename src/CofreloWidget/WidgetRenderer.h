#pragma once

#include <memory>

#include <QImage>
#include <QQuickView>
#include <QSize>
#include <QString>
#include <QStringList>

class Styling;
class WidgetViewModel;

// Puts a widget's view in a window of its family's size. The same window shows the widget on
// the desktop and renders snapshots.
class WidgetRenderer {
public:
    // One size per family, in points: small 170 × 170, medium 364 × 170, large 364 × 404,
    // extra large 715 × 670 and extra-large portrait 382 × 715 (large holds four objective
    // cards, the two extra-large sizes seven); the accessories rectangular 172 × 76, circular
    // 76 × 76 and inline 234 × 26; any other family gets the small size.
    static QSize familySize(const QString& family);
    // The colour scheme of the desktop (from the application palette): dark or not.
    static bool desktopPrefersDark();
    // The view file of a widget kind.
    static QString viewSource(const QString& kind);

    // A window showing `model` (not owned) with the view of `kind`, drawn with `styling` (the
    // program's, given to the window's engine) and sized for the model's family. Its QML loads
    // at once: loaded off the GUI thread while the GUI thread read the store, the two threads took
    // a fifth more processor time, for a millisecond or two less wall time where cores were spare.
    // Empty, with `errors` set, when the view does not load.
    static std::unique_ptr<QQuickView> makeWindow(Styling& styling, WidgetViewModel* model, const QString& kind, QStringList* errors = nullptr);
    // One frame of `window`; a null image when nothing could be drawn.
    static QImage snapshot(QQuickView& window);
    // One frame of `model`; a null image when the view does not load or nothing could be
    // drawn.
    static QImage render(Styling& styling, WidgetViewModel* model, const QString& kind, QStringList* errors = nullptr);
};
