pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Widget

// The editing sheet of a budget or objective list widget.
ApplicationWindow {
    id: root
    required property WidgetListConfigurationModel model

    title: root.model.title
    width: 340
    height: layout.implicitHeight + 32
    minimumWidth: 300

    onClosing: root.model.cancel()
    // Drawn as the app's own sheets are: its surface, texts and controls, in either appearance.
    readonly property color ink: Styling.darkAppearance ? "white" : Styling.primaryTextColor
    color: Styling.darkAppearance ? "#1C1C1E" : Styling.groupedBackgroundColor

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Text {
            Layout.fillWidth: true
            text: root.model.description
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: Styling.secondaryTextColor
        }

        Text { text: root.model.selectionModeTitle; textFormat: Text.PlainText; font.pixelSize: 15; font.weight: Font.DemiBold; color: root.ink }
        AppComboBox {
            objectName: "selectionModeChoice"
            Layout.fillWidth: true
            model: root.model.selectionModeOptions
            textRole: "title"
            currentIndex: root.model.selectionModeIndex
            onActivated: (index) => { root.model.selectionModeIndex = index }
        }

        Repeater {
            model: root.model.showsSlots ? root.model.slotTitles.length : 0
            delegate: ColumnLayout {
                id: slotChoice
                required property int index
                Layout.fillWidth: true
                spacing: 4

                Text { text: root.model.slotTitles[slotChoice.index]; textFormat: Text.PlainText; font.pixelSize: 15; font.weight: Font.DemiBold; color: root.ink }
                AppComboBox {
                    Layout.fillWidth: true
                    model: root.model.slotChoices
                    currentIndex: root.model.slotIndex(slotChoice.index) + 1
                    onActivated: (choice) => root.model.setSlotIndex(slotChoice.index, choice - 1)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            Item { Layout.fillWidth: true }
            AppButton {
                text: root.model.cancelText
                onClicked: root.close()
            }
            AppButton {
                text: root.model.saveText
                highlighted: true
                onClicked: {
                    root.model.save()
                    root.hide()
                }
            }
        }
    }
}
