#pragma once

#include <initializer_list>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A photographed receipt for the journeys: its lines typed in large print on white, one every
// 50 pixels, saved as `name` (PNG) in `dir`; the path.
inline QString writeReceiptPicture(const QTemporaryDir& dir, const QString& name, int height, std::initializer_list<const char*> lines)
{
    QImage image(640, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(30);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = 60;
    for (const char* line : lines) {
        painter.drawText(40, y, QString::fromLatin1(line));
        y += 50;
    }
    painter.end();
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}
