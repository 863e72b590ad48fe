import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.CategoryExpenses

// Where the period's spending goes: the dark header with the period pill and the donut, and
// the categories on a white sheet that expands over it (portrait) or on a white panel at the
// right (landscape, when wider than tall). A category opens its movements in a sheet. Every
// value and rule comes from the view-model.
// The movements sheet's content is handed to the presenter's loader, so this file's components
// are not bound (pragma ComponentBehavior); they reach its ids through its context.
// qmllint disable unqualified
Item {
    id: root
    objectName: "categoryExpensesDashboardView"

    property CategoryExpensesDashboardViewModel viewModel: CategoryExpensesDashboardViewModel {}
    // The month the dashboard shows when it pushes this screen (seconds since 1970).
    property real initialMonthSeconds: 0
    onInitialMonthSecondsChanged: if (viewModel && initialMonthSeconds !== 0) viewModel.initialMonthSeconds = initialMonthSeconds

    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.surfaceColor(viewModel ? viewModel.appThemeColor : "")
    readonly property bool horizontal: viewModel ? viewModel.isHorizontal : width > height
    readonly property var sheetSpring: Styling.spring(0.4, 0.8)

    signal backRequested()

    // The screen is the page of a stack, or the content of a loader that is.
    readonly property StackView stack: (StackView.view ? StackView.view : (parent ? parent.StackView.view : null)) as StackView

    function goBack() {
        if (stack && stack.depth > 1)
            stack.pop()
        else
            root.backRequested()
    }

    onWidthChanged: if (viewModel) viewModel.containerMeasured(width, height)
    onHeightChanged: if (viewModel) viewModel.containerMeasured(width, height)
    Component.onCompleted: {
        if (!viewModel)
            return
        viewModel.containerMeasured(width, height)
        viewModel.appear()
    }

    // The dark background: black under a theme-tinted gradient, whatever the appearance.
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
        TapHandler {
            onTapped: if (root.viewModel) root.viewModel.clearHighlight()
        }
    }

    component BackButton: Item {
        id: back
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
            icon: "chevron.left"
            symbolSize: 14
            color: "white"
        }
        ClosingTapHandler {
            onClosingTap: back.clicked()
        }
    }

    // The period pill above the donut; its height (plus 14) places the collapsed sheet.
    component DarkHeader: Column {
        id: header
        spacing: 14
        bottomPadding: 10
        CategoryPeriodSelector {
            x: 16
            width: header.width - 32
            viewModel: root.viewModel
            opacity: root.viewModel && root.viewModel.isHeaderSticky && !root.horizontal ? 0 : 1
        }
        CategoryDonutSection {
            width: header.width
            viewModel: root.viewModel
        }
    }

    component CategoryList: Column {
        id: list
        spacing: 8
        property real total: 0
        Repeater {
            model: root.viewModel ? root.viewModel.rows : null
            delegate: CategoryExpenseRow {
                required property string rowId
                required property string name
                required property string icon
                required property string color
                required property string shareText
                required property string amountText
                required property bool highlighted
                width: list.width
                rowName: name
                rowIcon: icon
                colorHex: color
                rowShare: shareText
                rowAmount: amountText
                rowHighlighted: highlighted
                objectName: "categoryRow_" + rowId
                onTapped: root.viewModel.selectCategory(rowId)
            }
        }
    }

    component EmptyState: Column {
        spacing: 12
        topPadding: 40
        AppIconView {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "chart.pie"
            symbolSize: 40
            color: Styling.secondaryTextColor
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: LocalizationManager.loc("Sin gastos en este periodo")
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: Styling.secondaryTextColor
        }
    }

    // --- Portrait ---
    Item {
        id: portrait
        objectName: "portraitContent"
        anchors.fill: parent
        visible: !root.horizontal

        Item {
            id: navBar
            width: parent.width
            height: 52
            BackButton {
                objectName: "backButton"
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.goBack()
            }
            Text {
                anchors.centerIn: parent
                text: LocalizationManager.loc("Transacciones")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                color: "white"
            }
        }

        Loader {
            id: portraitHeader
            y: navBar.height
            width: parent.width
            active: !root.horizontal
            sourceComponent: DarkHeader {}
            onHeightChanged: if (active && root.viewModel && height > 0) root.viewModel.darkSectionHeight = height + 14
        }

        // The white sheet with the categories.
        Item {
            id: sheet
            objectName: "whiteSection"
            readonly property bool expanded: root.viewModel !== null && root.viewModel.isWhiteSectionExpanded
            x: 0
            y: navBar.height + (expanded ? 10 : (root.viewModel ? root.viewModel.collapsedOffset : 350))
            width: parent.width
            height: root.height - navBar.height - 10
            Behavior on y { SpringAnimation { spring: root.sheetSpring.spring; damping: root.sheetSpring.damping } }

            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 100
                color: root.dark ? Styling.sheetDarkBackground(root.themeColor) : "white"
            }
            BottomSheetBackground {
                anchors.fill: parent
                themeColor: root.themeColor
                radius: 32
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
                onActiveChanged: if (!active && root.viewModel) root.viewModel.sheetDragEnded(translation.y)
            }

            Flickable {
                id: listFlick
                objectName: "categoryList"
                anchors.fill: parent
                interactive: sheet.expanded
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                contentWidth: width
                contentHeight: listContent.height
                // The offset from the list's resting top: positive scrolled down, negative pulled.
                onContentYChanged: if (root.viewModel) root.viewModel.reportScroll(contentY - originY)
                Column {
                    id: listContent
                    width: listFlick.width
                    bottomPadding: 120
                    Item {
                        width: parent.width
                        height: 29
                        Rectangle {
                            anchors.centerIn: parent
                            width: 40
                            height: 5
                            radius: 2.5
                            color: Qt.rgba(0.56, 0.56, 0.58, 0.3)
                        }
                    }
                    Column {
                        x: 20
                        width: parent.width - 40
                        spacing: 14
                        topPadding: !sheet.expanded ? 0 : (root.viewModel && root.viewModel.isScrollingDown ? 75 : 155)
                        Behavior on topPadding { SpringAnimation { spring: root.sheetSpring.spring; damping: root.sheetSpring.damping } }
                        Text {
                            text: LocalizationManager.loc("Categorías")
                            textFormat: Text.PlainText
                            font.pixelSize: 20
                            font.bold: true
                            color: root.dark ? "white" : Styling.primaryTextColor
                        }
                        EmptyState {
                            width: parent.width
                            visible: root.viewModel !== null && root.viewModel.rows.count === 0
                        }
                        CategoryList {
                            width: parent.width
                        }
                    }
                }
            }
            Connections {
                target: root.viewModel
                function onWhiteSectionExpandedChanged() {
                    if (!root.viewModel.isWhiteSectionExpanded)
                        listFlick.contentY = listFlick.originY
                }
            }
        }

        // The compact header over the expanded sheet.
        Column {
            objectName: "stickyHeader"
            y: navBar.height
            width: parent.width
            spacing: 6
            visible: opacity > 0
            opacity: root.viewModel && root.viewModel.isHeaderSticky ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }
            CategoryPeriodSelector {
                x: 16
                width: parent.width - 32
                viewModel: root.viewModel
                glassType: "regular"
                textColor: root.dark ? "white" : Styling.primaryTextColor
                visible: root.viewModel !== null && !root.viewModel.isScrollingDown
            }
            Item {
                x: 16
                width: parent.width - 32
                height: 58
                GlassSurface {
                    anchors.fill: parent
                    glassType: "regular"
                    shape: "capsule"
                }
                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    spacing: 14
                    DonutRing {
                        objectName: "miniDonut"
                        width: 26
                        height: 26
                        anchors.verticalCenter: parent.verticalCenter
                        model: root.viewModel && root.viewModel.hasData ? root.viewModel.segments : null
                        fixedInnerRadius: 7.8
                        fixedOuterRadius: 13
                        angularInset: 0.8
                        cornerRadius: 1
                        trackColor: Qt.rgba(0.56, 0.56, 0.58, 0.3)
                        trackInnerRadius: 8.65
                        trackOuterRadius: 12.15
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            text: LocalizationManager.loc("Total Gastado")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Styling.secondaryTextColor
                        }
                        Text {
                            text: root.viewModel ? root.viewModel.totalText : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.bold: true
                            color: root.themeColor
                        }
                    }
                }
                Text {
                    objectName: "stickyCategoryCount"
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.viewModel ? root.viewModel.categoryCountText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: root.dark ? "white" : Styling.primaryTextColor
                }
            }
        }
    }

    // --- Landscape ---
    Row {
        id: landscape
        objectName: "landscapeContent"
        anchors.fill: parent
        visible: root.horizontal
        readonly property var insets: Styling.contentInsets(root.width, root.height, 0, 0)

        Column {
            id: leftColumn
            width: Math.round(root.width / 2)
            height: parent.height
            leftPadding: landscape.insets.leading
            rightPadding: 16
            topPadding: landscape.insets.top
            bottomPadding: landscape.insets.bottom
            Row {
                spacing: 8
                bottomPadding: 8
                BackButton {
                    objectName: "landscapeBackButton"
                    onClicked: root.goBack()
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizationManager.loc("Transacciones")
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.bold: true
                    color: "white"
                }
            }
            Flickable {
                width: leftColumn.width - leftColumn.leftPadding - leftColumn.rightPadding
                height: leftColumn.height - leftColumn.topPadding - leftColumn.bottomPadding - 52
                contentHeight: landscapeHeader.height + 24
                clip: true
                Loader {
                    id: landscapeHeader
                    width: parent.width
                    active: root.horizontal
                    sourceComponent: DarkHeader {}
                }
            }
        }

        Item {
            width: parent.width - leftColumn.width
            height: parent.height
            BottomSheetBackground {
                anchors.fill: parent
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
                contentHeight: panelContent.height
                clip: true
                Column {
                    id: panelContent
                    width: parent.width
                    spacing: 14
                    Text {
                        leftPadding: 4
                        topPadding: 4
                        text: LocalizationManager.loc("Categorías")
                        textFormat: Text.PlainText
                        font.pixelSize: 20
                        font.bold: true
                        color: root.dark ? "white" : Styling.primaryTextColor
                    }
                    EmptyState {
                        width: parent.width
                        visible: root.viewModel !== null && root.viewModel.rows.count === 0
                    }
                    CategoryList {
                        x: 4
                        width: parent.width - 8
                    }
                }
            }
        }
    }

    CategoryPeriodPickerSheet {
        anchors.fill: parent
        viewModel: root.viewModel
    }

    // One category's movements.
    SheetPresenter {
        id: movementsSheet
        objectName: "categoryMovementsSheet"
        anchors.fill: parent
        presented: root.viewModel !== null && root.viewModel.showingCategorySheet
        detents: ["medium", "large"]
        onCloseRequested: root.viewModel.closeCategorySheet()
        contentComponent: Component {
            CategoryDetailView {
                width: movementsSheet.width
                height: movementsSheet.sheetHeight - 14
                viewModel: root.viewModel ? root.viewModel.categoryDetail : null
                onCloseRequested: root.viewModel.closeCategorySheet()
            }
        }
    }

    // A drag from the left edge to the right, or the back key, goes back.
    MouseArea {
        objectName: "swipeBackEdge"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: BackNavigation.edgeWidth
        z: 100
        enabled: root.stack !== null && BackNavigation.canGoBack(root.stack.depth)
        property real startX: 0
        property real startTime: 0
        onPressed: mouse => { startX = mouse.x; startTime = Date.now() }
        onReleased: mouse => {
            const dx = mapToItem(root, mouse.x, 0).x - mapToItem(root, startX, 0).x
            const seconds = Math.max(0.001, (Date.now() - startTime) / 1000)
            if (BackNavigation.dragPops(root.stack ? root.stack.depth : 0, dx, root.width, dx / seconds))
                root.goBack()
        }
    }
    Shortcut {
        sequences: BackNavigation.backKeys
        enabled: root.stack !== null && BackNavigation.canGoBack(root.stack.depth)
        onActivated: root.goBack()
    }
}
