// The floor of a widget snapshot: a Qt Quick program with nothing of the app's, drawing one
// text in a window of a small widget's size, grabbing it and writing it as PNG with the widget's
// own writer, the way `cofrelo-widget --render` does.
//
//   bare-quick-text OUT.png
#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "CofreloWidget/WidgetPng.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: bare-quick-text OUT.png\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(Qt::transparent);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nText { text: \"$ 1,234.56\"; font.pixelSize: 22 }\n", QUrl(QStringLiteral("qrc:/bare.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* item = qobject_cast<QQuickItem*>(root.get());
    if (!item) {
        std::fprintf(stderr, "bare-quick-text: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    view.setContent(component.url(), &component, root.release());
    view.resize(170, 170);
    view.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QImage image = view.grabWindow();
    if (image.isNull() || !WidgetPng::write(image, QString::fromLocal8Bit(argv[1]))) {
        std::fputs("bare-quick-text: the text could not be drawn or written\n", stderr);
        return 1;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}
