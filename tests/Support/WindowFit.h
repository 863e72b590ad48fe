#pragma once

#include <QRectF>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace testing_support {

class GuiDriver;

// Drawn: visible, not faded out and inside the window.
bool drawnNow(const QQuickItem* item, const QRectF& window);
// An item (or one it sits in) that shows names or notes the person typed may cut them.
bool mayElideText(const QQuickItem* item);

// The texts of the window (popups included) cut short: elided, shrunk past their floor,
// squeezed or broken inside a word; only what the person typed may be cut.
QStringList cutTextsShown(const GuiDriver& gui);
QStringList cutTextsShown(const QQuickWindow* window);
// The texts of `screen` drawn past their own box or the window's side: a line with no room
// that neither wraps, shrinks nor ends in "…" runs over what stands beside it or off the window.
QStringList overflowingTextsShown(const GuiDriver& gui, const QQuickItem* screen);

// What a person sees wrong in the window as it stands, each fault naming the item (its
// object name or type, its text) and where it lies:
// - a text, picture or control drawn partly outside the window (a part hidden by a clipping
//   list or by the window's edge alike);
// - an item of a row, column or grid lying over another of the same layout, or out of the
//   layout's own box (pushed out by what stands beside it);
// - a text drawn over another text of the same row or card;
// - a text cut (above), or a name the person typed cut while its row leaves room.
QStringList windowFaults(const GuiDriver& gui);
QStringList windowFaults(const QQuickWindow* window);

} // namespace testing_support
