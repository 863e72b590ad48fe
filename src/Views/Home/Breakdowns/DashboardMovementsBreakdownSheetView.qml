import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.Home
import Cofrelo.TransactionDetail

// The movements behind the income or expense figure: summary card, search, the list (or the
// empty state), the budgets with money left, and a movement's detail or editor over it (an
// editor holding typed changes asks before Esc or a tap beside it drops them).
// The detail and editor are components handed to the presenter's loader; they reach this
// file's ids through its context.
// qmllint disable unqualified
Item {
    id: root
    objectName: "movementsBreakdownSheet"
    property DashboardMovementsBreakdownSheetViewModel viewModel: null
    property bool dark: Styling.darkAppearance

    readonly property color primaryText: dark ? "white" : "black"
    readonly property color secondaryText: dark ? Styling.colorWithOpacity("white", 0.6) : Styling.colorWithOpacity("black", 0.55)
    readonly property color typeColor: Styling.color(viewModel ? viewModel.typeColor : "#FF3B30")
    readonly property color themeColor: Styling.color(viewModel ? viewModel.appThemeColor : "#34C759")

    implicitWidth: 390
    implicitHeight: 844

    component Pill: Rectangle {
        id: pill
        property string icon
        property string text
        readonly property color ink: root.dark ? Styling.colorWithOpacity("white", 0.85) : root.primaryText
        implicitWidth: pillRow.implicitWidth + 16
        implicitHeight: pillRow.implicitHeight + 8
        radius: height / 2
        color: root.dark ? Styling.colorWithOpacity("white", 0.12) : Styling.colorWithOpacity("black", 0.06)
        RowLayout {
            id: pillRow
            anchors.centerIn: parent
            spacing: 4
            AppIconView { icon: pill.icon; symbolSize: 10; color: pill.ink }
            Text {
                text: pill.text
                textFormat: Text.PlainText
                color: pill.ink
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }
    }

    ThemeBackground {
        anchors.fill: parent
        dark: root.dark
    }

    Item {
        id: navBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        Text {
            anchors.centerIn: parent
            text: root.viewModel ? root.viewModel.title : ""
            textFormat: Text.PlainText
            color: root.primaryText
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "doneButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Listo")
            textFormat: Text.PlainText
            color: root.primaryText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            ClosingTapHandler { onClosingTap: root.viewModel.dismiss() }
        }
    }

    AppSearchField {
        id: searchField
        objectName: "breakdownSearchField"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: navBar.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        placeholderText: LocalizationManager.loc("Buscar por título o categoría")
        text: root.viewModel ? root.viewModel.searchText : ""
        onTextEdited: root.viewModel.searchText = text
    }

    Flickable {
        id: scroller
        objectName: "breakdownScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: searchField.bottom
        anchors.bottom: parent.bottom
        visible: root.viewModel !== null
        contentHeight: column.implicitHeight + 12 + 36
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        onMovementStarted: searchField.focus = false

        ColumnLayout {
            id: column
            x: 16
            y: 12
            width: scroller.width - 32
            spacing: 16

            // Summary card.
            Rectangle {
                objectName: "headerSummaryCard"
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + 36
                radius: 24
                color: root.dark ? Styling.blend("#101012", root.themeColor, 0.06) : "white"
                border.width: 1
                border.color: root.dark ? Styling.colorWithOpacity(root.themeColor, 0.4) : Styling.colorWithOpacity(root.themeColor, 0.2)
                ColumnLayout {
                    id: summary
                    x: 18
                    y: 18
                    width: parent.width - 36
                    spacing: 14
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Rectangle {
                            implicitWidth: 48
                            implicitHeight: 48
                            radius: 24
                            color: Styling.colorWithOpacity(root.typeColor, 0.15)
                            AppIconView {
                                anchors.centerIn: parent
                                icon: root.viewModel ? root.viewModel.iconName : ""
                                symbolSize: 24
                                color: root.typeColor
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 3
                            Text {
                                text: root.viewModel ? root.viewModel.title : ""
                                textFormat: Text.PlainText
                                color: root.dark ? Styling.colorWithOpacity("white", 0.75) : root.secondaryText
                                font.pixelSize: 15
                                font.weight: Font.Medium
                            }
                            Text {
                                objectName: "totalText"
                                Layout.fillWidth: true
                                text: root.viewModel ? root.viewModel.totalText : ""
                                textFormat: Text.PlainText
                                color: root.typeColor
                                font.pixelSize: 28
                                font.bold: true
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 20
                                elide: Text.ElideRight
                            }
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: root.dark ? Styling.colorWithOpacity("white", 0.15) : Styling.colorWithOpacity("black", 0.06)
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Pill { icon: "calendar"; text: root.viewModel ? root.viewModel.periodTitle : "" }
                        Pill { icon: root.viewModel ? root.viewModel.basisIcon : ""; text: root.viewModel ? root.viewModel.basisText : "" }
                        Pill {
                            objectName: "countPill"
                            icon: "list.bullet"
                            text: root.viewModel ? root.viewModel.countText : ""
                        }
                    }
                    RowLayout {
                        objectName: "accountLine"
                        visible: root.viewModel !== null && root.viewModel.showsAccountLine
                        spacing: 6
                        AppIconView {
                            icon: "creditcard"
                            symbolSize: 11
                            color: root.dark ? Styling.colorWithOpacity("white", 0.7) : root.secondaryText
                        }
                        Text {
                            text: root.viewModel ? root.viewModel.accountName : ""
                            textFormat: Text.PlainText
                            color: root.dark ? Styling.colorWithOpacity("white", 0.85) : root.primaryText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                        }
                    }
                }
            }

            // Empty state.
            ColumnLayout {
                objectName: "breakdownEmptyState"
                visible: root.viewModel !== null && root.viewModel.showsEmptyState
                Layout.fillWidth: true
                Layout.topMargin: 72
                Layout.bottomMargin: 32
                spacing: 12
                AppIconView {
                    Layout.alignment: Qt.AlignHCenter
                    icon: root.viewModel && root.viewModel.isIncome ? "arrow.up.circle" : "arrow.down.circle"
                    symbolSize: 48
                    color: Styling.colorWithOpacity(root.secondaryText, 0.6)
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc(root.viewModel && root.viewModel.isIncome ? "Sin ingresos en este periodo" : "Sin gastos en este periodo")
                    textFormat: Text.PlainText
                    color: root.primaryText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc("No se encontraron movimientos")
                    textFormat: Text.PlainText
                    color: root.secondaryText
                    font.pixelSize: 15
                }
            }

            Repeater {
                model: root.viewModel ? root.viewModel.movementRows : []
                delegate: BreakdownMovementRow {
                    required property int index
                    objectName: "breakdownRow" + index
                    Layout.fillWidth: true
                    typeColor: root.typeColor
                    themeColor: root.themeColor
                    dark: root.dark
                    onTapped: root.viewModel.openDetail(index)
                    onEditTapped: root.viewModel.editRow(index)
                }
            }

            // Budgets with money left.
            ColumnLayout {
                objectName: "budgetSection"
                visible: root.viewModel !== null && root.viewModel.budgetRows.length > 0
                Layout.fillWidth: true
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 4
                    Layout.rightMargin: 4
                    Layout.topMargin: 8
                    Text {
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("Presupuestos restantes")
                        textFormat: Text.PlainText
                        color: root.secondaryText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "budgetTotal"
                        text: root.viewModel ? root.viewModel.budgetTotalText : ""
                        textFormat: Text.PlainText
                        color: root.secondaryText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                }
                Repeater {
                    model: root.viewModel ? root.viewModel.budgetRows : []
                    delegate: Rectangle {
                        id: budgetRow
                        required property var modelData
                        readonly property color rowColor: Styling.color(modelData.colorHex)
                        Layout.fillWidth: true
                        implicitHeight: budgetLayout.implicitHeight + 24
                        radius: 18
                        color: Styling.cardColor(root.dark)
                        border.width: 1
                        border.color: root.dark ? Styling.colorWithOpacity(root.themeColor, 0.35) : Styling.colorWithOpacity("black", 0.06)
                        RowLayout {
                            id: budgetLayout
                            anchors.fill: parent
                            anchors.leftMargin: 14
                            anchors.rightMargin: 14
                            spacing: 12
                            IconBadge {
                                icon: budgetRow.modelData.icon
                                defaultIcon: "chart.pie.fill"
                                accent: budgetRow.rowColor
                                dashed: true
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 3
                                Text {
                                    Layout.fillWidth: true
                                    text: budgetRow.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: root.primaryText
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 6
                                    Text {
                                        Layout.fillWidth: true
                                        text: budgetRow.modelData.spentLine
                                        textFormat: Text.PlainText
                                        color: root.secondaryText
                                        font.pixelSize: 12
                                        fontSizeMode: Text.HorizontalFit
                                        minimumPixelSize: 10
                                        elide: Text.ElideRight
                                    }
                                    TagBadge { text: LocalizationManager.loc("Presupuesto"); tint: "#FF9F0A" }
                                }
                            }
                            Text {
                                text: budgetRow.modelData.amountText
                                textFormat: Text.PlainText
                                color: root.typeColor
                                font.pixelSize: 16
                                font.bold: true
                            }
                        }
                    }
                }
            }
        }
    }

    SheetPresenter {
        id: presenter
        objectName: "breakdownPresenter"
        anchors.fill: parent
        presented: root.viewModel !== null && (root.viewModel.detailModel !== null || root.viewModel.editorModel !== null)
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        onCloseRequested: {
            root.viewModel.closeDetail()
            root.viewModel.closeEditor()
        }
        contentComponent: root.viewModel && root.viewModel.editorModel ? editorComponent
            : root.viewModel && root.viewModel.detailModel ? detailComponent : null
    }

    // Esc or a tap beside the editor holding typed changes asks before dropping them.
    readonly property bool editorHasDraft: root.viewModel !== null && root.viewModel.editorHasUnsavedChanges
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: root.viewModel.closeEditor()
    }

    Component {
        id: detailComponent
        TransactionDetailView {
            viewModel: root.viewModel.detailModel as TransactionDetailViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    Component {
        id: editorComponent
        AddTransactionView {
            viewModel: root.viewModel.editorModel
            width: presenter.width
            height: presenter.sheetHeight - 14
            background: null
        }
    }
}
