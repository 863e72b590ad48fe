pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// A small sheet that shows one stored name and lists the records it can be assigned to; a
// tap on a row reports that record (`picked`), "Listo" reports `done`. It writes nothing.
Item {
    id: root
    property string title
    property string nameCaption
    property string name
    property string listHeader
    // {id, name, icon, colorHex}.
    property var options: []
    property string selectedId
    property color themeColor: Styling.surfaceThemeColor
    readonly property bool dark: Styling.darkAppearance
    signal picked(string id)
    signal done()

    implicitWidth: 390
    implicitHeight: 420

    Keys.onEscapePressed: root.done()

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 52
        Text {
            anchors.centerIn: parent
            text: root.title
            textFormat: Text.PlainText
            color: Styling.foregroundColor
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "sheetDoneButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Listo")
            textFormat: Text.PlainText
            color: root.themeColor
            font.pixelSize: 17
            ClosingTapHandler { onClosingTap: root.done() }
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ColumnLayout {
            id: column
            x: 16
            width: parent.width - 32
            spacing: 8
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 48
                radius: 12
                color: Styling.cardColor(root.dark)
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    Text {
                        text: root.nameCaption
                        textFormat: Text.PlainText
                        color: Styling.foregroundColor
                        font.pixelSize: 15
                    }
                    Text {
                        objectName: "sheetRecordName"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        text: root.name
                        textFormat: Text.PlainText
                        elide: Text.ElideLeft
                        color: Styling.secondaryTextColor
                        font.pixelSize: 15
                    }
                }
            }
            Text {
                Layout.topMargin: 12
                text: root.listHeader
                textFormat: Text.PlainText
                color: Styling.secondaryTextColor
                font.pixelSize: 13
            }
            Repeater {
                model: root.options
                delegate: Rectangle {
                    id: option
                    required property var modelData
                    objectName: "pick_" + modelData.name
                    Layout.fillWidth: true
                    implicitHeight: 54
                    radius: 12
                    color: optionTap.pressed ? (root.dark ? "#2C2C2E" : "#E5E5EA") : (root.dark ? "#1C1C1E" : "white")
                    activeFocusOnTab: true
                    border.width: activeFocus ? 2 : 0
                    border.color: Styling.focusRingColor(root.dark)
                    Keys.onReturnPressed: root.picked(option.modelData.id)
                    Keys.onSpacePressed: root.picked(option.modelData.id)
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 14
                        spacing: 12
                        Rectangle {
                            implicitWidth: 34
                            implicitHeight: 34
                            radius: 17
                            color: Styling.colorWithOpacity(Styling.color(option.modelData.colorHex), 0.18)
                            AppIconView {
                                anchors.centerIn: parent
                                icon: option.modelData.icon
                                symbolSize: 15
                                color: Styling.color(option.modelData.colorHex)
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: option.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Styling.foregroundColor
                            font.pixelSize: 15
                            font.weight: Font.Medium
                        }
                        AppIconView {
                            objectName: "pickCheckmark"
                            visible: option.modelData.id === root.selectedId
                            icon: "checkmark"
                            symbolSize: 14
                            color: root.themeColor
                        }
                    }
                    TapHandler {
                        id: optionTap
                        onTapped: root.picked(option.modelData.id)
                    }
                }
            }
        }
    }
}
