pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Import

// The column page of one kind: the chips of the file's kinds, the include switch, the
// required and optional fields with their column menus, and the preview. Every change is at
// once the screen's; "Listo" and the back button only leave.
Rectangle {
    id: root
    objectName: "importEntityMappingDetailView"
    property alias mappingModel: page.mappingModel
    property alias activeEntityId: page.activeEntityId
    readonly property ImportEntityDetailModel viewModel: page
    signal doneRequested()

    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color cardColor: Styling.cardColor(dark)
    readonly property color orange: dark ? "#FF9F0A" : Styling.warningColor
    readonly property color chipGrey: dark ? "#2C2C2E" : Styling.groupedBackgroundColor
    readonly property color themeColor: Styling.surfaceThemeColor

    color: dark ? "black" : Styling.groupedBackgroundColor

    ImportEntityDetailModel {
        id: page
    }

    component SectionHeader: Text {
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.leftMargin: 4
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: root.secondaryColor
    }

    component Footer: Text {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: root.secondaryColor
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        z: 1
        GlassNavButton {
            id: backButton
            objectName: "importDetailBack"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            // A narrow bar keeps the title's room: the back button shows its arrow alone.
            text: bar.width < 360 ? "‹" : "‹ " + LocalizationManager.loc("Importar Datos")
            Accessible.name: LocalizationManager.loc("Importar Datos")
            onClicked: root.doneRequested()
        }
        ImportBarTitle {
            objectName: "importDetailTitle"
            anchors.verticalCenter: parent.verticalCenter
            room: doneButton.x - 8 - (backButton.x + backButton.width + 8)
            x: Math.max(backButton.x + backButton.width + 8, Math.min((bar.width - implicitWidth) / 2, doneButton.x - 8 - implicitWidth))
            height: bar.height
            text: page.title
            color: root.primaryColor
        }
        GlassNavButton {
            id: doneButton
            objectName: "importDetailDone"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Listo")
            isProminent: true
            onClicked: root.doneRequested()
        }
    }

    Flickable {
        id: list
        objectName: "importDetailList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        clip: true
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 4
            width: list.width - 32
            spacing: 8

            // The kinds of the file.
            SectionHeader {
                visible: page.showsChips
                Layout.topMargin: 4
                text: LocalizationManager.loc("Revisar y Mapear Campos")
            }
            ListView {
                id: chipList
                objectName: "importChips"
                visible: page.showsChips
                Layout.fillWidth: true
                Layout.leftMargin: -16
                Layout.rightMargin: -16
                implicitHeight: 40
                orientation: ListView.Horizontal
                spacing: 8
                leftMargin: 16
                rightMargin: 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: page.chips
                // The active chip stays in view.
                function showActive() {
                    for (let i = 0; i < count; ++i)
                        if (page.chips[i].active)
                            positionViewAtIndex(i, ListView.Contain)
                }
                onCountChanged: showActive()
                Connections {
                    target: page
                    function onActiveEntityIdChanged() { chipList.showActive() }
                }
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    objectName: "importChip_" + modelData.id
                    readonly property color foreground: modelData.active ? "white" : modelData.selected ? root.primaryColor : root.secondaryColor
                    y: 4
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 8
                    bottomPadding: 8
                    onClicked: page.activeEntityId = chip.modelData.id
                    background: Rectangle {
                        radius: height / 2
                        color: chip.modelData.active ? root.themeColor : root.chipGrey
                    }
                    contentItem: RowLayout {
                        spacing: 6
                        Image {
                            source: Styling.symbolSource(chip.modelData.icon, chip.foreground)
                            sourceSize.width: 12
                            sourceSize.height: 12
                        }
                        Text {
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: chip.modelData.active ? Font.Bold : Font.Medium
                            color: chip.foreground
                        }
                        Image {
                            visible: chip.modelData.mark !== ""
                            source: chip.modelData.mark === "warning"
                                ? Styling.symbolSource("exclamationmark.triangle.fill", chip.modelData.active ? "#FFCC00" : root.orange)
                                : Styling.symbolSource("checkmark.circle.fill", chip.modelData.active ? "white" : root.themeColor)
                            sourceSize.width: 10
                            sourceSize.height: 10
                        }
                    }
                }
            }

            // Whether the kind is imported.
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: statusColumn.implicitHeight + 16
                radius: 12
                color: root.cardColor
                ColumnLayout {
                    id: statusColumn
                    x: 12
                    y: 8
                    width: parent.width - 24
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Image {
                            source: Styling.symbolSource(page.activeIcon, root.themeColor)
                            sourceSize.width: 18
                            sourceSize.height: 18
                        }
                        AppSwitch {
                            objectName: "importIncludeSwitch"
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Incluir en la importación")
                            font.pixelSize: 15
                            font.weight: Font.Medium
                            checked: page.included
                            onToggled: page.included = checked
                        }
                    }
                    Text {
                        objectName: "importNotSelectedNote"
                        visible: !page.included
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("No seleccionado para importar")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: root.secondaryColor
                    }
                }
            }

            // How the file's values are read, where the analysis could not tell.
            Rectangle {
                visible: page.asksDateOrder || page.asksPositiveIsCharge
                Layout.fillWidth: true
                implicitHeight: readingColumn.implicitHeight + 16
                radius: 12
                color: root.cardColor
                ColumnLayout {
                    id: readingColumn
                    x: 12
                    y: 8
                    width: parent.width - 24
                    spacing: 8
                    ColumnLayout {
                        visible: page.asksDateOrder
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Formato de las fechas")
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            color: root.primaryColor
                            wrapMode: Text.WordWrap
                        }
                        AppSegmentedControl {
                            objectName: "importDateOrder"
                            Layout.fillWidth: true
                            options: page.dateOrderOptions
                            current: page.dateOrderIndex
                            onPicked: value => page.dateOrderIndex = value
                        }
                    }
                    RowLayout {
                        visible: page.asksPositiveIsCharge
                        Layout.fillWidth: true
                        spacing: 10
                        AppSwitch {
                            objectName: "importPositiveIsCharge"
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Los montos positivos son cargos")
                            font.pixelSize: 15
                            checked: page.positiveIsCharge
                            onToggled: page.positiveIsCharge = checked
                        }
                    }
                }
            }

            // Required fields.
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 14
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                Text {
                    Layout.fillWidth: true
                    text: LocalizationManager.loc("Campos Obligatorios")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: root.secondaryColor
                }
                Text {
                    objectName: "importMissingCount"
                    visible: text !== ""
                    text: page.missingCountText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.bold: true
                    color: root.orange
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: requiredColumn.implicitHeight
                radius: 12
                color: root.cardColor
                clip: true
                ColumnLayout {
                    id: requiredColumn
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: page.requiredRows
                        delegate: ImportFieldRow {
                            required property var modelData
                            Layout.fillWidth: true
                            field: modelData
                            columns: page.columnChoices
                            onAssignRequested: columnIndex => page.assign(modelData.id, columnIndex)
                            onUnassignRequested: page.unassign(modelData.id)
                        }
                    }
                }
            }
            RowLayout {
                objectName: "importRequiredFooter"
                visible: page.requiredFooter !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 4
                spacing: 6
                Image {
                    Layout.alignment: Qt.AlignTop
                    source: Styling.symbolSource(page.requiredFooter === "complete" ? "checkmark.circle.fill" : "exclamationmark.triangle.fill",
                                                 page.requiredFooter === "complete" ? root.themeColor : root.orange)
                    sourceSize.width: 13
                    sourceSize.height: 13
                }
                Footer {
                    Layout.leftMargin: 0
                    text: page.requiredFooter === "complete" ? LocalizationManager.loc("Todos los campos obligatorios están asignados.")
                        : LocalizationManager.loc("Asigna estos campos para poder importar los datos de esta categoría.")
                    color: page.requiredFooter === "complete" ? root.themeColor : root.orange
                }
            }

            // Optional fields.
            SectionHeader {
                text: LocalizationManager.loc("Campos Opcionales")
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: optionalColumn.implicitHeight
                radius: 12
                color: root.cardColor
                clip: true
                ColumnLayout {
                    id: optionalColumn
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: page.optionalRows
                        delegate: ImportFieldRow {
                            required property var modelData
                            Layout.fillWidth: true
                            field: modelData
                            columns: page.columnChoices
                            onAssignRequested: columnIndex => page.assign(modelData.id, columnIndex)
                            onUnassignRequested: page.unassign(modelData.id)
                        }
                    }
                }
            }
            Footer {
                text: LocalizationManager.loc("Estos campos son opcionales. Si no los asignas, se usarán valores predeterminados o vacíos.")
            }

            // The preview.
            SectionHeader {
                objectName: "importPreviewHeader"
                text: page.previewHeader
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: previewView.implicitHeight + 24
                radius: 12
                color: root.cardColor
                ImportDataPreviewView {
                    id: previewView
                    x: 12
                    y: 12
                    width: parent.width - 24
                    preview: page.preview
                }
            }
        }
    }
}
