pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Movements
import Cofrelo.AccountDetail

// One account for one month: the state card, the month selector, the month's summary and its
// movements day by day, over the theme background, with the account's name and the redeem,
// adjust and add buttons on top. Openers push it with the account's id and any instant of the
// month (seconds since 1970); the screen keeps its own month from then on:
//   stack.push(accountDetailPage, { accountId: id, month: seconds })
Item {
    id: root
    objectName: "accountDetailView"
    required property string accountId
    required property real month
    property AccountDetailViewModel viewModel: AccountDetailViewModel {
        accountId: root.accountId
        initialMonthSeconds: root.month
    }
    // Pushed by a caller that pops it on this signal.
    signal backRequested()

    readonly property AccountDetailViewModel vm: viewModel
    // MovementListActions: the option dialogs, the receipt alert and the error message.
    readonly property var actions: vm ? vm.actions : null
    readonly property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    readonly property StackView stack: StackView.view as StackView

    // A pushed screen appears when its stack activates it; a stand-alone one once created.
    Timer {
        interval: 0
        running: true
        onTriggered: if (root.vm && !root.stack) root.vm.appear()
    }
    StackView.onActivated: if (vm) vm.appear()

    focus: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F5 && root.vm) {
            root.vm.refresh()
            event.accepted = true
        }
    }

    ThemeBackground {
        anchors.fill: parent
    }

    component GlassCapsule: Item {
        id: capsule
        property string symbol
        property string label
        signal clicked()
        implicitWidth: label.length > 0 ? labelText.implicitWidth + 32 : 44
        implicitHeight: 44
        GlassSurface {
            anchors.fill: parent
            shape: "capsule"
        }
        Image {
            anchors.centerIn: parent
            visible: capsule.symbol.length > 0
            width: 16
            height: 16
            source: visible ? Styling.symbolSource(capsule.symbol, root.primary) : ""
            sourceSize.width: 32
            sourceSize.height: 32
        }
        Text {
            id: labelText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, capsule.width - 16)
            visible: capsule.label.length > 0
            text: capsule.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.primary
        }
        TapHandler { onTapped: capsule.clicked() }
    }

    // The navigation bar: back, the account's name, and the actions.
    Item {
        id: bar
        objectName: "accountDetailBar"
        width: root.width
        height: 52
        z: 2
        Item {
            objectName: "accountDetailBack"
            visible: root.stack !== null && root.stack.depth > 1
            x: 8
            width: 44
            height: parent.height
            Image {
                anchors.centerIn: parent
                width: 20
                height: 20
                source: Styling.symbolSource("chevron.left", root.primary)
                sourceSize.width: 40
                sourceSize.height: 40
            }
            TapHandler {
                onTapped: {
                    root.backRequested()
                    if (root.stack)
                        root.stack.pop()
                }
            }
        }
        Text {
            objectName: "accountDetailTitle"
            // The name as typed: centred on the bar while it fits between the back button and
            // the actions, else it takes the room between them and ends in "…".
            readonly property bool elidesUserText: true
            readonly property real leftEdge: 60
            readonly property real rightEdge: actions.x - 8
            readonly property real centredRoom: Math.max(0, 2 * Math.min(parent.width / 2 - leftEdge, rightEdge - parent.width / 2))
            readonly property bool centred: implicitWidth <= centredRoom
            anchors.verticalCenter: parent.verticalCenter
            x: centred ? (parent.width - width) / 2 : leftEdge
            width: centred ? implicitWidth : Math.max(0, rightEdge - leftEdge)
            horizontalAlignment: centred ? Text.AlignHCenter : Text.AlignLeft
            elide: Text.ElideRight
            text: root.vm ? root.vm.accountName : ""
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.primary
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Rectangle {
                objectName: "redeemButton"
                visible: root.vm !== null && root.vm.showsRedeemButton
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: redeemText.implicitWidth + 24
                implicitHeight: redeemText.implicitHeight + 12
                radius: height / 2
                color: Styling.linkColor
                Text {
                    id: redeemText
                    anchors.centerIn: parent
                    text: LocalizationManager.loc("Redimir")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.bold: true
                    color: "white"
                }
                TapHandler { onTapped: root.vm.redeem() }
            }
            Item {
                objectName: "adjustButton"
                width: 32
                height: 32
                Image {
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    source: Styling.symbolSource("plus.forwardslash.minus", root.primary)
                    sourceSize.width: 36
                    sourceSize.height: 36
                }
                TapHandler { onTapped: root.vm.adjustBalance() }
            }
            Item {
                objectName: "addButton"
                width: 32
                height: 32
                Image {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    source: Styling.symbolSource("plus", root.primary)
                    sourceSize.width: 40
                    sourceSize.height: 40
                }
                TapHandler { onTapped: root.vm.addMovement() }
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "accountDetailScroll"
        y: bar.height
        width: root.width
        height: root.height - bar.height
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}
        // Pulling the content down far enough books pending yields.
        onDragEnded: if (contentY < -70 && root.vm) root.vm.refresh()

        ColumnLayout {
            id: content
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 20

            AccountStateCard {
                objectName: "accountStateCard"
                Layout.fillWidth: true
                card: root.vm ? root.vm.stateCard : ({})
                onAdjustRequested: root.vm.adjustBalance()
            }

            RowLayout {
                objectName: "monthSelector"
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 8
                GlassCapsule {
                    objectName: "previousMonth"
                    symbol: "chevron.left"
                    onClicked: root.vm.stepMonth(-1)
                }
                GlassCapsule {
                    objectName: "monthTitle"
                    Layout.fillWidth: true
                    label: root.vm ? root.vm.monthTitle : ""
                    onClicked: root.vm.openMonthPicker()
                }
                GlassCapsule {
                    objectName: "nextMonth"
                    symbol: "chevron.right"
                    onClicked: root.vm.stepMonth(1)
                }
            }

            Item {
                objectName: "monthlySummary"
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + 32
                GlassSurface {
                    anchors.fill: parent
                    shape: "rect"
                    cornerRadius: 32
                }
                // The line of a 17 px amount, kept when a long one shrinks.
                FontMetrics {
                    id: summaryLine
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                ColumnLayout {
                    id: summary
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 16
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: LocalizationManager.loc("Resumen del Mes")
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.bold: true
                        color: root.primary
                    }
                    // Two halves of the card; an amount too wide for its half shrinks to fit.
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        Repeater {
                            model: [
                                { key: "Ingresos", label: root.vm ? root.vm.incomeTitle : "", text: root.vm ? root.vm.incomeText : "", tone: "#34C759" },
                                { key: "Gastos", label: root.vm ? root.vm.expenseTitle : "", text: root.vm ? root.vm.expenseText : "", tone: "#FF3B30" }
                            ]
                            ColumnLayout {
                                id: column
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                spacing: 4
                                Text {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 10
                                    text: column.modelData.label
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    color: root.secondary
                                }
                                Text {
                                    objectName: "summary" + column.modelData.key
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    Layout.preferredHeight: summaryLine.height
                                    verticalAlignment: Text.AlignVCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 11
                                    text: column.modelData.text
                                    textFormat: Text.PlainText
                                    font.pixelSize: 17
                                    font.weight: Font.DemiBold
                                    color: column.modelData.tone
                                }
                            }
                        }
                    }
                }
            }

            // The month's movements.
            ColumnLayout {
                objectName: "movementsSection"
                Layout.fillWidth: true
                spacing: 16
                Text {
                    text: LocalizationManager.loc("Movimientos del Mes")
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: root.primary
                }
                Rectangle {
                    objectName: "searchRow"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    implicitHeight: searchLine.implicitHeight + 20
                    radius: 10
                    color: root.dark ? Qt.rgba(0.17, 0.17, 0.18, 1) : Qt.rgba(0.95, 0.95, 0.97, 1)
                    RowLayout {
                        id: searchLine
                        x: 10
                        y: 10
                        width: parent.width - 20
                        Image {
                            Layout.preferredWidth: 16
                            Layout.preferredHeight: 16
                            source: Styling.symbolSource("magnifyingglass", root.secondary)
                            sourceSize.width: 32
                            sourceSize.height: 32
                        }
                        TextField {
                            id: searchField
                            objectName: "searchField"
                            Layout.fillWidth: true
                            placeholderText: LocalizationManager.loc("Buscar movimiento")
                            inputMethodHints: Qt.ImhNoPredictiveText
                            background: Item {}
                            color: root.primary
                            text: root.vm ? root.vm.searchText : ""
                            onTextEdited: root.vm.searchText = text
                        }
                        Image {
                            objectName: "searchClear"
                            visible: root.vm !== null && root.vm.searchText.length > 0
                            Layout.preferredWidth: 16
                            Layout.preferredHeight: 16
                            source: Styling.symbolSource("xmark.circle.fill", root.secondary)
                            sourceSize.width: 32
                            sourceSize.height: 32
                            TapHandler { onTapped: root.vm.searchText = "" }
                        }
                    }
                }
                Text {
                    objectName: "emptyText"
                    visible: root.vm !== null && root.vm.days.length === 0
                    topPadding: 8
                    bottomPadding: 8
                    text: root.vm ? root.vm.emptyText : ""
                    textFormat: Text.PlainText
                    color: root.secondary
                }
                Repeater {
                    objectName: "dayCards"
                    model: root.vm ? root.vm.days : []
                    Item {
                        id: day
                        required property var modelData
                        objectName: "dayCard"
                        Layout.fillWidth: true
                        implicitHeight: dayColumn.implicitHeight + 32
                        GlassSurface {
                            anchors.fill: parent
                            shape: "rect"
                            cornerRadius: 24
                        }
                        ColumnLayout {
                            id: dayColumn
                            x: 16
                            y: 16
                            width: parent.width - 32
                            spacing: 8
                            Text {
                                objectName: "dayHeader"
                                text: day.modelData.dateText
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.bold: true
                                color: root.secondary
                            }
                            Repeater {
                                model: day.modelData.singles
                                AccountMovementRow {
                                    required property var modelData
                                    Layout.fillWidth: true
                                    row: modelData
                                    onOpened: id => root.vm.openOccurrence(id)
                                    onDeleteRequested: id => root.vm.requestDelete(id)
                                    onUndoRequested: id => root.vm.undoPayment(id)
                                }
                            }
                            Repeater {
                                model: day.modelData.receipts
                                AccountReceiptCard {
                                    required property var modelData
                                    Layout.fillWidth: true
                                    receipt: modelData
                                    onToggled: key => root.vm.toggleReceipt(key)
                                    onItemOpened: id => root.vm.openOccurrence(id)
                                    onDeleteRequested: key => root.vm.requestReceiptDelete(key)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Black under the open movement editor, safe areas included.
    Rectangle {
        objectName: "editorCover"
        anchors.fill: parent
        z: 5
        color: "black"
        visible: opacity > 0
        opacity: root.vm !== null && root.vm.showingAddTransaction ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    // The discrepancy check, the movement detail and the movement editor, one at a time.
    AccountDetailSheets {
        anchors.fill: parent
        z: 10
        viewModel: root.vm
    }

    AccountMonthPickerSheet {
        anchors.fill: parent
        z: 11
        viewModel: root.vm
    }

    // The series and instalment options and the receipt alert.
    MovementDeleteDialogs {
        anchors.fill: parent
        z: 12
        actions: root.actions
    }

    AppAlert {
        id: deleteAlert
        objectName: "deleteAlert"
        z: 13
        shown: root.vm !== null && root.vm.showingDeleteAlert
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Eliminar Movimiento")
        message: root.vm ? root.vm.deleteAlertMessage : ""
        onClosed: if (root.vm && root.vm.showingDeleteAlert) root.vm.showingDeleteAlert = false
        buttons: [
            { "name": "deleteAlertConfirm", "text": LocalizationManager.loc("Eliminar"), "destructive": true, "action": () => root.vm.confirmDelete() },
            { "name": "deleteAlertCancel", "text": LocalizationManager.loc("Cancelar"), "action": () => root.vm.showingDeleteAlert = false }
        ]
    }

    AppAlert {
        objectName: "errorAlert"
        z: 14
        shown: root.actions !== null && root.actions.errorMessage.length > 0
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Error")
        message: root.actions ? root.actions.errorMessage : ""
        onClosed: if (root.actions) root.actions.clearError()
        buttons: [{ "text": LocalizationManager.loc("Entendido"), "action": () => root.actions.clearError() }]
    }
}
