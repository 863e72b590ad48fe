pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Budgets

// The budgets screen. Portrait: the dark header with the period's figures, and the budget
// list on a white section that an upward drag or the search raises over it, with a compact
// sticky header in front. Landscape (wider than tall): the header column and the list panel
// side by side. The sheets and the delete alert follow the view-model's presentation state.
Item {
    id: root
    objectName: "budgetsView"
    property BudgetsViewModel viewModel: null
    // Pushed by a caller that pops it on this signal.
    signal backRequested()

    readonly property BudgetsLayoutController layout: viewModel ? viewModel.layout : null
    readonly property BudgetsPresentationController presentation: viewModel ? viewModel.presentation : null
    readonly property bool horizontal: layout !== null && layout.isHorizontal
    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.surfaceColor(viewModel ? viewModel.appThemeColor : "")
    readonly property var spring: Styling.spring(0.4, 0.8)
    readonly property StackView stack: StackView.view as StackView
    readonly property bool canGoBack: viewModel !== null && viewModel.isSubpage && stack !== null && BackNavigation.canGoBack(stack.depth)

    function measure() {
        if (layout)
            layout.updateGeometry(width, height)
    }
    onWidthChanged: measure()
    onHeightChanged: measure()
    // A pushed screen appears when its stack activates it; a stand-alone one once created.
    function appearIfStandalone() {
        if (viewModel && !stack)
            viewModel.appear()
    }
    Component.onCompleted: measure()
    Timer {
        interval: 0
        running: true
        onTriggered: root.appearIfStandalone()
    }
    StackView.onActivated: if (viewModel) viewModel.appear()

    // The dark backdrop: black under a faint theme tint at the top.
    Rectangle {
        anchors.fill: parent
        color: "black"
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Styling.colorWithOpacity(root.themeColor, 0.22) }
                GradientStop { position: 0.5; color: Styling.colorWithOpacity(root.themeColor, 0.06) }
                GradientStop { position: 1; color: "black" }
            }
        }
    }

    component CircleButton: Item {
        id: circle
        property string icon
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
            icon: circle.icon
            symbolSize: 14
            color: "white"
        }
        TapHandler {
            onTapped: circle.clicked()
        }
    }

    // --- Portrait ---
    Item {
        id: portrait
        objectName: "budgetsPortrait"
        anchors.fill: parent
        visible: !root.horizontal

        Item {
            id: navBar
            width: parent.width
            height: 52
            CircleButton {
                objectName: "budgetsBack"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                icon: "chevron.left"
                visible: root.viewModel !== null && root.viewModel.isSubpage
                onClicked: root.backRequested()
            }
            Text {
                anchors.centerIn: parent
                text: LocalizationManager.loc("Presupuestos")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                color: "white"
            }
            CircleButton {
                objectName: "budgetsAdd"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                icon: "plus"
                onClicked: root.presentation.showingAddBudget = true
            }
        }

        BudgetsDarkHeader {
            id: darkHeader
            y: navBar.height
            width: parent.width
            viewModel: root.viewModel
            onHeightChanged: if (root.layout && height > 0) root.layout.setDarkHeaderHeight(height)
            Component.onCompleted: if (root.layout && height > 0) root.layout.setDarkHeaderHeight(height)
        }

        // The white section with the budget list.
        Item {
            id: whiteSection
            objectName: "whiteSection"
            y: navBar.height + (root.layout ? root.layout.whiteSectionTop : 260)
            width: parent.width
            height: root.height - navBar.height - 10
            Behavior on y { SpringAnimation { spring: root.spring.spring; damping: root.spring.damping } }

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
                objectName: "budgetsListFlick"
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
                        height: 25
                        Rectangle {
                            y: 12
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 40
                            height: 5
                            radius: 2.5
                            color: Qt.rgba(0.56, 0.56, 0.58, 0.3)
                        }
                    }
                    BudgetsList {
                        width: parent.width
                        topPadding: root.layout ? root.layout.listTopPadding : 0
                        Behavior on topPadding { SpringAnimation { spring: root.spring.spring; damping: root.spring.damping } }
                        viewModel: root.viewModel
                        showsSearchRow: root.layout !== null && root.layout.listShowsSearchRow
                        searchOwnsFocus: !root.horizontal
                    }
                }
            }
            ListScrollTracker {
                flickable: listFlick
                onScrolled: (offset, isTracking) => { if (root.layout) root.layout.handleWhiteSectionScroll(offset) }
            }
        }

        BudgetsStickyHeader {
            objectName: "budgetsSticky"
            y: navBar.height + 35 + (root.layout && root.layout.isHeaderSticky ? 0 : 40)
            width: parent.width
            z: 2
            visible: opacity > 0
            opacity: root.layout && root.layout.isHeaderSticky ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }
            Behavior on y { SpringAnimation { spring: root.spring.spring; damping: root.spring.damping } }
            viewModel: root.viewModel
        }
    }

    Connections {
        target: root.layout
        // Lowered: back to the grab handle.
        function onCollapsed() { listFlick.contentY = listFlick.originY }
    }

    // --- Landscape ---
    Row {
        id: landscape
        objectName: "budgetsLandscape"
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
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    CircleButton {
                        objectName: "landscapeBack"
                        icon: "chevron.left"
                        visible: root.viewModel !== null && root.viewModel.isSubpage
                        onClicked: root.backRequested()
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: LocalizationManager.loc("Presupuestos")
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        font.bold: true
                        color: "white"
                    }
                }
                CircleButton {
                    objectName: "landscapeAdd"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "plus"
                    onClicked: root.presentation.showingAddBudget = true
                }
            }
            Flickable {
                width: leftColumn.width - leftColumn.leftPadding - leftColumn.rightPadding
                height: leftColumn.height - leftColumn.topPadding - leftColumn.bottomPadding - 52
                contentHeight: landscapeHeader.height + 24
                boundsBehavior: Flickable.DragAndOvershootBounds
                clip: true
                BudgetsDarkHeader {
                    id: landscapeHeader
                    width: parent.width
                    viewModel: root.viewModel
                }
            }
        }

        Item {
            objectName: "budgetsPanel"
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
                BudgetsList {
                    id: panelList
                    width: parent.width
                    spacing: 16
                    searchTopPadding: 4
                    searchBottomPadding: 0
                    viewModel: root.viewModel
                    showsSearchRow: true
                    searchOwnsFocus: root.horizontal
                }
            }
        }
    }

    // --- Sheets and alerts ---
    PeriodPickerSheet {
        anchors.fill: parent
        model: root.viewModel ? root.viewModel.period : null
        detent: root.layout ? root.layout.pickerDetent(Styling.standardSheetCornerRadius(root.width, root.height)) : -1
    }

    // The budget editor, new or on a budget, as a sheet over the screen.
    Popup {
        objectName: "budgetEditorSheet"
        modal: true
        visible: root.viewModel !== null && root.viewModel.editor !== null
        x: 0
        y: 40
        width: root.width
        height: root.height - 40
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onClosed: if (root.presentation) root.presentation.closeEditor()
        background: BottomSheetBackground {
            radius: Styling.standardSheetCornerRadius(root.width, root.height)
            themeColor: root.themeColor
        }
        AddBudgetView {
            anchors.fill: parent
            viewModel: root.viewModel ? root.viewModel.editor : null
        }
    }

    // The budget detail for the screen's period; its edit button hands over to the editor.
    Popup {
        objectName: "budgetDetailPopup"
        modal: true
        visible: root.viewModel !== null && root.viewModel.detail !== null
        x: 0
        y: 40
        width: root.width
        height: root.height - 40
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: if (root.presentation) root.presentation.closeDetail()
        background: BottomSheetBackground {
            radius: Styling.standardSheetCornerRadius(root.width, root.height)
            themeColor: root.themeColor
        }
        BudgetDetailSheet {
            anchors.fill: parent
            viewModel: root.viewModel ? root.viewModel.detail : null
        }
    }

    AppAlert {
        objectName: "budgetDeleteAlert"
        shown: root.presentation !== null && root.presentation.deleteAlertVisible
        title: LocalizationManager.loc("Eliminar Presupuesto")
        message: LocalizationManager.loc("¿Estás seguro de que deseas eliminar este presupuesto? Esta acción no se puede deshacer.")
        defaultButton: 1
        onClosed: if (root.presentation) root.presentation.cancelDelete()
        buttons: [
            { "name": "budgetDeleteCancel", "text": LocalizationManager.loc("Cancelar"), "action": () => root.presentation.cancelDelete() },
            { "name": "budgetDeleteConfirm", "text": LocalizationManager.loc("Eliminar"), "destructive": true,
              "action": () => root.presentation.confirmDelete() }
        ]
    }

    AppAlert {
        objectName: "budgetsError"
        shown: root.presentation !== null && root.presentation.errorMessage !== ""
        message: root.presentation ? root.presentation.errorMessage : ""
        onClosed: if (root.presentation) root.presentation.clearError()
        buttons: [{ "text": LocalizationManager.loc("Aceptar"), "action": () => {} }]
    }

    // A drag from the leading edge, or the back key, goes back on a pushed screen.
    MouseArea {
        objectName: "swipeBackEdge"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: BackNavigation.edgeWidth
        z: 100
        enabled: root.canGoBack
        property real startX: 0
        property real startTime: 0
        onPressed: mouse => { startX = mouse.x; startTime = Date.now() }
        onReleased: mouse => {
            const dx = mapToItem(root, mouse.x, 0).x - mapToItem(root, startX, 0).x
            const seconds = Math.max(0.001, (Date.now() - startTime) / 1000)
            if (BackNavigation.dragPops(root.stack ? root.stack.depth : 0, dx, root.width, dx / seconds))
                root.backRequested()
        }
    }
    Shortcut {
        sequences: BackNavigation.backKeys
        enabled: root.canGoBack
        onActivated: root.backRequested()
    }
}
