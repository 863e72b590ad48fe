#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

// Receipt pictures and PDF files made at test time.
namespace document_fixtures {

// Black typed lines on white, large enough for text recognition.
inline QImage typedLines(const QStringList& lines, int width = 900)
{
    const int lineHeight = 56;
    QImage image(width, 40 + lineHeight * int(lines.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(30, 20 + lineHeight * (i + 1) - 14, lines[i]);
    return image;
}

inline QByteArray encoded(const QImage& image, const char* format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One page per entry: a text page (page.text) or, when `asPicture`, the same lines drawn as
// a picture, so the page has no text of its own.
struct Page {
    QStringList lines;
    bool asPicture = false;
};

inline QByteArray pdf(const QList<Page>& pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        if (pages[p].asPicture) {
            const QImage picture = typedLines(pages[p].lines);
            painter.drawImage(QRectF(20, 20, picture.width() / 2.0, picture.height() / 2.0), picture);
            continue;
        }
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPointSize(12);
        painter.setFont(font);
        for (int i = 0; i < pages[p].lines.size(); ++i)
            painter.drawText(40, 60 + 20 * i, pages[p].lines[i]);
    }
    painter.end();
    return bytes;
}

// A PDF whose password is not empty: its owner and user keys match no empty password.
inline QByteArray lockedPdf()
{
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    auto object = [&](const QByteArray& body) {
        offsets.append(out.size());
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    const QByteArray key32 = QByteArray(32, '\x5a').toHex();
    const QByteArray other32 = QByteArray(32, '\x3c').toHex();
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
    object("<< /Filter /Standard /V 1 /R 2 /O <" + key32 + "> /U <" + other32 + "> /P -44 >>");
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    const QByteArray id = QByteArray(16, '\x11').toHex();
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R /Encrypt 4 0 R /ID [<" + id + "><" + id
        + ">] >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace document_fixtures
