import QtQuick

// A list row's title as the person typed it: it wraps only between words, over two lines at
// most, and ends in "…" past them; a single word wider than the row stays on one line, cut at
// its end. The whole title reads in the row's detail.
Text {
    id: title
    // Lets the texts-fit checks accept the cut end of a typed name.
    readonly property bool elidesUserText: true
    property int lines: 2
    readonly property bool wordsFit: {
        const room = width + 0.5
        for (const word of text.split(/\s+/)) {
            if (metrics.advanceWidth(word) > room)
                return false
        }
        return true
    }

    textFormat: Text.PlainText
    wrapMode: wordsFit ? Text.WordWrap : Text.NoWrap
    maximumLineCount: wordsFit ? lines : 1
    elide: Text.ElideRight

    FontMetrics {
        id: metrics
        font: title.font
    }
}
