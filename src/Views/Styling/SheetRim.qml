import QtQuick
import Cofrelo.Components

// The thin theme-tinted rim along the rounded top (or leading) edge of a panel, brightest at
// the edge and fading out across the panel. Touches pass through it.
Canvas {
    id: root
    property color themeColor: Styling.surfaceThemeColor
    property bool dark: Styling.darkAppearance
    property real radius: 38
    // "top": rounded top corners; "leading": rounded leading corners.
    property string edge: "top"

    readonly property var stops: Styling.rimStops(themeColor, dark)

    enabled: false
    antialiasing: true

    onStopsChanged: requestPaint()
    onRadiusChanged: requestPaint()
    onEdgeChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        if (width <= 1 || height <= 1)
            return;
        const w = width, h = height;
        const r = Math.max(0, Math.min(radius, w / 2, h / 2));
        const top = edge !== "leading";
        const grad = top ? ctx.createLinearGradient(w / 2, 0, w / 2, h)
                         : ctx.createLinearGradient(0, h / 2, w, h / 2);
        for (let i = 0; i < stops.length; ++i)
            grad.addColorStop(stops[i].position, stops[i].color);
        ctx.strokeStyle = grad;
        ctx.lineWidth = 1;
        const x0 = 0.5, y0 = 0.5, x1 = w - 0.5, y1 = h - 0.5;
        ctx.beginPath();
        if (top) {
            ctx.moveTo(x0, y1);
            ctx.lineTo(x0, y0 + r);
            ctx.arcTo(x0, y0, x0 + r, y0, r);
            ctx.lineTo(x1 - r, y0);
            ctx.arcTo(x1, y0, x1, y0 + r, r);
            ctx.lineTo(x1, y1);
            ctx.lineTo(x0, y1);
        } else {
            ctx.moveTo(x1, y0);
            ctx.lineTo(x0 + r, y0);
            ctx.arcTo(x0, y0, x0, y0 + r, r);
            ctx.lineTo(x0, y1 - r);
            ctx.arcTo(x0, y1, x0 + r, y1, r);
            ctx.lineTo(x1, y1);
            ctx.lineTo(x1, y0);
        }
        ctx.closePath();
        ctx.stroke();
    }
}
