import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// An icon that is one emoji: preview, a field for typing it, the clear button and the quick
// emojis. The caller hands in `icon` and takes each new icon from `iconEdited`.
ColumnLayout {
    id: root
    property string icon
    property string themeColorHex: Styling.themeColorHex
    property string fallbackSymbol: "tag.fill"
    signal iconEdited(string icon)

    readonly property color themeColor: Styling.color(themeColorHex)
    readonly property EmojiIconPickerSectionModel model: EmojiIconPickerSectionModel {
        icon: root.icon
        fallbackSymbol: root.fallbackSymbol
        onIconEdited: icon => root.iconEdited(icon)
    }

    spacing: 12
    Component.onCompleted: model.appear()

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        spacing: 12

        Rectangle {
            objectName: "emojiPreview"
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: root.model.iconIsEmoji ? Styling.colorWithOpacity(root.themeColor, 0.2) : Styling.colorWithOpacity(Styling.foregroundColor, 0.08)
            border.width: 2
            border.color: root.model.iconIsEmoji ? root.themeColor : "transparent"
            Text {
                anchors.centerIn: parent
                text: root.model.iconIsEmoji ? root.icon : "😀"
                textFormat: Text.PlainText
                font.family: Styling.emojiFontFamily
                font.pixelSize: root.model.iconIsEmoji ? 24 : 22
                opacity: root.model.iconIsEmoji ? 1 : 0.3
            }
        }

        AppTextField {
            objectName: "emojiField"
            Layout.fillWidth: true
            placeholderText: LocalizationManager.loc("Teclea un solo emoji aquí...")
            font.pixelSize: 15
            padding: 8
            text: root.model.emojiInput
            onTextEdited: root.model.emojiInput = text
        }

        AbstractButton {
            objectName: "emojiClearButton"
            visible: root.model.iconIsEmoji
            implicitWidth: 24
            implicitHeight: 24
            contentItem: AppIconView {
                icon: "xmark.circle.fill"
                defaultIcon: "xmark.circle.fill"
                symbolSize: 22
                color: Styling.secondaryTextColor
            }
            onClicked: root.model.clear()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        Label {
            text: LocalizationManager.loc("Sugerencias rápidas:")
            font.pixelSize: 12
            color: Styling.secondaryTextColor
        }
        ListView {
            objectName: "quickEmojiRow"
            Layout.fillWidth: true
            implicitHeight: 44
            orientation: ListView.Horizontal
            spacing: 10
            clip: true
            model: root.model.quickEmojis
            delegate: Rectangle {
                id: tile
                required property string modelData
                readonly property bool isSelected: root.icon === modelData
                y: 2
                width: 40
                height: 40
                radius: 10
                color: isSelected ? Styling.colorWithOpacity(root.themeColor, 0.25) : Styling.colorWithOpacity(Styling.foregroundColor, 0.08)
                border.width: 2
                border.color: isSelected ? root.themeColor : "transparent"
                Text {
                    anchors.centerIn: parent
                    text: tile.modelData
                    textFormat: Text.PlainText
                    font.family: Styling.emojiFontFamily
                    font.pixelSize: 24
                }
                TapHandler { onTapped: root.model.pickQuickEmoji(tile.modelData) }
            }
        }
    }
}
