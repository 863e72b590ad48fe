pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Budgets

// One budget for the screen's period: a navigation bar with "Detalle de Presupuesto" and the
// close button, the summary card (icon, category, month, edit button, limit, spent and
// remaining), then "Movimientos (n)" with the empty state or one row per movement. A tapped
// row opens the movement's detail over the sheet.
Item {
    id: root
    objectName: "budgetDetailSheet"
    property BudgetDetailSheetModel viewModel: null

    readonly property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    readonly property color categoryColor: Styling.color(viewModel ? viewModel.colorHex : "#FF9F0A")
    readonly property color themeColor: Styling.surfaceColor(Styling.themeColorHex)
    readonly property color red: Styling.destructiveColor
    readonly property color green: Styling.positiveColor

    width: 390
    height: 800

    // One figure of the summary: a caption over an amount.
    component Figure: Column {
        id: figure
        property string label
        property string amount
        property color amountColor
        property bool trailing: false
        spacing: 2
        Text {
            anchors.right: figure.trailing ? figure.right : undefined
            text: figure.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Styling.colorWithOpacity(Styling.foregroundColor, 0.6)
        }
        Text {
            anchors.right: figure.trailing ? figure.right : undefined
            text: figure.amount
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: figure.amountColor
        }
    }

    // Navigation bar.
    Item {
        id: navBar
        width: parent.width
        height: 52
        Text {
            anchors.centerIn: parent
            text: LocalizationManager.loc("Detalle de Presupuesto")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.bold: true
            color: root.primary
        }
        Item {
            objectName: "detailClose"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            AppIconView { anchors.centerIn: parent; icon: "xmark"; defaultIcon: "xmark"; symbolSize: 15; color: root.secondary }
            ClosingTapHandler { onClosingTap: root.viewModel.close() }
        }
    }

    // Summary card.
    Item {
        id: card
        objectName: "detailSummary"
        x: 16
        y: navBar.height + 16
        width: parent.width - 32
        height: cardColumn.implicitHeight + 36

        Rectangle {
            anchors.fill: parent
            radius: 24
            color: root.dark ? Styling.color("#101012") : Styling.color("#F2F2F7")
            Rectangle {
                anchors.fill: parent
                radius: 24
                color: Styling.colorWithOpacity(root.themeColor, root.dark ? 0.06 : 0.04)
                border.width: 1
                border.color: Styling.colorWithOpacity(root.themeColor, root.dark ? 0.18 : 0.12)
            }
        }

        Column {
            id: cardColumn
            x: 18
            y: 18
            width: parent.width - 36
            spacing: 14

            Item {
                width: parent.width
                height: 48
                Rectangle {
                    id: iconCircle
                    width: 48
                    height: 48
                    radius: 24
                    color: Styling.colorWithOpacity(root.categoryColor, 0.25)
                    AppIconView {
                        anchors.centerIn: parent
                        icon: root.viewModel ? root.viewModel.icon : ""
                        defaultIcon: "tag.fill"
                        symbolSize: 22
                        color: root.categoryColor
                    }
                }
                Column {
                    anchors.left: iconCircle.right
                    anchors.leftMargin: 14
                    anchors.right: editButton.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "detailTitle"
                        width: parent.width
                        text: root.viewModel ? root.viewModel.title : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 20
                        font.bold: true
                        color: root.primary
                    }
                    Text {
                        objectName: "detailMonth"
                        text: root.viewModel ? root.viewModel.monthName : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: root.secondary
                    }
                }
                Item {
                    id: editButton
                    objectName: "detailEdit"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    AppIconView { anchors.centerIn: parent; icon: "pencil.circle.fill"; defaultIcon: "pencil.circle.fill"; symbolSize: 26; color: root.categoryColor }
                    TapHandler { onTapped: root.viewModel.edit() }
                }
            }

            Item {
                width: parent.width
                height: Math.max(budgeted.implicitHeight, spentColumn.implicitHeight)
                Figure {
                    id: budgeted
                    objectName: "figureBudgeted"
                    label: LocalizationManager.loc("Presupuestado")
                    amount: root.viewModel ? root.viewModel.limitText : ""
                    amountColor: root.primary
                }
                Row {
                    anchors.right: parent.right
                    spacing: 20
                    Figure {
                        id: spentColumn
                        objectName: "figureSpent"
                        trailing: true
                        label: LocalizationManager.loc("Gastado")
                        amount: root.viewModel ? root.viewModel.spentText : ""
                        amountColor: root.viewModel && root.viewModel.isOverLimit ? root.red : root.primary
                    }
                    Figure {
                        objectName: "figureRemaining"
                        trailing: true
                        label: LocalizationManager.loc("Restante")
                        amount: root.viewModel ? root.viewModel.remainingText : ""
                        amountColor: root.viewModel && root.viewModel.remainingIsNegative ? root.red : root.green
                    }
                }
            }
        }
    }

    // Movements.
    Text {
        id: movementsHeader
        objectName: "movementsHeader"
        x: 16
        y: card.y + card.height + 16
        text: root.viewModel ? root.viewModel.movementsHeader : ""
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: root.primary
    }

    Column {
        objectName: "detailEmptyState"
        visible: root.viewModel !== null && root.viewModel.isEmpty
        anchors.horizontalCenter: parent.horizontalCenter
        y: movementsHeader.y + movementsHeader.height + 50 + (root.height - movementsHeader.y - movementsHeader.height - 50 - height) / 2
        spacing: 12
        AppIconView {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "tray"
            defaultIcon: "tray"
            symbolSize: 40
            color: Styling.colorWithOpacity(root.primary, 0.3)
        }
        Text {
            text: LocalizationManager.loc("Sin movimientos registrados este mes")
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: root.secondary
        }
    }

    ListView {
        objectName: "detailMovements"
        visible: root.viewModel !== null && !root.viewModel.isEmpty
        y: movementsHeader.y + movementsHeader.height + 10
        width: root.width
        height: root.height - y
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: root.viewModel ? root.viewModel.rows : null
        delegate: Item {
            id: movement
            required property string occurrenceId
            required property string title
            required property string dateText
            required property string amountText
            required property string icon
            required property bool isPending
            width: ListView.view.width
            height: 54
            Rectangle {
                id: movementIcon
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 38
                height: 38
                radius: 19
                color: Styling.colorWithOpacity(root.categoryColor, 0.15)
                AppIconView {
                    anchors.centerIn: parent
                    icon: movement.icon
                    defaultIcon: "dollarsign.circle.fill"
                    symbolSize: 16
                    color: root.categoryColor
                }
            }
            Column {
                anchors.left: movementIcon.right
                anchors.leftMargin: 12
                anchors.right: amount.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    text: movement.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    color: root.primary
                }
                Row {
                    spacing: 6
                    Text {
                        text: movement.dateText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.secondary
                    }
                    Rectangle {
                        objectName: "pendingBadge"
                        visible: movement.isPending
                        width: pendingText.implicitWidth + 12
                        height: pendingText.implicitHeight + 4
                        radius: 4
                        color: Qt.rgba(1, 0.58, 0, 0.2)
                        Text {
                            id: pendingText
                            anchors.centerIn: parent
                            text: LocalizationManager.loc("Pendiente")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Styling.warningColor
                        }
                    }
                }
            }
            Text {
                id: amount
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: movement.amountText
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.bold: true
                color: root.red
            }
            TapHandler { onTapped: root.viewModel.selectOccurrence(movement.occurrenceId) }
        }
    }

    // The movement's detail over the sheet.
    Item {
        objectName: "movementDetailSheet"
        anchors.fill: parent
        z: 10
        visible: root.viewModel !== null && root.viewModel.detail !== null
        MouseArea {
            anchors.fill: parent
            onClicked: root.viewModel.closeDetail()
        }
        BottomSheetBackground {
            id: detailBackground
            y: 20
            width: parent.width
            height: parent.height - 20
            radius: Styling.standardSheetCornerRadius(root.width, root.height)
            themeColor: root.themeColor
            MouseArea { anchors.fill: parent }
        }
        // Loaded by URL: an inline component cannot be created from the sheet that hosts this one.
        Loader {
            id: movementDetail
            anchors.fill: detailBackground
            active: root.viewModel !== null && root.viewModel.detail !== null
            source: "qrc:/qt/qml/Cofrelo/TransactionDetail/TransactionDetailView.qml"
        }
        Binding {
            target: movementDetail.item
            when: movementDetail.item !== null
            property: "viewModel"
            value: root.viewModel ? root.viewModel.detail : null
        }
    }
}
