import QtQuick

// What an accessory widget sits on: a plain backdrop standing in for the lock screen (a
// window here has no screen behind it), then the translucent plate of the rectangular size
// or the disc of the circular one; the inline line of text has no plate.
Rectangle {
    id: root
    property bool dark: false
    property bool circular: false
    property bool inline: false
    color: root.dark ? "#1C1C1E" : "#D8DCE6"

    Rectangle {
        anchors.fill: parent
        visible: !root.inline
        radius: root.circular ? width / 2 : 12
        color: root.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.55)
    }
}
