import QtQuick
import QtQuick.Layouts

// The cards' bar: a track of the full width and a fill of at least 8 for `ratio` (0 ... 1).
Item {
    id: bar
    property real ratio: 0
    property color trackColor
    property color fillColor
    property alias fillName: fill.objectName
    Layout.fillWidth: true
    Layout.topMargin: 2
    Layout.bottomMargin: 2
    implicitHeight: 8
    Rectangle {
        anchors.fill: parent
        radius: 4
        color: bar.trackColor
        opacity: 0.2
    }
    Rectangle {
        id: fill
        width: Math.max(8, bar.width * bar.ratio)
        height: 8
        radius: 4
        color: bar.fillColor
    }
}
