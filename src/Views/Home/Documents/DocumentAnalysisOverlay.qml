import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The blocking card shown while a receipt or a statement is analysed: the content dims, a
// spinner in the theme colour and the document's kind show in the centre, and every touch
// is taken until the analysis ends.
Item {
    id: root
    objectName: "documentAnalysisOverlay"
    property DashboardCaptureController capture: null
    property string appThemeColor: Styling.themeColorHex
    property bool dark: Styling.darkAppearance
    readonly property bool shown: capture !== null && capture.isAnalyzing
    readonly property color primaryText: dark ? "#FFFFFF" : "#000000"

    visible: shown || dim.opacity > 0
    z: 999

    Rectangle {
        id: dim
        anchors.fill: parent
        color: "black"
        opacity: root.shown ? 0.4 : 0
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
    }

    // Takes every touch while shown; nothing happens on a tap.
    MouseArea {
        anchors.fill: parent
        enabled: root.shown
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        id: card
        objectName: "analysisCard"
        anchors.centerIn: parent
        width: Math.min(column.implicitWidth + 56, root.width - 80)
        height: column.implicitHeight + 44
        radius: 22
        visible: root.shown
        color: Styling.colorWithOpacity(Styling.cardColor(root.dark), 0.95)
        border.color: Styling.colorWithOpacity(root.primaryText, 0.1)
        border.width: 1
        scale: root.shown ? 1 : 0.9
        Behavior on scale { SpringAnimation { spring: 4; damping: 0.4 } }

        Column {
            id: column
            anchors.centerIn: parent
            spacing: 16

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: root.shown
                palette.dark: Styling.color(root.appThemeColor)
                width: 44
                height: 44
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Text {
                    objectName: "analysisTitle"
                    width: Math.min(implicitWidth, root.width - 136)
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.capture ? root.capture.analysisTitle : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 17
                    font.bold: true
                    color: root.primaryText
                }
                Text {
                    objectName: "analysisDetail"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.capture ? root.capture.analysisDetail : ""
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 12
                    color: Styling.colorWithOpacity(root.primaryText, 0.6)
                }
            }
        }
    }
}
