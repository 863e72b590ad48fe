import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Budgets

// One budget in the list: the title line with the limit, then a capsule bar whose fill grows
// with the share spent, the icon at its leading end and the free and spent amounts inside
// the fill or just to its right. A tap selects; a long press (or right click) offers edit
// and delete. Values and geometry come from the view-model and BudgetItemRowRules.
Item {
    id: row
    property string budgetId
    property string title
    property string limitText
    property string remainingText
    property string spentText
    property real progress: 0
    property bool remainingIsNegative: false
    property bool isOverBudget: false
    property string colorHex: "#FF9F0A"
    property string icon: ""
    property bool contentIsDark: false
    signal selected()
    signal editRequested()
    signal deleteRequested()

    readonly property real barHeight: 48
    readonly property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    readonly property color red: Styling.destructiveColor
    readonly property color content: contentIsDark ? Qt.rgba(0.1, 0.1, 0.1, 1) : "white"
    readonly property var geometry: BudgetItemRowRules.barGeometry(progress, width)

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: row.width
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, limit.implicitHeight)
            Text {
                id: titleText
                objectName: "budgetRowTitle"
                anchors.left: parent.left
                anchors.right: limit.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: row.primary
            }
            Text {
                id: limit
                objectName: "budgetRowLimit"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: LocalizationManager.loc("Límite: ") + row.limitText
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pixelSize: 13
                font.weight: Font.Medium
                color: row.secondary
            }
        }

        Item {
            objectName: "budgetRowBar"
            width: parent.width
            height: row.barHeight

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: row.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.05)
            }
            Rectangle {
                objectName: "budgetRowFill"
                width: row.geometry.fillWidth
                height: parent.height
                radius: height / 2
                color: row.isOverBudget ? row.red : Styling.color(row.colorHex)
                Behavior on width { SpringAnimation { spring: 3.5; damping: 0.35 } }
            }
            AppIconView {
                width: row.barHeight
                height: row.barHeight
                icon: row.icon
                defaultIcon: "tag.fill"
                symbolSize: 19
                color: row.content
            }
            // Inside the fill, ending 14 points before its end.
            Column {
                objectName: "budgetRowAmountsInside"
                visible: opacity > 0
                opacity: row.geometry.amountsInside ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                anchors.verticalCenter: parent.verticalCenter
                x: row.geometry.fillWidth - 14 - width
                spacing: 2
                Text {
                    anchors.right: parent.right
                    text: LocalizationManager.loc("Disponible: ") + row.remainingText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.pixelSize: 12
                    font.bold: true
                    color: row.content
                }
                Text {
                    anchors.right: parent.right
                    text: LocalizationManager.loc("Gastado: ") + row.spentText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Styling.colorWithOpacity(row.content, 0.85)
                }
            }
            // To the right of the fill.
            Column {
                objectName: "budgetRowAmountsOutside"
                visible: opacity > 0
                opacity: row.geometry.amountsInside ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 200 } }
                anchors.verticalCenter: parent.verticalCenter
                x: row.geometry.fillWidth + 10
                spacing: 2
                Text {
                    text: LocalizationManager.loc("Disponible: ") + row.remainingText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.pixelSize: 12
                    font.bold: true
                    color: row.remainingIsNegative ? row.red : row.primary
                }
                Text {
                    text: LocalizationManager.loc("Gastado: ") + row.spentText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.pixelSize: 11
                    color: row.secondary
                }
            }
        }
    }

    TapHandler {
        onTapped: row.selected()
        onLongPressed: rowMenu.popup()
    }
    ContextMenuTapHandler {
        contextMenu: rowMenu
    }
    AppMenu {
        id: rowMenu
        AppMenuItem {
            objectName: "budgetRowEdit"
            text: LocalizationManager.loc("Editar Presupuesto")
            onTriggered: row.editRequested()
        }
        AppMenuItem {
            objectName: "budgetRowDelete"
            text: LocalizationManager.loc("Eliminar")
            destructive: true
            onTriggered: row.deleteRequested()
        }
    }
}
