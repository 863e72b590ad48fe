import QtQuick
import Cofrelo.Components
import Cofrelo.Budgets

// No budget to list: what budgets are for, and a button that opens the editor for a new one.
Column {
    id: root
    objectName: "budgetsEmptyState"
    property BudgetsViewModel viewModel: null
    readonly property color themeColor: Styling.surfaceColor(viewModel ? viewModel.appThemeColor : "")
    readonly property color secondary: Styling.colorWithOpacity(Styling.darkAppearance ? "white" : Styling.primaryTextColor, 0.6)

    spacing: 20
    topPadding: 40
    bottomPadding: 40

    AppIconView {
        anchors.horizontalCenter: parent.horizontalCenter
        icon: "chart.pie"
        symbolSize: 50
        color: root.secondary
    }
    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: LocalizationManager.loc("Sin presupuestos configurados")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 20
        font.bold: true
        color: root.secondary
    }
    Text {
        x: 32
        width: root.width - 64
        horizontalAlignment: Text.AlignHCenter
        text: LocalizationManager.loc("Agrega presupuestos por categoría para controlar cuánto gastas en cada rubro mensualmente.")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 15
        color: Styling.colorWithOpacity(root.secondary, 0.7)
    }
    Rectangle {
        objectName: "budgetsEmptyAdd"
        x: 40
        width: root.width - 80
        height: 50
        radius: 12
        color: root.themeColor
        Row {
            anchors.centerIn: parent
            spacing: 6
            AppIconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: "plus"
                symbolSize: 17
                color: Styling.contrastText(root.viewModel ? root.viewModel.appThemeColor : "", Styling.darkAppearance)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: LocalizationManager.loc("Agregar Presupuesto")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Styling.contrastText(root.viewModel ? root.viewModel.appThemeColor : "", Styling.darkAppearance)
            }
        }
        TapHandler {
            onTapped: root.viewModel.presentation.showingAddBudget = true
        }
    }
}
