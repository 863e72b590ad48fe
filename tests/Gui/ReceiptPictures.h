#pragma once

#include <initializer_list>
#include <utility>

#include <QFont>
#include <QFontMetrics>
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

// A printed receipt whose prices stand right-aligned in a column of their own: a heading, then
// each label at the left margin and its price ending at the right one, one row every 50 pixels.
inline QString writeColumnReceiptPicture(const QTemporaryDir& dir, const QString& name, const char* heading,
    std::initializer_list<std::pair<const char*, const char*>> rows)
{
    QImage image(720, 140 + 50 * int(rows.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    painter.drawText(40, 60, QString::fromLatin1(heading));
    int y = 130;
    for (const auto& [label, price] : rows) {
        painter.drawText(40, y, QString::fromLatin1(label));
        const QString text = QString::fromLatin1(price);
        painter.drawText(680 - metrics.horizontalAdvance(text), y, text);
        y += 50;
    }
    painter.end();
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}
