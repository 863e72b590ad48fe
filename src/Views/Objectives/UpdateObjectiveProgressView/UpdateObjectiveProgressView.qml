import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Objectives

// The contributions sheet of one objective: the header bar and the summary card over two
// pages (add, history) that the user pages between by dragging or with their controls; the
// edit sheet, the delete confirmation and the error alert. Swipe-to-close only on the add
// page. Every rule lives in the view-model; this file lays it out.
Item {
    id: root
    objectName: "updateObjectiveProgressView"
    property UpdateObjectiveProgressViewModel viewModel: null
    // Set by the screen that opens the sheet.
    property string objectiveId
    // The bottom safe-area inset of the window.
    property real bottomInset: 0
    signal closeRequested()

    readonly property bool dark: Styling.darkAppearance
    readonly property color accent: Styling.color(viewModel ? viewModel.colorHex : "#34C759")
    readonly property color tint: dark ? "white" : "black"

    Binding {
        target: root.viewModel
        when: root.viewModel !== null && root.objectiveId !== ""
        property: "objectiveId"
        value: root.objectiveId
    }

    Connections {
        target: root.viewModel
        function onDismissRequested() { root.closeRequested() }
    }

    // A swipe down on the sheet's content asks to close it, as the sheet's own swipe would
    // (the sheet refuses while its history page shows).
    function swipedDown(dy) {
        if (dy >= presenter.closeDistance)
            presenter.requestDismiss()
    }

    Component.onCompleted: {
        presenter.presented = true
        if (viewModel)
            viewModel.appear()
    }

    SheetPresenter {
        id: presenter
        objectName: "contributionsPresenter"
        anchors.fill: parent
        surfaceStyle: "plain"
        dark: root.dark
        interactiveDismissEnabled: root.viewModel === null || root.viewModel.interactiveDismissEnabled
        contentTakesDrags: true
        onCloseRequested: root.closeRequested()
        contentComponent: frameComponent
    }

    // The sheets build their content outside this file's scope; it reaches the root through
    // its context.
    // qmllint disable unqualified
    Component {
        id: frameComponent

        Item {
            id: frame
            objectName: "contributionsFrame"
            clip: true

            ContributionBackground {
                anchors.fill: parent
                accent: root.accent
                dark: root.dark
            }

            DragObserver {
                id: pages
                objectName: "pagesLayer"
                anchors.fill: parent
                minimumDistance: 12
                clip: true
                onDragChanged: root.viewModel.pageDragChanged(translation.x, translation.y)
                // The page the drag began on: a drag that brought the history back is no swipe down.
                property int startPage: 0
                onStarted: startPage = root.viewModel.currentPage
                onEnded: {
                    root.viewModel.pageDragEnded(translation.x, translation.y, predictedEndTranslation.y)
                    if (startPage === 0)
                        root.swipedDown(translation.y)
                }
                onCancelled: root.viewModel.pageDragCancelled()

                readonly property var placement: root.viewModel ? root.viewModel.pagePlacement : ({ addY: 0, historyY: height, addOpacity: 1, historyOpacity: 0 })

                Binding {
                    target: root.viewModel
                    when: root.viewModel !== null
                    property: "pageHeight"
                    value: pages.height
                }

                AddContributionPage {
                    width: pages.width
                    height: pages.height
                    y: pages.placement.addY
                    opacity: pages.placement.addOpacity
                    visible: opacity > 0
                    availableHeight: pages.height
                    bottomInset: root.bottomInset
                    viewModel: root.viewModel
                    accent: root.accent
                    Behavior on y {
                        enabled: !pages.active
                        SpringAnimation { spring: 4.5; damping: 0.42 }
                    }
                }

                ContributionHistoryPage {
                    width: pages.width
                    height: pages.height
                    y: pages.placement.historyY
                    opacity: pages.placement.historyOpacity
                    visible: opacity > 0
                    availableHeight: pages.height
                    bottomInset: root.bottomInset
                    viewModel: root.viewModel
                    accent: root.accent
                    dark: root.dark
                    Behavior on y {
                        enabled: !pages.active
                        SpringAnimation { spring: 4.5; damping: 0.42 }
                    }
                }
            }

            DragObserver {
                objectName: "headerLayer"
                width: parent.width
                height: header.implicitHeight
                minimumDistance: 15
                property int startPage: 0
                onStarted: startPage = root.viewModel.currentPage
                onEnded: {
                    root.viewModel.headerDragEnded(translation.x, translation.y)
                    if (startPage === 0)
                        root.swipedDown(translation.y)
                }

                Column {
                    id: header
                    width: parent.width
                    topPadding: 12
                    ContributionSheetHeader {
                        x: 16
                        width: parent.width - 32
                        viewModel: root.viewModel
                        title: root.viewModel ? root.viewModel.title : ""
                        accent: root.accent
                        onCloseClicked: root.viewModel.dismiss()
                    }
                    Item { width: 1; height: 6 }
                    ContributionSummaryCard {
                        x: 16
                        width: parent.width - 32
                        height: implicitHeight
                        viewModel: root.viewModel
                        accent: root.accent
                    }
                    Item { width: 1; height: 6 }
                }
            }
        }
    }

    // qmllint enable unqualified

    SheetPresenter {
        objectName: "editContributionPresenter"
        anchors.fill: parent
        presentedFrom: presenter
        z: 2
        presented: root.viewModel !== null && root.viewModel.showingEditSheet
        cornerRadius: 28
        dark: root.dark
        onCloseRequested: root.viewModel.closeEditSheet()
        // qmllint disable unqualified
        contentComponent: Component {
            EditContributionSheet {
                viewModel: root.viewModel
                accent: root.accent
                dark: root.dark
            }
        }
        // qmllint enable unqualified
    }

    AppAlert {
        objectName: "deleteContributionAlert"
        z: 3
        shown: root.viewModel !== null && root.viewModel.showingDeleteAlert
        title: LocalizationManager.loc("Eliminar Aportación")
        message: root.viewModel ? root.viewModel.deleteAlertMessage : ""
        onClosed: root.viewModel.cancelDelete()
        buttons: [
            { "name": "confirmDeleteContribution", "text": LocalizationManager.loc("Eliminar"), "destructive": true,
              "action": () => root.viewModel.confirmDelete() },
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelDelete() }
        ]
    }

    AppAlert {
        objectName: "contributionError"
        z: 3
        shown: root.viewModel !== null && root.viewModel.errorMessage !== ""
        message: root.viewModel ? root.viewModel.errorMessage : ""
        onClosed: root.viewModel.clearError()
        buttons: [{ "text": LocalizationManager.loc("Aceptar"), "action": () => {} }]
    }
}
