pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Label {
            Layout.fillWidth: true
            text: root.model.description
            wrapMode: Text.WordWrap
            opacity: 0.7
        }

        Label { text: root.model.selectionModeTitle; font.weight: Font.DemiBold }
        ComboBox {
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

                Label { text: root.model.slotTitles[slotChoice.index]; font.weight: Font.DemiBold }
                ComboBox {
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
            Button {
                text: root.model.cancelText
                onClicked: root.close()
            }
            Button {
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
