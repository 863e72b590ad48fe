import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// The emoji keyboard of this platform: a popup grid of emoji with a field for typing one,
// shown while `isPresented`. Each pick goes to `emojiSelected` as one emoji; the caller's flag
// follows through `presentedEdited` when the picker closes itself.
Item {
    id: root
    property bool isPresented: false
    property bool dismissOnSelection: true
    signal emojiSelected(string emoji)
    signal presentedEdited(bool presented)

    readonly property EmojiKeyboardModel model: EmojiKeyboardModel {
        isPresented: root.isPresented
        dismissOnSelection: root.dismissOnSelection
        onEmojiSelected: emoji => root.emojiSelected(emoji)
        onPresentedEdited: presented => root.presentedEdited(presented)
    }

    width: 1
    height: 1

    Popup {
        id: popup
        objectName: "emojiKeyboard"
        parent: Overlay.overlay
        width: parent ? parent.width : 390
        height: 300
        y: parent ? parent.height - height : 0
        padding: 8
        visible: root.model.isPresented
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: if (root.model.isPresented) root.model.endEditing()
        background: Rectangle {
            radius: 16
            color: Styling.groupedBackgroundColor
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 6
            TextField {
                id: typed
                objectName: "emojiTypedField"
                Layout.fillWidth: true
                // Typed text never stays: it is taken as one emoji or refused.
                onTextEdited: {
                    root.model.accept(text)
                    clear()
                }
            }
            GridView {
                id: grid
                objectName: "emojiGrid"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                cellWidth: Math.floor(width / 8)
                cellHeight: 40
                model: root.model.emojis
                delegate: Text {
                    required property string modelData
                    width: grid.cellWidth
                    height: grid.cellHeight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    textFormat: Text.PlainText
                    font.family: Styling.emojiFontFamily
                    font.pixelSize: 26
                    TapHandler { onTapped: root.model.accept(parent.modelData) }
                }
            }
        }
    }
}
