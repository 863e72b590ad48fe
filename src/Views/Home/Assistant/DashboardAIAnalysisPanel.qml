import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The written analysis of the user's finances: the last one kept, which a click on its text
// or on the button asks for again. Escape or the close button closes it.
AssistantFloatingCard {
    id: root
    objectName: "dashboardAIAnalysisPanel"
    property FinanceDashboardViewModel viewModel: null
    readonly property DashboardAIAnalysis analysis: analysisModel
    signal closeRequested()

    themeColor: viewModel ? viewModel.appThemeColor : "#34C759"
    implicitHeight: column.implicitHeight + 28
    Keys.onEscapePressed: root.closeRequested()

    DashboardAIAnalysis {
        id: analysisModel
        screen: root.viewModel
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
                AssistantSparkleBadge {
                    accent: root.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizationManager.loc("Análisis financiero")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: root.ink
                }
            }
            AssistantCloseButton {
                objectName: "dashboardAIAnalysisClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                dark: root.dark
                onTapped: root.closeRequested()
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
                        : Styling.contrastText(root.themeColor, root.dark)
                }
            }
            TapHandler {
                enabled: !analysisModel.isAnalyzing
                onTapped: analysisModel.runAIAnalysis()
            }
        }
    }
}
