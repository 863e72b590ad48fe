import QtQuick
import Cofrelo.Components
import Cofrelo.Objectives

// How far the objective has come: accumulated and target, the bar, the percentage and the
// amount missing or the completed mark.
Item {
    id: root
    property UpdateObjectiveProgressViewModel viewModel: null
    property color accent: Styling.defaultThemeColor
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    readonly property var summary: viewModel ? viewModel.summary : ({})

    objectName: "progressSummaryCard"
    implicitHeight: content.implicitHeight + 28

    GlassSurface {
        anchors.fill: parent
        glassType: "regular"
        tinted: true
        tint: Styling.colorWithOpacity(root.accent, 0.2)
        shape: "rect"
        cornerRadius: 22
    }

    Column {
        id: content
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(accumulated.implicitHeight, target.implicitHeight)
            Column {
                id: accumulated
                spacing: 2
                Text {
                    text: LocalizationManager.loc("Acumulado")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.secondary
                }
                Text {
                    objectName: "accumulatedText"
                    text: root.summary.accumulatedText ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.bold: true
                    color: root.primary
                }
            }
            Column {
                id: target
                anchors.right: parent.right
                spacing: 2
                Text {
                    anchors.right: parent.right
                    text: LocalizationManager.loc("Meta final")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.secondary
                }
                Text {
                    anchors.right: parent.right
                    text: root.summary.targetText ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.bold: true
                    color: root.secondary
                }
            }
        }

        Item {
            width: parent.width
            height: 7
            Rectangle {
                anchors.fill: parent
                radius: 3.5
                color: Styling.colorWithOpacity(root.primary, 0.08)
            }
            Rectangle {
                objectName: "progressFill"
                width: parent.width * (root.summary.fraction ?? 0)
                height: 7
                radius: 3.5
                color: root.accent
            }
        }

        Item {
            width: parent.width
            height: Math.max(percent.implicitHeight, status.height)
            Text {
                id: percent
                objectName: "percentText"
                text: root.summary.percentText ?? ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.bold: true
                color: root.accent
            }
            Item {
                id: status
                anchors.right: parent.right
                width: root.summary.isCompleted ? done.implicitWidth : remaining.implicitWidth
                height: Math.max(done.implicitHeight, remaining.implicitHeight)
                Text {
                    id: remaining
                    objectName: "remainingText"
                    anchors.right: parent.right
                    visible: !root.summary.isCompleted
                    text: root.summary.remainingText ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.secondary
                }
                Row {
                    id: done
                    objectName: "completedMark"
                    anchors.right: parent.right
                    visible: root.summary.isCompleted === true
                    spacing: 3
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "checkmark.circle.fill"
                        defaultIcon: "checkmark.circle.fill"
                        symbolSize: 11
                        color: Styling.positiveColor
                    }
                    Text {
                        text: LocalizationManager.loc("¡Objetivo cumplido!")
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.bold: true
                        color: Styling.positiveColor
                    }
                }
            }
        }
    }
}
