#include "Support/WindowFit.h"

#include <algorithm>

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextLayout>
#include <QTextOption>

#include "Support/GuiDriver.h"

namespace testing_support {

namespace {

// A one-line text at its fixed size given less width than it needs: squeezed to nothing, an
// eliding text reads as not truncated, yet it shows nothing or a part under its parent's clip.
bool squeezed(const QQuickItem* text)
{
    constexpr int elideNone = 3;
    return text->property("elide").toInt() != elideNone && text->property("fontSizeMode").toInt() == 0
        && text->property("wrapMode").toInt() == 0 && text->width() + 0.5 < text->implicitWidth();
}

// A wrapping text whose lines break inside a word ("Superme" over "rcado"): laid out again
// as the item lays it out, a line that ends between two letters splits the word.
bool splitsAWord(const QQuickItem* text)
{
    const int wrap = text->property("wrapMode").toInt();
    if (wrap == QTextOption::NoWrap || text->property("lineCount").toInt() < 2 || text->property("textFormat").toInt() != Qt::PlainText)
        return false;
    const QString shown = text->property("text").toString();
    QTextLayout layout(shown, text->property("font").value<QFont>());
    QTextOption option;
    option.setWrapMode(static_cast<QTextOption::WrapMode>(wrap));
    layout.setTextOption(option);
    const int lines = text->property("lineCount").toInt();
    layout.beginLayout();
    bool split = false;
    for (int at = 0; at < lines - 1; ++at) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(text->width());
        const int end = line.textStart() + line.textLength();
        if (end > 0 && end < shown.size() && shown.at(end - 1).isLetterOrNumber() && shown.at(end).isLetterOrNumber())
            split = true;
    }
    layout.endLayout();
    return split;
}

// How an item reads in a fault: its object name or type, its text, and where it lies.
QString described(const QQuickItem* item)
{
    QString name = item->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(item->metaObject()->className());
        name.truncate(name.indexOf(QLatin1Char('_')) > 0 ? name.indexOf(QLatin1Char('_')) : name.size());
    }
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        name += QStringLiteral(" \"") + text.toString() + QLatin1Char('"');
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (!at->objectName().isEmpty()) {
            name += QStringLiteral(" in ") + at->objectName();
            break;
        }
    }
    const QRectF r = GuiDriver::rect(item);
    return name + QStringLiteral(" at (%1, %2 %3x%4)").arg(r.x(), 0, 'f', 0).arg(r.y(), 0, 'f', 0).arg(r.width(), 0, 'f', 0).arg(r.height(), 0, 'f', 0);
}

// The part of the item its clipping ancestors (lists, clipped boxes) let show.
QRectF shownPart(const QQuickItem* item)
{
    QRectF shown = GuiDriver::rect(item);
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->clip())
            shown = shown.intersected(GuiDriver::rect(at));
    return shown;
}

bool hasArea(const QRectF& r)
{
    return r.width() > 0.5 && r.height() > 0.5;
}

bool isText(const QQuickItem* item)
{
    return item->inherits("QQuickText") && !item->property("text").toString().isEmpty();
}

// What puts something on the screen a person reads or uses: a text, a picture, a field or a
// control. Boxes and their backgrounds are left to what they hold.
bool isInk(const QQuickItem* item)
{
    if (isText(item))
        return true;
    if (item->inherits("QQuickImage"))
        return !item->property("source").toUrl().isEmpty();
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit") || item->inherits("QQuickAbstractButton");
}

// The item or one inside it puts something on the screen.
bool holdsInk(const QQuickItem* item)
{
    if (!item->isVisible() || item->opacity() <= 0.01)
        return false;
    if (isInk(item) && hasArea(GuiDriver::rect(item)))
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return holdsInk(child); });
}

// A row, a column, a grid or a flow lays its items side by side: none over another.
bool laysOutApart(const QQuickItem* item)
{
    return (item->inherits("QQuickLayout") && !item->inherits("QQuickStackLayout")) || item->inherits("QQuickBasePositioner");
}

bool within(const QRectF& inner, const QRectF& outer)
{
    return outer.adjusted(-1, -1, 1, 1).contains(inner);
}

bool overlap(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 1 && common.height() > 1;
}

// The box a text's glyphs take inside the item, as its alignment places them.
QRectF glyphBox(const QQuickItem* text)
{
    const qreal width = std::min(text->property("paintedWidth").toReal(), text->width());
    const qreal height = std::min(text->property("paintedHeight").toReal(), text->height());
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    const qreal x = horizontal & Qt::AlignRight ? text->width() - width : horizontal & Qt::AlignHCenter ? (text->width() - width) / 2 : 0;
    const qreal y = vertical & Qt::AlignBottom ? text->height() - height : vertical & Qt::AlignVCenter ? (text->height() - height) / 2 : 0;
    return text->mapRectToScene(QRectF(x, y, width, height)).intersected(shownPart(text));
}

// How many steps up from `item` its ancestor `ancestor` lies (-1 when it does not).
int stepsUp(const QQuickItem* item, const QQuickItem* ancestor)
{
    int steps = 0;
    for (const QQuickItem* at = item; at; at = at->parentItem(), ++steps)
        if (at == ancestor)
            return steps;
    return -1;
}

// A text and its own copy (a shadow, a card's face drawn again in a stack) or its part.
bool copies(const QQuickItem* a, const QQuickItem* b)
{
    return isWithin(a, b) || isWithin(b, a) || a->property("text").toString() == b->property("text").toString();
}

// Two texts of one row or card: their nearest common box lies a few steps above each.
bool closeKin(const QQuickItem* a, const QQuickItem* b)
{
    constexpr int near = 4;
    int up = 0;
    for (const QQuickItem* at = a->parentItem(); at && up < near; at = at->parentItem()) {
        ++up;
        const int fromB = stepsUp(b, at);
        if (fromB >= 0)
            return fromB <= near;
    }
    return false;
}

// The width a row leaves unused beside the branch `branch` of `row`: the gaps between its
// items and the difference of its two margins, each past the row's own spacing (or, in a box
// that places its items itself, past a margin of 20). Backgrounds (items behind the whole
// branch) and empty spacers take none of it.
qreal roomBeside(const QQuickItem* row, const QQuickItem* branch, const QRectF& band)
{
    const QRectF branchAt = GuiDriver::rect(branch);
    QList<QRectF> items;
    for (const QQuickItem* child : row->childItems()) {
        if (!holdsInk(child))
            continue;
        const QRectF at = GuiDriver::rect(child);
        if (child != branch && (at.contains(branchAt) || at.bottom() <= band.top() || at.top() >= band.bottom()))
            continue;
        items.append(at);
    }
    std::sort(items.begin(), items.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    const QRectF rowAt = GuiDriver::rect(row);
    const QVariant spacing = row->property("spacing");
    const qreal margin = spacing.isValid() ? spacing.toReal() : 20;
    qreal room = 0;
    qreal end = items.isEmpty() ? rowAt.left() : items.first().right();
    for (qsizetype i = 1; i < items.size(); ++i) {
        room += std::max<qreal>(0, items[i].left() - end - margin);
        end = std::max(end, items[i].right());
    }
    if (!items.isEmpty())
        room += std::max<qreal>(0, std::abs((rowAt.right() - end) - (items.first().left() - rowAt.left())) - margin);
    return room;
}

// A name the person typed, cut while the row it sits in leaves this much unused (0 when it
// has no room to take): rows up to the window's width are asked, from the text's own box out.
qreal roomLeftBesideACutName(const QQuickItem* text, qreal windowWidth)
{
    constexpr int rowsAsked = 4;
    const QRectF band = GuiDriver::rect(text);
    const QQuickItem* branch = text;
    for (int step = 0; step < rowsAsked && branch->parentItem(); ++step) {
        const QQuickItem* row = branch->parentItem();
        const qreal room = roomBeside(row, branch, band);
        if (room >= 16)
            return room;
        if (row->width() >= windowWidth * 0.9)
            break;
        branch = row;
    }
    return 0;
}

} // namespace

bool drawnNow(const QQuickItem* item, const QRectF& window)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0.01)
            return false;
    }
    // A text squeezed to no width still counts where it sits.
    const QRectF at = GuiDriver::rect(item);
    return window.intersects(QRectF(at.topLeft(), at.size().expandedTo(QSizeF(1, 1))));
}

bool mayElideText(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at->property("elidesUserText").toBool())
            return true;
    }
    return false;
}

QStringList cutTextsShown(const GuiDriver& gui)
{
    return cutTextsShown(gui.window());
}

QStringList cutTextsShown(const QQuickWindow* shown)
{
    QStringList out;
    const QRectF window(QPointF(0, 0), shown->size());
    for (QQuickItem* item : GuiDriver::drawnInside(shown->contentItem())) {
        if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty())
            continue;
        const bool split = splitsAWord(item);
        if (!split && !item->property("truncated").toBool() && !squeezed(item))
            continue;
        if (!drawnNow(item, window) || (!split && mayElideText(item)))
            continue;
        out.append(described(item) + QStringLiteral(" is cut"));
    }
    return out;
}

QStringList overflowingTextsShown(const GuiDriver& gui, const QQuickItem* screen)
{
    constexpr int elideNone = 3;
    QStringList out;
    const QRectF window(QPointF(0, 0), gui.window()->size());
    for (QQuickItem* item : GuiDriver::drawnInside(screen)) {
        if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty() || !drawnNow(item, window) || mayElideText(item))
            continue;
        const QRectF at = GuiDriver::rect(item);
        const bool offSide = at.left() < window.left() - 0.5 || at.right() > window.right() + 0.5;
        const bool overruns = item->property("elide").toInt() == elideNone && item->property("wrapMode").toInt() == 0
            && item->property("fontSizeMode").toInt() == 0 && item->width() + 0.5 < item->implicitWidth();
        if (offSide || overruns)
            out.append(item->objectName() + QStringLiteral(" \"") + item->property("text").toString() + QStringLiteral("\" overflows"));
    }
    return out;
}

QStringList windowFaults(const GuiDriver& gui)
{
    return windowFaults(gui.window());
}

QStringList windowFaults(const QQuickWindow* shown)
{
    QStringList out;
    const QRectF window(QPointF(0, 0), shown->size());
    const QList<QQuickItem*> items = GuiDriver::drawnInside(shown->contentItem());
    QList<const QQuickItem*> texts;
    for (const QQuickItem* item : items) {
        if (!shownOnScreen(item))
            continue;
        // Drawn partly past the window's edge, or pushed wholly beside it out of a row that shows.
        if (isInk(item)) {
            const QRectF shown = shownPart(item);
            if (hasArea(shown) && !within(shown, window)) {
                const bool partly = shown.intersects(window);
                const QQuickItem* parent = item->parentItem();
                const bool besideAShownRow = parent && window.intersects(shownPart(parent)) && shown.bottom() > window.top()
                    && shown.top() < window.bottom();
                if (partly || besideAShownRow)
                    out.append(described(item) + QStringLiteral(" lies outside the window"));
            }
        }
        if (isText(item) && hasArea(glyphBox(item)))
            texts.append(item);
        if (!laysOutApart(item) || !hasArea(shownPart(item)))
            continue;
        // The items of a row, column or grid: each inside the layout's box, none over another.
        const QRectF box = GuiDriver::rect(item);
        QList<const QQuickItem*> laid;
        for (const QQuickItem* child : item->childItems())
            if (holdsInk(child) && hasArea(GuiDriver::rect(child)))
                laid.append(child);
        for (qsizetype i = 0; i < laid.size(); ++i) {
            const QRectF at = GuiDriver::rect(laid[i]);
            if (!within(at, box))
                out.append(described(laid[i]) + QStringLiteral(" sticks out of its layout ") + described(item));
            for (qsizetype j = i + 1; j < laid.size(); ++j)
                if (overlap(at, GuiDriver::rect(laid[j])))
                    out.append(described(laid[i]) + QStringLiteral(" lies over ") + described(laid[j]));
        }
    }
    // Texts of one row or card drawn over each other.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QRectF a = glyphBox(texts[i]);
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            if (overlap(a, glyphBox(texts[j])) && !copies(texts[i], texts[j]) && closeKin(texts[i], texts[j]))
                out.append(described(texts[i]) + QStringLiteral(" is drawn over ") + described(texts[j]));
    }
    // Cut texts, and a typed name cut while its row has room.
    out += cutTextsShown(shown);
    for (const QQuickItem* text : texts) {
        if (!text->property("truncated").toBool() || !mayElideText(text))
            continue;
        if (const qreal room = roomLeftBesideACutName(text, window.width()); room > 0)
            out.append(described(text) + QStringLiteral(" is cut with %1 px free in its row").arg(room, 0, 'f', 0));
    }
    out.removeDuplicates();
    return out;
}

} // namespace testing_support
