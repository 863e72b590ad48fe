pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Intents

// A budget this month: what is left or exceeded, the spent share of the limit, spent and limit.
SnippetCard {
    id: root
    property BudgetSnippetViewModel viewModel: null
    readonly property bool over: viewModel ? viewModel.isOverBudget : false
    readonly property color statusColor: over ? Styling.destructiveColor : Styling.positiveColor
    symbol: "chart.bar.fill"
    tint: "#FF9500"
    titleIsName: true
    title: viewModel ? viewModel.titleText : ""
    badgeText: viewModel ? viewModel.badgeText : ""
    badgeTint: statusColor

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Text {
            objectName: "amountLabel"
            text: root.viewModel ? root.viewModel.amountLabel : ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.secondaryColor
        }
        Text {
            objectName: "remainingText"
            Layout.fillWidth: true
            text: root.viewModel ? root.viewModel.remainingText : ""
            textFormat: Text.PlainText
            font.pixelSize: 30
            font.bold: true
            color: root.statusColor
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 24
            elide: Text.ElideRight
        }
    }
    SnippetProgressBar {
        fillName: "spentFill"
        ratio: root.viewModel ? root.viewModel.spentRatio : 0
        trackColor: root.secondaryColor
        fillColor: root.over ? "#FF3B30" : root.tint
    }
    SnippetFooter {
        leading: root.viewModel ? root.viewModel.spentText : ""
        trailing: root.viewModel ? root.viewModel.limitText : ""
        textColor: root.secondaryColor
    }
}
