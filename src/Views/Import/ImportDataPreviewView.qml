pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Import

// The first rows of a kind's table under the current mapping: one column per assigned field,
// values that fail their field's check in red. The table scrolls sideways as one block.
ColumnLayout {
    id: root
    objectName: "importDataPreview"
    property ImportDataPreviewModel preview: null
    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color separator: dark ? "#38383A" : "#C6C6C8"
    readonly property color headerFill: Styling.fillColor(dark)
    readonly property color stripe: Styling.fillColor(dark)
    readonly property color red: dark ? "#FF453A" : Styling.destructiveColor
    readonly property real rowHeight: 40

    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        Image {
            source: Styling.symbolSource("tablecells", root.secondaryColor)
            sourceSize.width: 16
            sourceSize.height: 16
        }
        Text {
            Layout.fillWidth: true
            text: LocalizationManager.loc("Vista Previa de Datos")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.primaryColor
            elide: Text.ElideRight
        }
        Text {
            objectName: "importPreviewCounter"
            text: root.preview ? root.preview.counterText : ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.secondaryColor
        }
    }

    ColumnLayout {
        objectName: "importPreviewEmpty"
        visible: root.preview === null || !root.preview.hasColumns
        Layout.fillWidth: true
        Layout.topMargin: 24
        Layout.bottomMargin: 24
        spacing: 8
        Image {
            Layout.alignment: Qt.AlignHCenter
            source: Styling.symbolSource("arrow.triangle.2.circlepath", root.secondaryColor)
            sourceSize.width: 26
            sourceSize.height: 26
        }
        Text {
            Layout.fillWidth: true
            text: LocalizationManager.loc("Asigna al menos un campo para ver la vista previa")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
            color: root.secondaryColor
        }
    }

    Rectangle {
        visible: root.preview !== null && root.preview.hasColumns
        Layout.fillWidth: true
        implicitHeight: table.contentHeight + 2
        radius: 8
        color: "transparent"
        border.width: 0.5
        border.color: root.separator
        clip: true

        Flickable {
            id: table
            objectName: "importPreviewTable"
            anchors.fill: parent
            anchors.margins: 1
            contentWidth: root.preview ? root.preview.totalWidth : 0
            contentHeight: tableColumn.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: tableColumn
                Row {
                    Repeater {
                        model: root.preview ? root.preview.columns : []
                        delegate: Rectangle {
                            id: headerCell
                            required property var modelData
                            width: modelData.width
                            height: header.implicitHeight + 16
                            color: root.headerFill
                            Column {
                                id: header
                                x: 8
                                y: 8
                                width: parent.width - 16
                                spacing: 2
                                Text {
                                    width: parent.width
                                    text: headerCell.modelData.label
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    font.weight: Font.DemiBold
                                    color: root.primaryColor
                                    elide: Text.ElideRight
                                }
                                Text {
                                    width: parent.width
                                    text: headerCell.modelData.source
                                    textFormat: Text.PlainText
                                    font.pixelSize: 10
                                    color: root.secondaryColor
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    width: table.contentWidth
                    height: 0.5
                    color: root.separator
                }
                TableView {
                    id: cells
                    objectName: "importPreviewCells"
                    width: table.contentWidth
                    height: rows * root.rowHeight
                    interactive: false
                    model: root.preview
                    columnWidthProvider: column => root.preview ? root.preview.widthOf(column) : 0
                    rowHeightProvider: () => root.rowHeight
                    delegate: Rectangle {
                        id: cell
                        required property string value
                        required property bool empty
                        required property bool invalid
                        required property bool striped
                        implicitHeight: root.rowHeight
                        color: invalid ? Styling.colorWithOpacity(root.red, 0.08)
                             : striped ? Styling.colorWithOpacity(root.stripe, 0.5) : "transparent"
                        Text {
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            anchors.topMargin: 5
                            anchors.bottomMargin: 5
                            verticalAlignment: Text.AlignVCenter
                            text: cell.value
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: cell.empty ? root.secondaryColor : cell.invalid ? root.red : root.primaryColor
                        }
                    }
                }
            }
        }
    }
}
