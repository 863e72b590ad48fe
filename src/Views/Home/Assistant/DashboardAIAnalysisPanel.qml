import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The written analysis of the user's finances: the last one kept, which a click on its text
// or on the button asks for again. Escape or the close button closes it.
Rectangle {
    id: root
    objectName: "dashboardAIAnalysisPanel"
    property FinanceDashboardViewModel viewModel: null
    readonly property DashboardAIAnalysis analysis: analysisModel
    readonly property bool dark: Styling.darkAppearance
    readonly property color accent: Styling.themeAccent(viewModel ? viewModel.appThemeColor : "#34C759", dark)
    readonly property color ink: dark ? "white" : Styling.primaryTextColor
    signal closeRequested()

    implicitHeight: column.implicitHeight + 28
    radius: 24
    color: dark ? Qt.rgba(0.11, 0.11, 0.12, 0.92) : Qt.rgba(1, 1, 1, 0.96)
    border.width: 1
    border.color: dark ? Qt.rgba(1, 1, 1, 0.28) : Qt.rgba(0, 0, 0, 0.08)
    focus: true
    Keys.onEscapePressed: root.closeRequested()

    DashboardAIAnalysis {
        id: analysisModel
        screen: root.viewModel
    }

    MouseArea {
        anchors.fill: parent
        onPressed: mouse => mouse.accepted = true
    }

    Column {
        id: column
        x: 16
        y: 14
        width: parent.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: 28
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle {
                    width: 28
                    height: 28
                    radius: 14
                    color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.18)
                    AppIconView {
                        anchors.centerIn: parent
                        icon: "sparkles"
                        defaultIcon: "sparkles"
                        symbolSize: 13
                        color: root.accent
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizationManager.loc("Análisis financiero")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: root.ink
                }
            }
            Item {
                objectName: "dashboardAIAnalysisClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                AppIconView {
                    anchors.centerIn: parent
                    icon: "xmark.circle.fill"
                    defaultIcon: "xmark.circle.fill"
                    symbolSize: 20
                    color: root.dark ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(0.56, 0.56, 0.58, 0.6)
                }
                TapHandler { onTapped: root.closeRequested() }
            }
        }

        ScrollView {
            id: scroll
            width: parent.width
            height: Math.min(analysisText.implicitHeight, 300)
            contentWidth: availableWidth
            Text {
                id: analysisText
                objectName: "dashboardAIAnalysisText"
                width: scroll.availableWidth
                text: analysisModel.aiAnalysis
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                lineHeight: 1.15
                color: Qt.rgba(root.ink.r, root.ink.g, root.ink.b, 0.9)
                TapHandler {
                    enabled: !analysisModel.isAnalyzing
                    onTapped: analysisModel.runAIAnalysis()
                }
            }
        }

        Rectangle {
            objectName: "dashboardAIAnalysisRun"
            width: parent.width
            height: 38
            radius: 19
            color: analysisModel.isAnalyzing ? Qt.rgba(0.56, 0.56, 0.58, 0.3) : root.accent
            Row {
                anchors.centerIn: parent
                spacing: 8
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: analysisModel.isAnalyzing
                    running: visible
                    width: 20
                    height: 20
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: analysisModel.isAnalyzing ? LocalizationManager.loc("Analizando tus finanzas...")
                        : LocalizationManager.loc("Solicitar análisis")
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: analysisModel.isAnalyzing ? root.ink
                        : Styling.contrastText(root.viewModel ? root.viewModel.appThemeColor : "#34C759", root.dark)
                }
            }
            TapHandler {
                enabled: !analysisModel.isAnalyzing
                onTapped: analysisModel.runAIAnalysis()
            }
        }
    }
}
