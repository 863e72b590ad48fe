import QtQuick
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.Recurring
import Cofrelo.TransactionDetail

// The recurring commitments screen, tab 1's root. Portrait: a navigation bar with the title
// and the add button, the dark header, and the scope's list on a white section that a drag
// or the search expands over the header, with the sticky header in front while expanded.
// Landscape (strictly wider than tall): the title, add button and dark header in the left
// half, the list on a panel in the right one. Sheets and confirmations follow the
// view-model's presentation state.
Item {
    id: root
    objectName: "recurringTransactionsView"
    property RecurringTransactionsViewModel viewModel: null

    readonly property RecurringLayoutController layout: viewModel ? viewModel.layout : null
    readonly property RecurringPresentationController presentation: viewModel ? viewModel.presentation : null
    readonly property bool horizontal: layout !== null && layout.isHorizontal
    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(viewModel ? viewModel.appThemeColor : "")
    readonly property var spring: Styling.spring(0.4, 0.8)
    readonly property bool compact: layout !== null && layout.isShortPage && !horizontal

    function measure() {
        if (layout)
            layout.updateGeometry(width, height)
    }
    onWidthChanged: measure()
    onHeightChanged: measure()
    Component.onCompleted: {
        measure()
        if (viewModel && visible)
            viewModel.appear()
    }
    onVisibleChanged: {
        if (!viewModel)
            return
        if (visible)
            viewModel.appear()
        else
            viewModel.disappear()
    }

    // The dark background: black under the theme colour's tint at the top.
    Rectangle {
        objectName: "darkThemeBackground"
        anchors.fill: parent
        color: "black"
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Styling.colorWithOpacity(root.themeColor, 0.24) }
                GradientStop { position: 0.5; color: Styling.colorWithOpacity(root.themeColor, 0.06) }
                GradientStop { position: 1; color: "black" }
            }
        }
    }

    component AddButton: Item {
        id: addButton
        signal clicked()
        width: 44
        height: 44
        GlassSurface {
            anchors.centerIn: parent
            width: 32
            height: 32
            glassType: "clear"
            shape: "circle"
        }
        AppIconView {
            anchors.centerIn: parent
            icon: "plus"
            symbolSize: 14
            color: "white"
        }
        TapHandler {
            onTapped: addButton.clicked()
        }
    }

    // --- Portrait ---
    Item {
        id: portrait
        objectName: "recurringPortrait"
        anchors.fill: parent
        visible: !root.horizontal

        Item {
            id: navBar
            width: parent.width
            // A short page gives the list's first row more room.
            height: root.compact ? 44 : 52
            Text {
                anchors.centerIn: parent
                text: LocalizationManager.loc("Movimientos Recurrentes")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                color: "white"
            }
            AddButton {
                objectName: "recurringAdd"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.presentation.showingAddTransaction = true
            }
        }

        // The dark header block goes here; it writes its height plus 6 into darkSectionHeight.
        Item {
            id: darkHeaderSlot
            objectName: "darkHeaderSlot"
            y: navBar.height
            width: parent.width
            height: root.layout ? root.layout.darkSectionHeight - 6 : 194
            RecurringDarkHeader {
                id: portraitHeader
                width: parent.width
                viewModel: root.viewModel
                measures: !root.horizontal
                compact: root.compact
                onHeadlineBottomChanged: portrait.reportRestingRoom()
            }
        }

        // The resting section rises as far as the list's first row needs to end on screen
        // (measured while the list shows its resting top).
        readonly property real firstRowReach: portraitList.firstRowBottom > 0
            ? navBar.height + portraitList.y + portraitList.firstRowBottom : 0
        onFirstRowReachChanged: reportRestingRoom()
        function reportRestingRoom() {
            if (root.layout && !root.horizontal && root.layout.listShowsSearchRow)
                root.layout.reportRestingRoom(firstRowReach, portraitHeader.headlineBottom)
        }

        // The white section with the scope's list.
        Item {
            id: whiteSection
            objectName: "whiteSection"
            y: navBar.height + (root.layout ? root.layout.whiteSectionOffset : 200)
            width: parent.width
            height: root.height - navBar.height
            // Springs run only while the portrait is on screen, and end within a quarter pixel:
            // a hidden one with no room never came to rest and ticked every frame.
            Behavior on y { enabled: portrait.visible && root.visible; SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.25 } }

            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 100
                color: root.dark ? Styling.sheetDarkBackground(root.themeColor) : "white"
            }
            // Rounded top corners only: the bottom ones lie below the screen.
            Item {
                anchors.fill: parent
                clip: true
                BottomSheetBackground {
                    width: parent.width
                    height: parent.height + 32
                    radius: 32
                    themeColor: root.themeColor
                }
            }
            SheetRim {
                anchors.fill: parent
                themeColor: root.themeColor
                radius: 32
                edge: "top"
            }

            DragHandler {
                target: null
                xAxis.enabled: false
                onTranslationChanged: if (active && root.layout) root.layout.dragChanged()
                onActiveChanged: if (!active && root.layout) root.layout.dragEnded(translation.y)
            }

            WhiteSectionList {
                id: listFlick
                objectName: "recurringListFlick"
                layout: root.layout
                overhang: whiteSection.y + whiteSection.height - root.height
                contentHeight: listContent.height
                Column {
                    id: listContent
                    width: listFlick.width
                    bottomPadding: 120
                    Item {
                        objectName: "topOfWhiteSection"
                        width: parent.width
                        height: root.compact ? 14 : 19
                        Rectangle {
                            y: root.compact ? 6 : 8
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 44
                            height: 5
                            radius: 2.5
                            color: Qt.rgba(0.5, 0.5, 0.5, 0.35)
                        }
                    }
                    RecurringContentList {
                        id: portraitList
                        width: parent.width
                        compact: root.compact
                        topPadding: root.layout ? root.layout.listTopPadding : 0
                        Behavior on topPadding { enabled: portrait.visible && root.visible; SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.25 } }
                        viewModel: root.viewModel
                        dark: root.dark
                    }
                }
            }
            ListScrollTracker {
                flickable: listFlick
                onScrolled: (offset, isTracking) => { if (root.layout) root.layout.handleWhiteSectionScroll(offset) }
            }
        }

        // The sticky header goes here while the white section is expanded.
        Item {
            id: stickyHeaderSlot
            objectName: "stickyHeaderSlot"
            y: navBar.height + (root.layout && root.layout.isHeaderSticky ? 0 : 40)
            width: parent.width
            height: 180
            z: 2
            visible: opacity > 0
            opacity: root.layout && root.layout.isHeaderSticky ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }
            Behavior on y { enabled: portrait.visible && root.visible; SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.25 } }
            // The rows pass under the compact header unseen: the section's own background,
            // cut to the header's band and lined up with the section, lies between them.
            Item {
                objectName: "stickyHeaderBacking"
                width: parent.width
                height: stickyHeader.implicitHeight + 6
                clip: true
                BottomSheetBackground {
                    y: whiteSection.y - stickyHeaderSlot.y
                    width: parent.width
                    height: whiteSection.height + 32
                    radius: 32
                    themeColor: root.themeColor
                }
                // A click there is the header's, never a hidden row's; the wheel still scrolls.
                MouseArea {
                    anchors.fill: parent
                    onWheel: wheel => wheel.accepted = false
                }
            }
            RecurringStickyHeader {
                id: stickyHeader
                width: parent.width
                viewModel: root.viewModel
                scrollingDown: root.layout !== null && root.layout.isScrollingDown
                searchFocused: root.layout !== null && root.layout.isSearchFocused
                onSearchFocusEdited: focused => {
                    if (root.layout)
                        root.layout.isSearchFocused = focused
                }
            }
        }

        // Behind the new-item editor the screen turns black.
        Rectangle {
            objectName: "addBackdrop"
            anchors.fill: parent
            z: 3
            color: "black"
            visible: opacity > 0
            opacity: root.presentation !== null && root.presentation.showingAddTransaction ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }
        }
    }

    Connections {
        target: root.layout
        // Collapsed: back to the grab handle, without animation.
        function onCollapsed() { listFlick.contentY = listFlick.originY }
    }

    // --- Landscape ---
    Row {
        id: landscape
        objectName: "recurringLandscape"
        anchors.fill: parent
        visible: root.horizontal
        readonly property var insets: Styling.contentInsets(root.width, root.height, 0, 0)

        Column {
            id: leftColumn
            width: root.layout ? root.layout.landscapeLeftWidth(root.width) : root.width / 2
            height: parent.height
            leftPadding: landscape.insets.leading
            rightPadding: 16
            topPadding: landscape.insets.top
            bottomPadding: landscape.insets.bottom
            Item {
                width: leftColumn.width - leftColumn.leftPadding - leftColumn.rightPadding
                height: 52
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizationManager.loc("Movimientos Recurrentes")
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.bold: true
                    color: "white"
                }
                AddButton {
                    objectName: "landscapeAdd"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: root.presentation.showingAddTransaction = true
                }
            }
            Flickable {
                width: leftColumn.width - leftColumn.leftPadding - leftColumn.rightPadding
                height: leftColumn.height - leftColumn.topPadding - leftColumn.bottomPadding - 52
                contentHeight: landscapeHeaderSlot.height + 24
                boundsBehavior: Flickable.DragAndOvershootBounds
                clip: true
                // The dark header block goes here in landscape.
                Item {
                    id: landscapeHeaderSlot
                    objectName: "landscapeDarkHeaderSlot"
                    width: parent.width
                    height: root.layout ? root.layout.darkSectionHeight - 6 : 194
                    RecurringDarkHeader {
                        width: parent.width
                        viewModel: root.viewModel
                        measures: root.horizontal
                    }
                }
            }
        }

        Item {
            objectName: "recurringPanel"
            width: parent.width - leftColumn.width
            height: parent.height
            clip: true
            // Rounded on the leading side only: the trailing corners lie past the edge.
            BottomSheetBackground {
                width: parent.width + 28
                height: parent.height
                radius: 28
                themeColor: root.themeColor
            }
            SheetRim {
                anchors.fill: parent
                themeColor: root.themeColor
                radius: 28
                edge: "leading"
            }
            Flickable {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: landscape.insets.trailing
                anchors.topMargin: landscape.insets.top
                anchors.bottomMargin: landscape.insets.bottom
                contentHeight: panelList.height
                boundsBehavior: Flickable.DragAndOvershootBounds
                clip: true
                // Built only while in landscape: the portrait list is the one shown otherwise. Its
                // content reaches this file's ids through its context.
                // qmllint disable unqualified
                Loader {
                    id: panelList
                    width: parent.width
                    active: root.horizontal
                    sourceComponent: RecurringContentList {
                        width: panelList.width
                        viewModel: root.viewModel
                        dark: root.dark
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    // --- Sheets ---
    // The sheet contents are handed to the presenters' loaders; they reach this file's ids
    // through its context.
    // qmllint disable unqualified
    SheetPresenter {
        id: newItemSheet
        objectName: "newItemSheet"
        anchors.fill: parent
        presented: root.presentation !== null && root.presentation.newItemEditor !== null
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        onCloseRequested: root.presentation.closeNewItemEditor()
        contentComponent: Component {
            AddTransactionView {
                objectName: root.presentation.newItemIdentity
                viewModel: root.presentation.newItemEditor
                width: newItemSheet.width
                height: newItemSheet.sheetHeight - 14
                background: null
            }
        }
    }

    SheetPresenter {
        id: detailSheet
        objectName: "detailSheet"
        anchors.fill: parent
        presented: root.presentation !== null && root.presentation.detail !== null
        surfaceStyle: "plain"
        onCloseRequested: root.presentation.closeDetail()
        contentComponent: Component {
            TransactionDetailView {
                viewModel: root.presentation.detail as TransactionDetailViewModel
                width: detailSheet.width
                height: detailSheet.sheetHeight - 14
            }
        }
    }

    SheetPresenter {
        id: variableEditorSheet
        objectName: "variableEditorSheet"
        anchors.fill: parent
        presented: root.presentation !== null && root.presentation.variableEditor !== null
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        onCloseRequested: root.presentation.closeVariableEditor()
        contentComponent: Component {
            AddTransactionView {
                viewModel: root.presentation.variableEditor
                width: variableEditorSheet.width
                height: variableEditorSheet.sheetHeight - 14
                background: null
            }
        }
    }

    // Esc or a tap beside an editor holding typed changes asks before dropping them; keeping
    // them (or Esc on the question) leaves the editor as it was.
    readonly property bool editorHasDraft: root.presentation !== null && root.presentation.editorHasUnsavedChanges
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: {
            if (root.presentation.newItemEditor !== null)
                root.presentation.closeNewItemEditor()
            else
                root.presentation.closeVariableEditor()
        }
    }

    SheetPresenter {
        id: advanceSheet
        objectName: "advanceSheet"
        anchors.fill: parent
        presented: root.presentation !== null && root.presentation.advancePayment !== null
        onCloseRequested: root.presentation.closeAdvancePayment()
        contentComponent: Component {
            AdvancePaymentView {
                viewModel: root.presentation.advancePayment as AdvancePaymentViewModel
                width: advanceSheet.width
                height: advanceSheet.sheetHeight - 14
            }
        }
    }
    // qmllint enable unqualified

    // The variable expense editor's place (showingAddVariable) goes here.
    Item {
        id: addVariableSlot
        objectName: "addVariableSlot"
        anchors.fill: parent
    }

    // --- Confirmations ---
    DetailAlert {
        objectName: "transactionDeleteAlert"
        title: root.presentation ? root.presentation.transactionAlertTitle : ""
        message: root.presentation ? root.presentation.transactionAlertMessage : ""
        shown: root.presentation !== null && root.presentation.showingTransactionDeleteAlert
        buttons: [
            { text: root.presentation ? root.presentation.transactionAlertButton : "", destructive: true,
              action: () => root.presentation.confirmTransactionAlert() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.presentation.dismissConfirmations() },
        ]
        onDismissed: root.presentation.dismissConfirmations()
    }

    DetailAlert {
        objectName: "seriesDeleteConfirmation"
        title: LocalizationManager.loc("¿Eliminar este movimiento?")
        message: root.presentation ? root.presentation.seriesDeleteMessage : ""
        shown: root.presentation !== null && root.presentation.showingSeriesDeleteConfirmation
        buttons: [
            { text: LocalizationManager.loc("Eliminar Movimiento"), destructive: true, action: () => root.presentation.confirmSeriesDelete() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.presentation.dismissConfirmations() },
        ]
        onDismissed: root.presentation.dismissConfirmations()
    }

    DetailAlert {
        objectName: "installmentOptions"
        title: LocalizationManager.loc("Eliminar Cuota a Plazos")
        message: LocalizationManager.loc("Esta transacción es un pago a plazos. ¿Qué deseas hacer?")
        shown: root.presentation !== null && root.presentation.showingInstallmentOptions
        buttons: [
            { text: LocalizationManager.loc("Eliminar todos los registros"), destructive: true,
              action: () => root.presentation.deleteAllInstallments() },
            { text: LocalizationManager.loc("Eliminar únicamente movimientos futuros"), destructive: true,
              action: () => root.presentation.keepElapsedInstallments() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.presentation.dismissConfirmations() },
        ]
        onDismissed: root.presentation.dismissConfirmations()
    }

    DetailAlert {
        objectName: "variableDeleteAlert"
        title: LocalizationManager.loc("Eliminar Gasto Variable")
        message: root.presentation ? root.presentation.variableAlertMessage : ""
        shown: root.presentation !== null && root.presentation.showingVariableDeleteAlert
        buttons: [
            { text: LocalizationManager.loc("Eliminar"), destructive: true, action: () => root.presentation.confirmVariableDelete() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.presentation.dismissConfirmations() },
        ]
        onDismissed: root.presentation.dismissConfirmations()
    }

    DetailAlert {
        objectName: "recurringError"
        title: root.presentation ? root.presentation.errorMessage : ""
        shown: root.presentation !== null && root.presentation.errorMessage !== ""
        buttons: [
            { text: LocalizationManager.loc("Aceptar"), destructive: false, action: () => root.presentation.clearError() },
        ]
        onDismissed: root.presentation.clearError()
    }
}
