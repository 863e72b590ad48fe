import QtQuick

// The title of an import page's bar in the `room` between its buttons: over two lines when it
// needs them, broken between words, and smaller (12 px at least) while its longest word is
// wider than the room.
Text {
    id: title
    property real room: 0
    readonly property int fullPixelSize: 17
    readonly property real longestWord: {
        // Read here so that the words are measured again once the metrics take their font.
        const measuredAt = metrics.font.pixelSize
        let widest = 0
        for (const word of text.split(/\s+/))
            widest = Math.max(widest, metrics.advanceWidth(word))
        return measuredAt > 0 ? widest : 0
    }

    width: Math.min(implicitWidth, room)
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    maximumLineCount: 2
    elide: Text.ElideRight
    textFormat: Text.PlainText
    // Two pixels kept for the rounding of smaller glyphs.
    font.pixelSize: longestWord > room ? Math.max(12, Math.floor(fullPixelSize * (room - 2) / longestWord)) : fullPixelSize
    font.weight: Font.DemiBold

    // The words measured at the full size.
    FontMetrics {
        id: metrics
        font.family: title.font.family
        font.pixelSize: title.fullPixelSize
        font.weight: title.font.weight
    }
}
