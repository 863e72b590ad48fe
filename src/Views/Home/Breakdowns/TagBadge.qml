import QtQuick

// A capsule tag: the text in the tint on the tint at 0.14.
Rectangle {
    id: root
    property string text
    property color tint: "gray"
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.14)
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: root.tint
        font.pixelSize: 10
        font.weight: Font.DemiBold
    }
}
