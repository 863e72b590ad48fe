pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Budgets

// The budgets screen, plain: the period selector, the two totals, the search and one row
// per budget with its spending against its monthly limit; the period picker sheet above.
Item {
    id: root
    objectName: "budgetsView"
    property BudgetsViewModel viewModel: null
    // Pushed by a caller that shows a back button for it.
    signal backRequested()

    readonly property bool dark: Styling.darkAppearance
    readonly property color textColor: dark ? "#FFFFFF" : "#1C1C1E"
    readonly property color accent: Styling.themeAccent(viewModel ? viewModel.appThemeColor : Styling.themeColorHex, dark)

    Rectangle {
        anchors.fill: parent
        color: root.dark ? "#000000" : "#F2F2F7"
    }

    Column {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        spacing: 12
        visible: root.viewModel !== null

        Text {
            objectName: "budgetsBack"
            visible: root.viewModel !== null && root.viewModel.isSubpage
            text: "‹ " + LocalizationManager.loc("Inicio")
            textFormat: Text.PlainText
            font.pixelSize: 17
            color: root.accent
            MouseArea {
                anchors.fill: parent
                onClicked: root.backRequested()
            }
        }

        Text {
            text: LocalizationManager.loc("Presupuestos")
            textFormat: Text.PlainText
            font.pixelSize: 32
            font.weight: Font.Bold
            color: root.textColor
        }

        PeriodSelector {
            objectName: "periodSelector"
            width: parent.width
            model: root.viewModel ? root.viewModel.period : null
            textColor: root.textColor
        }

        Row {
            width: parent.width
            spacing: 12
            Repeater {
                model: root.viewModel ? [
                    { name: "totalSpent", label: LocalizationManager.loc("Gastado"), value: root.viewModel.totalSpentText },
                    { name: "totalBudgeted", label: LocalizationManager.loc("Presupuestado"), value: root.viewModel.totalBudgetedText }
                ] : []
                Column {
                    required property var modelData
                    objectName: modelData.name
                    width: (header.width - 12) / 2
                    Text {
                        text: parent.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: Styling.colorWithOpacity(root.textColor, 0.6)
                    }
                    Text {
                        text: parent.modelData.value
                        textFormat: Text.PlainText
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        color: root.textColor
                    }
                }
            }
        }

        TextField {
            objectName: "budgetSearch"
            width: parent.width
            placeholderText: LocalizationManager.loc("Buscar")
            text: root.viewModel ? root.viewModel.searchText : ""
            onTextEdited: root.viewModel.searchText = text
        }
    }

    ListView {
        objectName: "budgetRows"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 12
        clip: true
        model: root.viewModel ? root.viewModel.rows : null
        delegate: Item {
            id: budgetRow
            required property string title
            required property string spentText
            required property string limitText
            required property real progress
            width: ListView.view.width
            height: 64
            Column {
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.topMargin: 8
                spacing: 6
                Item {
                    width: parent.width
                    height: nameText.implicitHeight
                    Text {
                        id: nameText
                        anchors.left: parent.left
                        text: budgetRow.title
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: root.textColor
                    }
                    Text {
                        anchors.right: parent.right
                        text: budgetRow.spentText + " / " + budgetRow.limitText
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: Styling.colorWithOpacity(root.textColor, 0.7)
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 6
                    radius: 3
                    color: Styling.colorWithOpacity(root.textColor, 0.12)
                    Rectangle {
                        width: parent.width * budgetRow.progress
                        height: parent.height
                        radius: 3
                        color: budgetRow.progress >= 1 ? "#FF3B30" : root.accent
                    }
                }
            }
        }
    }

    PeriodPickerSheet {
        anchors.fill: parent
        model: root.viewModel ? root.viewModel.period : null
    }
}
