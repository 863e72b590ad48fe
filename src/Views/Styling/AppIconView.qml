import QtQuick
import Cofrelo.Components

// An icon text drawn as a symbol from the bundled icon set, as emoji, or as the fallback symbol.
Item {
    id: root
    property string icon
    property string defaultIcon: "tag.fill"
    property real emojiSize: 18
    property real symbolSize: 18
    property color color: Styling.primaryTextColor

    readonly property var content: Styling.iconContent(icon, defaultIcon, color)
    readonly property bool showsEmoji: content.kind === "emoji"

    implicitWidth: showsEmoji ? emoji.implicitWidth : symbolSize
    implicitHeight: showsEmoji ? emoji.implicitHeight : symbolSize

    Image {
        anchors.centerIn: parent
        visible: !root.showsEmoji
        width: root.symbolSize
        height: root.symbolSize
        source: root.showsEmoji ? "" : root.content.source
        sourceSize.width: Math.ceil(root.symbolSize * 2)
        sourceSize.height: Math.ceil(root.symbolSize * 2)
        // Drawn from twice its size with linear filtering. No mip levels: every image of one
        // source and size shares one texture, and a texture cannot be both.
        smooth: true
    }

    // Made only while an emoji shows: a symbol never loads the emoji font.
    Loader {
        id: emoji
        anchors.centerIn: parent
        active: root.showsEmoji
        sourceComponent: Text {
            textFormat: Text.PlainText
            font.family: Styling.emojiFontFamily
        }
        onLoaded: {
            const text = item as Text
            text.text = Qt.binding(() => root.showsEmoji ? root.content.text : "")
            text.font.pixelSize = Qt.binding(() => root.emojiSize)
        }
    }
}
