pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// One field of the column page: whether it has a column, its label and hint, and the menu
// that picks its column or clears it.
Rectangle {
    id: root
    // The page's row entry: id, label, hint, required, assigned, assignedIndex, buttonText.
    property var field: ({})
    // The menu's entries: index, label.
    property var columns: []
    property bool dark: Styling.darkAppearance
    signal assignRequested(int columnIndex)
    signal unassignRequested()

    readonly property bool required: field.required === true
    readonly property bool assigned: field.assigned === true
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color orange: dark ? "#FF9F0A" : Styling.warningColor
    readonly property color gray4: dark ? "#3A3A3C" : "#D1D1D6"
    readonly property color gray5: dark ? "#2C2C2E" : "#E5E5EA"
    readonly property color gray6: Styling.fillColor(dark)
    readonly property color separator: dark ? "#38383A" : "#C6C6C8"
    readonly property bool missing: required && !assigned

    objectName: "importFieldRow_" + (field.id || "")
    implicitHeight: Math.max(44, content.implicitHeight + 6 + 16)
    color: missing ? Styling.colorWithOpacity(orange, dark ? 0.08 : 0.04) : "transparent"

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 11
        anchors.bottomMargin: 11
        spacing: 12

        Item {
            implicitWidth: 22
            implicitHeight: 22
            Image {
                anchors.centerIn: parent
                visible: root.assigned || root.required
                source: Styling.symbolSource(root.assigned ? "checkmark.circle.fill" : "exclamationmark.triangle.fill",
                                             root.assigned ? Styling.surfaceThemeColor : root.orange)
                sourceSize.width: root.assigned ? 20 : 19
                sourceSize.height: root.assigned ? 20 : 19
            }
            Rectangle {
                anchors.centerIn: parent
                visible: !root.assigned && !root.required
                width: 14
                height: 14
                radius: 7
                color: Styling.colorWithOpacity(root.gray4, 0.6)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            spacing: 3
            // The label, and the badge beside it or, in a narrow row, under it.
            GridLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                columns: content.width < 300 ? 1 : 3
                columnSpacing: 6
                rowSpacing: 3
                Text {
                    // Shrinks (wrapping between words) before the column's button is pushed
                    // out, but keeps a short label whole; never wider than its text, so the
                    // badge stays beside it.
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    Layout.minimumWidth: Math.min(implicitWidth, content.width * 0.3)
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    text: root.field.label || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 15
                    font.weight: root.required ? Font.DemiBold : Font.Normal
                    color: root.primaryColor
                }
                Rectangle {
                    visible: root.missing
                    implicitWidth: badgeText.implicitWidth + 12
                    implicitHeight: badgeText.implicitHeight + 4
                    radius: height / 2
                    color: Styling.colorWithOpacity(root.orange, 0.12)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: LocalizationManager.loc("Requerido")
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.bold: true
                        color: root.orange
                    }
                }
                Item {
                    visible: content.width >= 300
                    Layout.fillWidth: true
                }
            }
            Text {
                Layout.fillWidth: true
                visible: (root.field.hint || "") !== ""
                text: root.field.hint || ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.secondaryColor
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        // What the label and the button leave.
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 0
        }

        AbstractButton {
            id: face
            objectName: "importFieldMenu_" + (root.field.id || "")
            // Shrinks with the row (its text then takes two lines) instead of leaving the window.
            Layout.fillWidth: true
            Layout.minimumWidth: 60
            Layout.maximumWidth: implicitWidth
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            implicitWidth: Math.min(180, implicitContentWidth + 20)
            implicitHeight: implicitContentHeight + 12
            focusPolicy: Qt.StrongFocus
            onClicked: menu.open()
            Keys.onReturnPressed: menu.open()
            background: Rectangle {
                radius: 8
                color: root.assigned ? (root.dark ? root.gray5 : root.gray6)
                     : root.required ? Styling.colorWithOpacity(root.orange, 0.12) : Styling.colorWithOpacity(root.gray6, 0.6)
                border.width: face.activeFocus ? 2 : 0.8
                border.color: face.activeFocus ? Styling.surfaceThemeColor
                            : root.missing ? Styling.colorWithOpacity(root.orange, 0.4) : Styling.colorWithOpacity(root.separator, 0.3)
            }
            contentItem: RowLayout {
                spacing: 5
                Text {
                    objectName: "importFieldMenuText_" + (root.field.id || "")
                    Layout.fillWidth: true
                    Layout.maximumWidth: 140
                    horizontalAlignment: Text.AlignRight
                    text: root.field.buttonText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    wrapMode: Text.WordWrap
                    elide: Text.ElideMiddle
                    maximumLineCount: 2
                    color: root.assigned ? root.primaryColor : root.required ? root.orange : root.secondaryColor
                }
                Image {
                    source: Styling.symbolSource("chevron.up.chevron.down",
                        root.assigned ? root.secondaryColor : root.required ? root.orange : Styling.colorWithOpacity(root.secondaryColor, 0.7))
                    sourceSize.width: 10
                    sourceSize.height: 10
                }
            }

            AppMenu {
                id: menu
                objectName: "importFieldMenuPopup_" + (root.field.id || "")
                y: face.height
                AppMenuItem {
                    visible: root.assigned
                    height: visible ? implicitHeight : 0
                    objectName: "importUnassign"
                    text: LocalizationManager.loc("Sin asignar")
                    destructive: true
                    icon.source: Styling.symbolSource("xmark", Styling.destructiveColor)
                    onTriggered: root.unassignRequested()
                }
                AppMenuSeparator {
                    visible: root.assigned
                    height: visible ? implicitHeight : 0
                }
                Instantiator {
                    model: root.columns
                    delegate: AppMenuItem {
                        required property var modelData
                        objectName: "importColumn_" + modelData.index
                        text: modelData.label
                        icon.source: modelData.index === root.field.assignedIndex ? Styling.symbolSource("checkmark", root.primaryColor) : ""
                        onTriggered: root.assignRequested(modelData.index)
                    }
                    onObjectAdded: (index, object) => menu.insertItem(index + 2, object as AppMenuItem)
                    onObjectRemoved: (index, object) => menu.removeItem(object as AppMenuItem)
                }
            }
        }
    }
}
