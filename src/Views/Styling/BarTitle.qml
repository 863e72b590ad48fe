import QtQuick

// A bar's title: centred in its parent while it fits there, else in the room between
// `roomLeft` and `roomRight` (the bar's buttons), shrinking a little before it elides.
Text {
    property real roomLeft: 0
    property real roomRight: parent ? parent.width : 0
    width: Math.min(implicitWidth, Math.max(0, roomRight - roomLeft))
    x: Math.max(roomLeft, Math.min(((parent ? parent.width : 0) - width) / 2, roomRight - width))
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    horizontalAlignment: Text.AlignHCenter
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 13
    elide: Text.ElideRight
    textFormat: Text.PlainText
    font.pixelSize: 17
    font.weight: Font.DemiBold
}
