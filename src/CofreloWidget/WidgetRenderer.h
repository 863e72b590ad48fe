#pragma once

#include <memory>

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class FinanceCardWidgetViewModel;
class QQuickView;

// Puts the balance-and-cards view in a window of the widget's size. The same window shows
// the widget on the desktop and renders snapshots.
class WidgetRenderer {
public:
    // The small home-screen size, in points.
    static QSize familySize(const QString& family);
    // The colour scheme of the desktop (from the application palette): dark or not.
    static bool desktopPrefersDark();

    // A window showing `model` (not owned), sized for `family`; empty with `errors` set when
    // the view does not load.
    static std::unique_ptr<QQuickView> makeWindow(FinanceCardWidgetViewModel* model, const QString& family,
        QStringList* errors = nullptr);
    // One frame of `model`; a null image when the view does
    // not load or nothing could be drawn.
    static QImage render(FinanceCardWidgetViewModel* model, const QString& family, QStringList* errors = nullptr);
};
