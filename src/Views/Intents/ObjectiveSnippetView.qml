pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Intents

// An objective: its percentage or completed mark, what is missing, the saved share, saved and target.
SnippetCard {
    id: root
    property ObjectiveSnippetViewModel viewModel: null
    readonly property bool completed: viewModel ? viewModel.isCompleted : false
    symbol: "target"
    tint: "#30B0C7"
    titleIsName: true
    title: viewModel ? viewModel.snippet.title : ""
    badgeText: viewModel ? viewModel.badgeText : ""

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
            color: root.completed ? root.tint : root.primaryColor
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 24
            elide: Text.ElideRight
        }
    }
    SnippetProgressBar {
        fillName: "progressFill"
        ratio: root.viewModel ? root.viewModel.progressRatio : 0
        trackColor: root.secondaryColor
        fillColor: root.tint
    }
    SnippetFooter {
        leading: root.viewModel ? root.viewModel.savedText : ""
        trailing: root.viewModel ? root.viewModel.targetText : ""
        textColor: root.secondaryColor
    }
}
