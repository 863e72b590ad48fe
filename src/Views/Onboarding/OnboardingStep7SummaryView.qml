import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Cofrelo.Components
import Cofrelo.Onboarding

// The cards and tips are created by repeaters, so they reach this file's ids through its context.
// qmllint disable unqualified

// The onboarding's closing page: the badge, "¡Todo Listo!", what the store holds now in four
// cards (counted live) and three tips. It has no control of its own.
Item {
    id: root
    property OnboardingStep7SummaryViewModel viewModel: OnboardingStep7SummaryViewModel {}
    // Space the host keeps free at the bottom (its own button).
    property real bottomInset: 120
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color cardColor: Styling.colorWithOpacity(Styling.cardColor(dark), dark ? 0.6 : 0.8)
    readonly property color outlineColor: Styling.colorWithOpacity(primaryColor, 0.06)

    function tint(name) {
        switch (name) {
        case "theme": return root.themeColor
        case "orange": return "#FF9500"
        case "purple": return "#AF52DE"
        case "teal": return "#30B0C7"
        default: return "#007AFF"
        }
    }

    Flickable {
        id: scroll
        objectName: "summaryStepScroll"
        anchors.fill: parent
        // Below the cover's header, so that scrolled content never slides under it.
        anchors.topMargin: 64
        contentWidth: width
        contentHeight: content.implicitHeight + root.bottomInset
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            width: scroll.width
            spacing: 26

            Item {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                implicitWidth: 140
                implicitHeight: 140
                // The halo: the theme colour fading out from radius 20 to 80.
                Shape {
                    anchors.fill: parent
                    ShapePath {
                        strokeWidth: -1
                        fillGradient: RadialGradient {
                            centerX: 70
                            centerY: 70
                            centerRadius: 80
                            focalX: 70
                            focalY: 70
                            focalRadius: 20
                            GradientStop { position: 0.0; color: Styling.colorWithOpacity(root.themeColor, 0.35) }
                            GradientStop { position: 1.0; color: "transparent" }
                        }
                        startX: 140; startY: 70
                        PathAngleArc { centerX: 70; centerY: 70; radiusX: 70; radiusY: 70; startAngle: 0; sweepAngle: 360 }
                    }
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 88
                    height: 88
                    radius: 44
                    gradient: Gradient {
                        orientation: Gradient.Vertical
                        GradientStop { position: 0; color: root.themeColor }
                        GradientStop { position: 1; color: Styling.colorWithOpacity(root.themeColor, 0.8) }
                    }
                    Image {
                        anchors.centerIn: parent
                        source: Styling.symbolSource("checkmark", "white")
                        sourceSize.width: 42
                        sourceSize.height: 42
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Text {
                    objectName: "summaryTitle"
                    Layout.fillWidth: true
                    text: LocalizationManager.loc("¡Todo Listo!")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 34
                    font.bold: true
                    color: root.primaryColor
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    text: LocalizationManager.loc("Has configurado los cimientos de tu salud financiera. ${applicationName} está preparado para acompañarte a cumplir tus metas.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 15
                    color: root.secondaryColor
                }
            }

            GridLayout {
                objectName: "summaryMetrics"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                columns: 2
                rowSpacing: 14
                columnSpacing: 14
                Repeater {
                    model: root.viewModel.metrics
                    Rectangle {
                        id: card
                        required property var modelData
                        required property int index
                        readonly property color tint: root.tint(modelData.tint)
                        objectName: "summaryMetric" + index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: cardColumn.implicitHeight + 28
                        radius: 16
                        color: root.cardColor
                        border.width: 1
                        border.color: root.outlineColor
                        ColumnLayout {
                            id: cardColumn
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 14
                            spacing: 10
                            RowLayout {
                                Layout.fillWidth: true
                                Rectangle {
                                    implicitWidth: 34
                                    implicitHeight: 34
                                    radius: 10
                                    color: Styling.colorWithOpacity(card.tint, 0.18)
                                    Image {
                                        anchors.centerIn: parent
                                        source: Styling.symbolSource(card.modelData.icon, card.tint)
                                        sourceSize.width: 16
                                        sourceSize.height: 16
                                    }
                                }
                                Item { Layout.fillWidth: true }
                                Text {
                                    objectName: "summaryMetricCount"
                                    text: String(card.modelData.count)
                                    textFormat: Text.PlainText
                                    font.pixelSize: 26
                                    font.bold: true
                                    color: root.primaryColor
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: root.secondaryColor
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "summaryTips"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                implicitHeight: tipsColumn.implicitHeight + 36
                radius: 20
                color: root.cardColor
                border.width: 1
                border.color: root.outlineColor
                ColumnLayout {
                    id: tipsColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 18
                    spacing: 14
                    Text {
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("Consejos para empezar")
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: root.primaryColor
                    }
                    Repeater {
                        model: root.viewModel.tips
                        RowLayout {
                            id: tip
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 12
                            Item {
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 1
                                implicitWidth: 20
                                implicitHeight: 16
                                Image {
                                    anchors.centerIn: parent
                                    source: Styling.symbolSource(tip.modelData.icon, root.tint(tip.modelData.tint))
                                    sourceSize.width: 15
                                    sourceSize.height: 15
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: tip.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font.pixelSize: 13
                                color: root.secondaryColor
                            }
                        }
                    }
                }
            }
        }
    }
}
