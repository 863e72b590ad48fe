pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home
import Cofrelo.Movements
import Cofrelo.Budgets
import Cofrelo.CategoryExpenses

// The home screen's root: the header with the basis switch, the period and the headline
// figure, the places where the movements list and the screen's sheets go, and the two
// coach-mark overlays with the one-time notifications explanation above everything.
// Every value comes from the view-model.
Item {
    id: root
    objectName: "financeDashboardView"

    required property FinanceDashboardViewModel viewModel
    // Whether the dashboard's tab is the selected one (the tab view passes it).
    property bool isTabActive: true
    // While set (the app's launch, until the home screen's first frame with its figures is
    // drawn), the parts that are not on screen wait: the sheets, the month picker and the
    // movements list below the fold.
    property bool holdOffscreenParts: false
    // Filled in by the screen's other parts as they are built.
    property Component movementsListComponent: Component {
        MovementsListView {
            id: list
            compactHeader: mainStack.layout.isShortPage
            MovementListController {
                id: movementList
                screen: root.viewModel
            }
            screen: root.viewModel
            listModel: movementList.listModel as MovementListModel
            actions: movementList.actions as MovementListActions
            rowActions: movementList
            showingBreakdown: movementList.showingBreakdown
            // Over the whole window, above the navigation bar and its controls.
            breakdownSheet: Component {
                SheetPresenter {
                    id: breakdownPresenter
                    objectName: "breakdownSheetPresenter"
                    presented: true
                    coversWindow: true
                    surfaceStyle: "plain"
                    onCloseRequested: (movementList.breakdown as TDCPaymentBreakdownViewModel).closeRequested()
                    contentComponent: Component {
                        TDCPaymentBreakdownView {
                            viewModel: movementList.breakdown as TDCPaymentBreakdownViewModel
                            width: breakdownPresenter.areaWidth
                            height: breakdownPresenter.sheetHeight - 14
                        }
                    }
                }
            }
            isWhiteSectionExpanded: root.viewModel ? root.viewModel.frame.isWhiteSectionExpanded : false
            forceShowFilters: root.viewModel ? root.viewModel.frame.isHorizontal : false
            selectedFilter: root.viewModel ? root.viewModel.search.selectedFilter : ""
            basis: root.viewModel ? root.viewModel.basis : "Caja"
            searchText: root.viewModel ? root.viewModel.search.searchText : ""
            isSearchActive: root.viewModel ? root.viewModel.search.isSearchActive : false
            // The list's own search field follows the focus only while its header shows (landscape,
            // or the section not expanded); the bar's search capsule holds it otherwise.
            readonly property bool ownsSearchField: root.viewModel !== null
                && (root.viewModel.frame.isHorizontal || !root.viewModel.frame.isWhiteSectionExpanded)
            isSearchFocused: list.ownsSearchField && root.viewModel.search.isSearchFocused
            onFilterChosen: value => root.viewModel.search.selectedFilter = value
            onExpandRequested: root.viewModel.frame.isWhiteSectionExpanded = true
            onSearchStarted: {
                root.viewModel.search.isSearchActive = true
                root.viewModel.search.isSearchFocused = true
            }
            onSearchTextEdited: text => root.viewModel.search.searchText = text
            onSearchCleared: root.viewModel.search.searchText = ""
            onSearchCancelled: {
                root.viewModel.search.isSearchActive = false
                root.viewModel.search.searchText = ""
                root.viewModel.search.isSearchFocused = false
            }
            onSearchFocusChanged: focused => {
                if (list.ownsSearchField)
                    root.viewModel.search.isSearchFocused = focused
            }
            onRowTapped: row => movementList.openRow(row)
            onWalletReviewsRequested: root.viewModel.presentation.showingPendingWalletReviewsSheet = true
        }
    }
    // Screens and sheets that other areas provide; each opens on its flag once it is set.
    property Component categoryExpensesComponent: Component { CategoryExpensesDashboardView {} }
    property Component simulationSheetComponent: null
    // The top controls (alerts bell, actions) of the navigation bar.
    property Component mainToolbarComponent: DashboardMainToolbar { actions: topActions }

    DashboardNavigationController {
        id: navigation
        screen: root.viewModel
    }

    // Escape leaves the cards' lists or the account in front for all accounts' figures, as "‹"
    // does; a popup open over the home takes the key first, and a pushed screen keeps it.
    Shortcut {
        sequences: BackNavigation.cancelKeys
        enabled: root.isTabActive && navigation.showsAccountView && !navigation.showingBudgets
            && !navigation.showingCategoryExpenses
        onActivated: navigation.collapseCards()
    }

    onWidthChanged: navigation.containerMeasured(width, height)
    onHeightChanged: navigation.containerMeasured(width, height)

    // The period row and the month picker.
    DashboardPeriodController {
        id: periodController
        screen: root.viewModel
    }

    DashboardScreenContextController {
        screen: root.viewModel
    }

    DashboardBasisHandOff {
        screen: root.viewModel
    }

    DashboardTutorialsController {
        id: tutorials
        screen: root.viewModel
    }

    // The top controls: the floating bar, its search, the account picker and the actions.
    DashboardAccountBarController {
        id: accountBar
        screen: root.viewModel
    }
    DashboardSearchController {
        id: barSearch
        screen: root.viewModel
    }
    DashboardAccountPickerController {
        id: accountPicker
        screen: root.viewModel
        containerWidth: root.width
    }
    DashboardActionsController {
        id: topActions
        screen: root.viewModel
    }

    readonly property bool dark: Styling.darkAppearance
    readonly property color textColor: dark ? "#FFFFFF" : Styling.primaryTextColor

    Binding {
        target: root.viewModel
        when: root.viewModel !== null
        property: "isTabActive"
        value: root.isTabActive
    }

    // The budgets and category-expenses screens go on the tab's stack with the month shown
    // here; leaving one by its back button or a swipe clears its flag.
    readonly property bool showingBudgets: navigation.showingBudgets
    onShowingBudgetsChanged: root.followDestination(showingBudgets, budgetsPage, "budgetsView")
    readonly property bool showingCategoryExpenses: navigation.showingCategoryExpenses && categoryExpensesComponent !== null
    onShowingCategoryExpensesChanged: root.followDestination(showingCategoryExpenses, categoryExpensesPage, "categoryExpensesPage")

    function followDestination(showing: bool, page: Component, name: string) {
        const stack = StackView.view
        if (!stack)
            return
        if (showing)
            stack.push(page, { "seedMonthSeconds": navigation.selectedMonthSeconds })
        else if (stack.currentItem && stack.currentItem.objectName === name)
            stack.pop()
    }

    Component {
        id: budgetsPage
        BudgetsView {
            id: budgets
            property real seedMonthSeconds: 0
            viewModel: BudgetsViewModel {
                initialMonthSeconds: budgets.seedMonthSeconds
                isSubpage: true
            }
            onBackRequested: StackView.view.pop()
            StackView.onRemoved: navigation.showingBudgets = false
        }
    }

    Component {
        id: categoryExpensesPage
        BoundLoader {
            id: categoryExpenses
            objectName: "categoryExpensesPage"
            property real seedMonthSeconds: 0
            fillsHeight: true
            sourceComponent: root.categoryExpensesComponent
            onLoaded: {
                const page = categoryExpenses.item as CategoryExpensesDashboardView
                if (page)
                    page.initialMonthSeconds = categoryExpenses.seedMonthSeconds
            }
            StackView.onRemoved: navigation.showingCategoryExpenses = false
        }
    }

    Component.onCompleted: {
        navigation.containerMeasured(width, height)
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

    Rectangle {
        anchors.fill: parent
        color: root.dark ? "#000000" : Styling.groupedBackgroundColor
    }

    // The layouts; the header column is the dark header block until its own piece lands.
    DashboardMainStack {
        id: mainStack
        objectName: "mainStack"
        anchors.fill: parent
        // Nothing of the layouts is drawn outside the screen's area, over the tab bar, also
        // while the home tutorial lets its dimmer reach over the bars.
        clip: true
        viewModel: root.viewModel
        headerComponent: darkHeader
        whiteSectionComponent: root.movementsListComponent
        stickyHeaderComponent: stickyHeader
        monthRowComponent: periodRow
        dropdownComponent: accountPickerDropdown
        controlsComponent: controlsRow
        holdOffscreenParts: root.holdOffscreenParts
    }

    // The sticky header, below the navigation bar.
    Component {
        id: stickyHeader
        Item {
            implicitHeight: sticky.y + sticky.implicitHeight
            DashboardStickyHeader {
                id: sticky
                y: 44
                width: parent.width
                viewModel: root.viewModel
                bar: accountBar
                search: barSearch
                layout: mainStack.layout
                frameSpace: mainStack
            }
        }
    }

    // The period row, below the navigation bar when there is one.
    Component {
        id: periodRow
        Item {
            implicitHeight: row.y + row.implicitHeight
            DashboardPeriodRow {
                id: row
                y: navigation.navigationBarVisible ? 52 : 0
                width: parent.width
                period: periodController
            }
        }
    }

    Component {
        id: accountPickerDropdown
        AccountPickerDropdown {
            picker: accountPicker
            accent: accountBar.accentColor
        }
    }

    Component {
        id: controlsRow
        DashboardControlsRow { actions: topActions }
    }

    Component {
        id: darkHeader
        Item {
            id: darkHeaderItem
            implicitHeight: header.y + header.height + darkHeaderBlock.implicitHeight
            // The layout sizes the header's gaps from the height the rest of it takes.
            readonly property real heightWithoutGaps: header.y + darkHeaderBlock.heightWithoutGaps
            onHeightWithoutGapsChanged: mainStack.layout.reportHeaderHeightWithoutGaps(heightWithoutGaps)
            // The resting panel never lies over the headline.
            readonly property real headlineBottom: header.y + darkHeaderBlock.headlineBottom
            onHeadlineBottomChanged: mainStack.layout.reportHeadlineBottom(headlineBottom)
            Component.onCompleted: {
                mainStack.layout.reportHeaderHeightWithoutGaps(heightWithoutGaps)
                mainStack.layout.reportHeadlineBottom(headlineBottom)
            }
            // Below the navigation bar and the period row (landscape has no navigation bar).
            Item {
                id: header
                objectName: "dashboardHeader"
                // On a short page right under the top strip's 96.
                y: navigation.navigationBarVisible ? (mainStack.layout.isShortPage ? 96 : 52 + 52) : 16
                width: parent ? parent.width : 0
                height: 0
            }
            DashboardDarkHeader {
                id: darkHeaderBlock
                objectName: "darkHeaderBlock"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: header.bottom
                containerWidth: width
                // Only the portrait column shares its height with the movements panel.
                gapRoom: mainStack.layout.isLandscape ? Infinity : mainStack.layout.headerGapRoom
                compact: mainStack.layout.isShortPage
                viewModel: root.viewModel
                forceShowAllDetails: root.viewModel ? root.viewModel.frame.isHorizontal : false
            }
        }
    }

    // A file loaded by its URL (a Loader makes no component of a typed file) with `initial`,
    // once `wanted` (across frames unless told otherwise); its QML is compiled when it loads.
    component FileSlot: Loader {
        id: slot
        required property string file
        property var initial: ({})
        property bool wanted: true
        asynchronous: true
        active: slot.wanted
        function load() {
            if (slot.active)
                slot.setSource(slot.file, slot.initial)
            else
                slot.source = ""
        }
        onActiveChanged: slot.load()
        Component.onCompleted: slot.load()
    }

    // Above the editor's backdrop and the navigation bar: a sheet covers the whole screen.
    // Built once the parts are released, in one go: nothing of it shows until a sheet is asked
    // for.
    FileSlot {
        id: sheetsSlot
        objectName: "sheetsSlot"
        anchors.fill: parent
        z: 930
        asynchronous: false
        file: "DashboardSheets.qml"
        initial: ({ "viewModel": root.viewModel })
        wanted: !root.holdOffscreenParts
        Binding {
            target: sheetsSlot.item
            when: sheetsSlot.item !== null
            property: "viewModel"
            value: root.viewModel
        }
    }

    // The keyboard bar for typed assistant commands, above the tab bar while it is open.
    BoundLoader {
        objectName: "aiKeyboardSlot"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.bottomMargin: 104
        z: 920
        active: root.viewModel !== null && root.viewModel.assistant.showingAIKeyboardInput
        sourceComponent: AIKeyboardInputBar {
            assistant: root.viewModel.assistant
            themeColor: root.viewModel.appThemeColor
        }
    }

    // The answer card and the written analysis, opened from the assistant button's menu; above
    // the movements panel and the global input bar, the card over the analysis.
    BoundLoader {
        objectName: "dashboardAIChatSlot"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 290
        z: 997
        active: root.viewModel !== null && root.viewModel.assistant.showingDashboardAIChatContainer
        focus: active
        sourceComponent: DashboardAIChatOverlayView {
            assistant: root.viewModel.assistant
            themeColor: root.viewModel.appThemeColor
        }
    }
    BoundLoader {
        objectName: "dashboardAIAnalysisSlot"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 104
        z: 996
        active: root.viewModel !== null && root.viewModel.assistant.showingAIAnalysis
        focus: active
        sourceComponent: DashboardAIAnalysisPanel {
            viewModel: root.viewModel
            onCloseRequested: root.viewModel.assistant.showingAIAnalysis = false
        }
    }

    // The month picker, for the period row and the sticky header alike; hidden until asked
    // for, so held like the sheets.
    FileSlot {
        objectName: "monthPickerSlot"
        anchors.fill: parent
        z: 935
        file: "MonthPickerSheet.qml"
        initial: ({ "objectName": "monthPickerSheetOwner", "period": periodController })
        wanted: !root.holdOffscreenParts
    }

    // The movement editor's backdrop: black over the layout while the editor is asked for.
    Rectangle {
        objectName: "editorBackdrop"
        anchors.fill: parent
        z: 900
        color: "black"
        opacity: navigation.showsEditorBackdrop ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    // The navigation bar: hidden in landscape; a centre title while the header is sticky or
    // the cards are expanded; the top controls, or collapse and add-account for expanded cards.
    Item {
        id: rootToolbar
        objectName: "rootToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 44
        z: 920
        visible: navigation.navigationBarVisible

        // Centred in the bar, but never over the controls: it keeps to the room between the
        // bell and the action buttons (in a narrow window it shrinks a little first, and elides
        // there only if it must).
        BarTitle {
            objectName: "toolbarTitle"
            // Controls that stepped aside under the expanded panel leave it the whole bar.
            readonly property DashboardMainToolbar controls: mainToolbarLoader.underPanel ? null
                : mainToolbarLoader.item as DashboardMainToolbar
            roomLeft: controls ? controls.leadingEdge + 8 : 16
            roomRight: controls ? controls.trailingEdge - 8 : parent.width - 16
            height: 24
            verticalAlignment: Text.AlignVCenter
            visible: text.length > 0
            text: navigation.toolbarTitle
            // Over the dark header for the cards, over the movements panel otherwise.
            color: navigation.showsExpandedCardsButtons ? "white" : root.textColor
            font.weight: Font.Bold
        }

        BoundLoader {
            id: mainToolbarLoader
            objectName: "mainToolbarSlot"
            anchors.fill: parent
            fillsHeight: true
            active: navigation.showsMainToolbar && root.mainToolbarComponent !== null
            sourceComponent: root.mainToolbarComponent
            // The expanded movements panel lies over the bar: its round buttons step aside (not
            // drawn, no click) until the panel goes down again.
            readonly property bool underPanel: mainStack.layout.showsExpandedWhiteSection
            enabled: !underPanel
            opacity: underPanel ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }

        Item {
            objectName: "collapseCardsButton"
            visible: navigation.showsExpandedCardsButtons
            x: 16 - 6
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            GlassSurface {
                anchors.centerIn: parent
                width: 44
                height: 44
                glassType: "clear"
                shape: "circle"
            }
            AppIconView { anchors.centerIn: parent; icon: "chevron.left"; symbolSize: 14; color: "white" }
            TapHandler { onTapped: navigation.collapseCards() }
        }

        Item {
            objectName: "addAccountButton"
            visible: navigation.showsExpandedCardsButtons
            x: parent.width - width - 16 + 6
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            GlassSurface {
                anchors.centerIn: parent
                width: 44
                height: 44
                glassType: "clear"
                shape: "circle"
            }
            AppIconView { anchors.centerIn: parent; icon: "plus"; defaultIcon: "plus"; symbolSize: 14; color: "white" }
            TapHandler { onTapped: navigation.addAccount() }
        }
    }

    // The card payment simulation sheet, on the screen's flag.
    Loader {
        objectName: "simulationSheetSlot"
        anchors.fill: parent
        z: 950
        active: navigation.showSimulationSheet && root.simulationSheetComponent !== null
        sourceComponent: root.simulationSheetComponent
    }

    // A tutorial's overlay frames the views where they are drawn now: they measure themselves
    // as it opens and as it moves on, and again once the basis it switched to has been laid out.
    component TourOverlay: DashboardTutorialOverlay {
        id: tour
        property DashboardTutorialsController controller: null
        function open() {
            tour.controller.requestFrames()
            tour.controller.applyFramesTo(tour.model)
            tour.model.showing = true
            laidOut.restart()
        }
        function measureAgain() {
            tour.controller.requestFrames()
            laidOut.restart()
        }
        Timer {
            id: laidOut
            interval: 450
            onTriggered: tour.controller.requestFrames()
        }
        Connections {
            target: tour.controller
            function onFramesChanged() { tour.controller.applyFramesTo(tour.model) }
        }
    }

    BoundLoader {
        objectName: "homeTutorialOverlay"
        anchors.fill: parent
        fillsHeight: true
        z: 999
        active: tutorials.showingHomeTutorial
        sourceComponent: TourOverlay {
            id: homeTour
            controller: tutorials
            Component.onCompleted: {
                homeTour.model.steps = [0, 1, 2, 3]
                homeTour.model.currentStep = tutorials.homeTutorialStep
                homeTour.open()
            }
            onStepChangedByUser: step => {
                tutorials.homeStepChosen(step)
                homeTour.measureAgain()
            }
            onDismissed: tutorials.homeDismissed()
        }
    }

    BoundLoader {
        objectName: "pendingSectionTutorialOverlay"
        anchors.fill: parent
        fillsHeight: true
        z: 1000
        active: tutorials.showingPendingSectionTutorial
        sourceComponent: TourOverlay {
            id: pendingTour
            controller: tutorials
            Component.onCompleted: {
                pendingTour.model.steps = [4]
                pendingTour.model.currentStep = tutorials.pendingSectionTutorialStep
                pendingTour.open()
            }
            onDismissed: tutorials.pendingSectionDismissed()
        }
    }

    // The one-time explanation after the first dismissed alert.
    BoundLoader {
        objectName: "alertDismissalExplanation"
        anchors.fill: parent
        fillsHeight: true
        z: 1001
        active: tutorials.showingFirstAlertDismissalTutorial
        sourceComponent: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.4)
            MouseArea { anchors.fill: parent }
            Rectangle {
                anchors.centerIn: parent
                width: Math.min(parent.width - 64, 300)
                height: alertColumn.implicitHeight + 32
                radius: 14
                color: root.dark ? "#2C2C2E" : "#FFFFFF"
                Column {
                    id: alertColumn
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: 10
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: LocalizationManager.loc("Notificaciones")
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: root.textColor
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: LocalizationManager.loc("Podrás seguir viendo tus notificaciones eliminadas o pasadas en el botón de la campana en la parte superior izquierda de la pantalla.")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: root.textColor
                    }
                    Text {
                        objectName: "alertDismissalExplanationButton"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: LocalizationManager.loc("Entendido")
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        color: Styling.linkColor
                        MouseArea {
                            anchors.fill: parent
                            onClicked: tutorials.alertExplanationDismissed()
                        }
                    }
                }
            }
        }
    }

    // While the store's data cannot be shown (it could not be read again), the screen says so
    // over its figures.
    Rectangle {
        objectName: "dataNotShownNotice"
        anchors.fill: parent
        z: 1002
        visible: root.viewModel !== null && root.viewModel.dataNotShownMessage !== ""
        color: Styling.fillColor(root.dark)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: wheel => wheel.accepted = true }
        Text {
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 320)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.viewModel ? root.viewModel.dataNotShownMessage : ""
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: root.textColor
        }
    }
}
