pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Recurring

// The recurring list's end when the scope has nothing to list: the scope's symbol, title and
// explanation, and a full-width button that opens the editor for a new item.
Column {
    id: empty
    property RecurringTransactionsViewModel viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property RecurringListController list: viewModel ? viewModel.list : null
    readonly property color primary: dark ? "white" : Styling.primaryTextColor
    readonly property color accent: Styling.themeAccent(viewModel ? viewModel.appThemeColor : "", dark)

    objectName: "recurringEmptyState"
    // Compact enough that the button shows whole above the tab bar at rest.
    topPadding: 16
    bottomPadding: 40
    spacing: 12

    AppIconView {
        anchors.horizontalCenter: parent.horizontalCenter
        icon: empty.list ? empty.list.emptySymbol : ""
        symbolSize: 50
        color: Styling.colorWithOpacity(empty.primary, 0.6)
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: empty.list ? empty.list.emptyTitle : ""
        textFormat: Text.PlainText
        font.pixelSize: 20
        font.bold: true
        color: Styling.colorWithOpacity(empty.primary, 0.6)
    }
    Text {
        x: 32
        width: empty.width - 64
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: empty.list ? empty.list.emptyMessage : ""
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: Styling.colorWithOpacity(empty.primary, 0.4)
    }
    Button {
        objectName: "emptyStateAdd"
        x: 40
        width: empty.width - 80
        height: 50
        onClicked: empty.viewModel.presentation.showingAddTransaction = true
        background: Rectangle {
            radius: 12
            color: empty.accent
        }
        contentItem: Item {
            implicitHeight: 50
            Row {
                spacing: 6
                anchors.centerIn: parent
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "plus"
                    symbolSize: 15
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: empty.list ? empty.list.emptyButtonText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }
    }
}
