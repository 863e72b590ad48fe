import QtQuick
import Cofrelo.Components
import Cofrelo.CategoryExpenses

// The rows reach this file's ids through their context.
// qmllint disable unqualified

// One category's movements: icon on the category colour, title, date, forecast mark, amount
// in the movement's currency with its code when it is not the base currency.
Item {
    id: root
    property CategoryDetailViewModel viewModel: null
    readonly property color tint: Styling.color(viewModel ? viewModel.categoryColor : "#8E8E93")
    signal closeRequested()
    objectName: "categoryDetailView"

    Item {
        id: bar
        width: root.width
        height: 44
        Text {
            anchors.centerIn: parent
            width: parent.width - 100
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.viewModel ? root.viewModel.categoryName : ""
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.bold: true
            color: Styling.darkAppearance ? "white" : Styling.primaryTextColor
        }
        Text {
            objectName: "closeCategoryDetail"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "✕"
            font.pixelSize: 15
            font.bold: true
            color: Styling.secondaryTextColor
            ClosingTapHandler { onClosingTap: root.closeRequested() }
        }
    }

    Text {
        objectName: "categoryDetailEmpty"
        x: 20
        y: bar.height + 12
        visible: root.viewModel !== null && root.viewModel.showsEmptyMessage
        text: LocalizationManager.loc("No hay movimientos en esta categoría.")
        font.pixelSize: 15
        color: Styling.secondaryTextColor
    }

    ListView {
        objectName: "categoryDetailList"
        y: bar.height
        width: root.width
        height: root.height - bar.height
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: root.viewModel ? root.viewModel.rows : []
        delegate: Item {
            id: line
            required property var modelData
            required property int index
            objectName: "categoryDetailRow" + index
            width: ListView.view.width
            height: 64
            Rectangle {
                id: icon
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 20
                color: Styling.colorWithOpacity(root.tint, 0.2)
                AppIconView {
                    anchors.centerIn: parent
                    icon: line.modelData.icon
                    defaultIcon: "dollarsign.circle.fill"
                    color: root.tint
                }
            }
            Column {
                x: icon.x + icon.width + 12
                width: amounts.x - x - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: line.modelData.title
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    color: Styling.darkAppearance ? "white" : Styling.primaryTextColor
                }
                Row {
                    spacing: 6
                    Text {
                        text: line.modelData.dateText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: Styling.secondaryTextColor
                    }
                    Rectangle {
                        objectName: "forecastMark"
                        visible: line.modelData.isForecast
                        width: forecast.implicitWidth + 12
                        height: forecast.implicitHeight + 4
                        radius: 4
                        color: Styling.colorWithOpacity("orange", 0.2)
                        Text {
                            id: forecast
                            anchors.centerIn: parent
                            text: LocalizationManager.loc("Previsión")
                            font.pixelSize: 11
                            color: "orange"
                        }
                    }
                }
            }
            Column {
                id: amounts
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    x: parent.width - width
                    text: line.modelData.amountText
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: line.modelData.isForecast ? "orange" : (Styling.darkAppearance ? "white" : Styling.primaryTextColor)
                }
                Rectangle {
                    objectName: "currencyMark"
                    x: parent.width - width
                    visible: line.modelData.currencyMark !== ""
                    width: mark.implicitWidth + 8
                    height: mark.implicitHeight + 2
                    radius: 3
                    color: Styling.colorWithOpacity(Styling.secondaryTextColor, 0.15)
                    Text {
                        id: mark
                        anchors.centerIn: parent
                        text: line.modelData.currencyMark
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.bold: true
                        color: Styling.secondaryTextColor
                    }
                }
            }
            TapHandler {
                enabled: line.modelData.opensDetail
                onTapped: root.viewModel.selectRow(line.modelData.id)
            }
        }
    }
}
