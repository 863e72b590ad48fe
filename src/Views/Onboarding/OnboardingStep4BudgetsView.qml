import QtQuick
import QtQuick.Layouts
import Cofrelo.Budgets
import Cofrelo.Components
import Cofrelo.Onboarding

// The row delegates and the sheet's editor are created by the shared page, so they reach this
// file's ids through its context.
// qmllint disable unqualified

// The budgets page of the onboarding: the invitation to set a first monthly limit, or the
// budgets set so far with their limits; both buttons open a new, empty budget editor.
OnboardingListStepPage {
    id: page
    viewModel: OnboardingStep4BudgetsViewModel {}
    names: "budgetStep"
    accent: "#FF9500"
    badgeSymbol: "chart.pie.fill"
    title: LocalizationManager.loc("Define tus Presupuestos")
    description: LocalizationManager.loc("Establece límites mensuales para categorías clave como Alimentos, Transporte o Entretenimiento.")
    emptySymbol: "chart.bar.xaxis"
    emptyTitle: LocalizationManager.loc("Sin presupuestos asignados")
    emptyText: LocalizationManager.loc("Fijar un presupuesto te ayuda a saber con exactitud cuánto puedes gastar sin comprometer tus ahorros.")
    createLabel: LocalizationManager.loc("Crear Mi Primer Presupuesto")

    rowDelegate: Component {
        Rectangle {
            id: row
            required property string name
            required property string icon
            required property string colorHex
            required property string limitText
            required property int index
            readonly property color tint: Styling.color(colorHex)
            objectName: "budgetStepRow" + index
            Layout.fillWidth: true
            implicitHeight: rowContent.implicitHeight + 28
            radius: 16
            color: page.cardColor
            border.width: 1
            border.color: page.outlineColor
            RowLayout {
                id: rowContent
                anchors.fill: parent
                anchors.margins: 14
                spacing: 14
                Rectangle {
                    implicitWidth: 42
                    implicitHeight: 42
                    radius: 12
                    color: Styling.colorWithOpacity(row.tint, 0.2)
                    AppIconView {
                        anchors.centerIn: parent
                        icon: row.icon
                        defaultIcon: "tag.fill"
                        emojiSize: 18
                        symbolSize: 18
                        color: row.tint
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    Text {
                        objectName: "budgetStepRowName"
                        Layout.fillWidth: true
                        text: row.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: page.primaryColor
                    }
                    Text {
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("Límite mensual")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: page.secondaryColor
                    }
                }
                Text {
                    objectName: "budgetStepRowLimit"
                    text: row.limitText
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: page.primaryColor
                }
            }
        }
    }

    editorComponent: Component {
        AddBudgetView {
            viewModel: page.viewModel.editor
            width: page.sheet.width
            height: page.sheet.sheetHeight - 14
        }
    }
}
