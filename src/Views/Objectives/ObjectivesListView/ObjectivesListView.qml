pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Objectives

// The objectives screen, plain: the title with the add button (and a back button when it is
// pushed), one card per objective newest first or the empty state, the objective editor as
// a sheet, the contributions sheet, and the delete alert.
Item {
    id: root
    objectName: "objectivesListView"
    property ObjectivesListViewModel viewModel: null
    // The contributions sheet of one objective; it receives `objectiveId`.
    property Component contributionsComponent: Component {
        UpdateObjectiveProgressView {
            viewModel: root.viewModel.contributions
            onCloseRequested: root.viewModel.closeContributions()
        }
    }
    // Pushed by a caller that shows a back button for it.
    signal backRequested()

    readonly property bool dark: Styling.darkAppearance
    readonly property color tint: dark ? "white" : "black"
    readonly property color textColor: dark ? "#FFFFFF" : Styling.primaryTextColor
    readonly property color themeColor: Styling.surfaceColor(viewModel ? viewModel.appThemeColor : Styling.themeColorHex)

    // Shown while its tab (or the page that pushed it) is on screen.
    Binding {
        target: root.viewModel
        when: root.viewModel !== null
        property: "isShown"
        value: root.visible
    }

    ThemeBackground {
        anchors.fill: parent
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56

        Text {
            objectName: "objectivesBack"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: root.viewModel !== null && root.viewModel.isSubpage
            text: "‹"
            font.pixelSize: 28
            font.bold: true
            color: root.tint
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: root.backRequested()
            }
        }

        Item {
            objectName: "addObjectiveButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            AppIconView {
                anchors.centerIn: parent
                icon: "plus"
                defaultIcon: "plus"
                symbolSize: 20
                color: root.tint
            }
            TapHandler {
                onTapped: root.viewModel.addObjective()
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "objectivesScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: column
            x: 16
            width: scroller.width - 32
            spacing: 20

            Text {
                text: LocalizationManager.loc("Objetivos")
                textFormat: Text.PlainText
                font.pixelSize: 32
                font.weight: Font.Bold
                color: root.textColor
            }

            Column {
                objectName: "objectivesEmptyState"
                visible: root.viewModel !== null && root.viewModel.isEmpty
                width: parent.width
                topPadding: 60
                spacing: 16
                AppIconView {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "target"
                    defaultIcon: "target"
                    symbolSize: 48
                    color: Styling.colorWithOpacity(root.textColor, 0.6)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: LocalizationManager.loc("No hay objetivos")
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: root.textColor
                }
                Text {
                    width: parent.width - 32
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: LocalizationManager.loc("Añade un objetivo financiero como un viaje, un fondo de emergencia o ese nuevo teléfono que deseas.")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: Styling.colorWithOpacity(root.textColor, 0.6)
                }
            }

            Repeater {
                objectName: "objectiveCards"
                model: root.viewModel ? root.viewModel.objectives : null
                delegate: ObjectiveCard {
                    width: column.width
                    themeColor: root.themeColor
                    tint: root.tint
                    onTapped: id => root.viewModel.selectObjective(id)
                    onEditRequested: id => root.viewModel.editObjective(id)
                    onDeleteRequested: id => root.viewModel.requestDelete(id)
                }
            }
        }
    }

    // The editor, create or edit, as a sheet over the screen.
    BoundLoader {
        id: editorSheet
        objectName: "objectiveEditorSheet"
        anchors.fill: parent
        fillsHeight: true
        z: 10
        active: root.viewModel !== null && root.viewModel.editor !== null
        // Esc closes it as its close button does; a popup open over it takes Esc first.
        focus: active
        onLoaded: editorSheet.forceActiveFocus()
        Keys.onEscapePressed: event => {
            event.accepted = true
            root.viewModel.editor.dismiss()
        }
        sourceComponent: AddObjectiveView {
            viewModel: root.viewModel.editor
            presentingDark: root.dark
        }
    }

    BoundLoader {
        id: contributionsSheet
        objectName: "contributionsSheet"
        anchors.fill: parent
        fillsHeight: true
        z: 10
        active: root.viewModel !== null && root.viewModel.hasSelectedObjective && root.contributionsComponent !== null
        sourceComponent: root.contributionsComponent
        onLoaded: {
            const sheet = contributionsSheet.item as UpdateObjectiveProgressView
            if (sheet)
                sheet.objectiveId = root.viewModel.selectedObjectiveId
        }
    }

    AppAlert {
        objectName: "deleteObjectiveAlert"
        shown: root.viewModel !== null && root.viewModel.showingDeleteAlert
        title: LocalizationManager.loc("Eliminar Objetivo")
        message: root.viewModel ? root.viewModel.deleteAlertMessage : ""
        onClosed: root.viewModel.cancelDelete()
        buttons: [
            { "name": "confirmDeleteObjective", "text": LocalizationManager.loc("Eliminar"), "destructive": true,
              "action": () => root.viewModel.confirmDelete() },
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelDelete() }
        ]
    }

    AppAlert {
        objectName: "objectivesError"
        shown: root.viewModel !== null && root.viewModel.errorMessage !== ""
        message: root.viewModel ? root.viewModel.errorMessage : ""
        onClosed: root.viewModel.clearError()
        buttons: [{ "text": LocalizationManager.loc("Aceptar"), "action": () => {} }]
    }
}
