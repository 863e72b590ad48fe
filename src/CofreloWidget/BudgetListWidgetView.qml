pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Widget

// The budget list widget: title and month, then two or four budget rows or the empty state.
// A tap anywhere opens the budgets screen.
Item {
    id: root
    required property BudgetListWidgetViewModel model

    readonly property color primaryColor: root.model.dark ? "white" : "black"
    readonly property color secondaryColor: root.model.dark ? Qt.rgba(0.92, 0.92, 0.96, 0.6) : Qt.rgba(0.24, 0.24, 0.26, 0.6)

    implicitWidth: 364
    implicitHeight: 170

    WidgetBackgroundView {
        anchors.fill: parent
        dark: root.model.dark
        accentedOrLiquidGlass: root.model.isAccentedOrLiquidGlass
        list: true
    }

    MouseArea {
        objectName: "budgetListTapArea"
        anchors.fill: parent
        onClicked: root.model.open()
        onPressAndHold: root.model.requestConfiguration()
    }
    // One button each (see FinanceCardWidgetView).
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: root.model.requestConfiguration()
        onPressAndHold: root.model.requestConfiguration()
    }

    // The platform's content margins around the widget.
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 2
            spacing: 6
            Text {
                objectName: "budgetListTitle"
                text: root.model.title
                color: root.primaryColor
                font.pixelSize: 13
                font.bold: true
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "budgetListMonth"
                text: root.model.monthName
                color: root.secondaryColor
                font.pixelSize: 11
                font.weight: WidgetFontWeights.drawn(Font.Medium)
            }
        }

        ColumnLayout {
            visible: root.model.showsEmptyState || root.model.unavailableText !== ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 6
            Item { Layout.fillHeight: true }
            AppIconView {
                Layout.alignment: Qt.AlignHCenter
                visible: root.model.unavailableText === ""
                icon: "chart.pie"
                symbolSize: 28
                color: root.secondaryColor
            }
            Text {
                objectName: "budgetListEmptyTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.model.unavailableText !== "" ? root.model.unavailableText : root.model.emptyTitle
                color: root.primaryColor
                font.pixelSize: 13
                font.weight: WidgetFontWeights.drawn(Font.DemiBold)
            }
            Text {
                Layout.fillWidth: true
                visible: root.model.unavailableText === ""
                text: root.model.emptyMessage
                color: root.secondaryColor
                font.pixelSize: 10
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Item { Layout.fillHeight: true }
        }

        ColumnLayout {
            visible: !root.model.showsEmptyState && root.model.unavailableText === ""
            Layout.fillWidth: true
            spacing: root.model.itemSpacing
            Repeater {
                model: root.model.rows
                delegate: WidgetBudgetRow {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    row: modelData
                    rowIndex: index
                    viewModel: root.model
                    primaryColor: root.primaryColor
                    secondaryColor: root.secondaryColor
                }
            }
        }

        // Keeps the rows under the header.
        Item {
            visible: !root.model.showsEmptyState && root.model.unavailableText === ""
            Layout.fillHeight: true
        }
    }
}
