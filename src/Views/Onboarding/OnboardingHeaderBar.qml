pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Onboarding

// The bar over the onboarding's pages: back, the step text above one capsule per page, skip.
// Before the second page an empty 36-point square holds each side's place, and on the last
// page it holds skip's.
Item {
    id: root
    property OnboardingCarouselViewModel viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property bool sides: viewModel !== null && viewModel.showsSideControls

    implicitHeight: 36

    RowLayout {
        anchors.fill: parent
        spacing: 8

        AbstractButton {
            id: backButton
            objectName: "onboardingBack"
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            visible: root.sides
            onClicked: root.viewModel.back()
            background: Item {
                GlassSurface {
                    anchors.fill: parent
                    glassType: "clear"
                    interactive: true
                    shape: "circle"
                }
            }
            contentItem: Item {
                Image {
                    anchors.centerIn: parent
                    source: Styling.symbolSource("chevron.left", root.primaryColor)
                    sourceSize.width: 15
                    sourceSize.height: 15
                }
            }
        }
        Item {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            visible: !skipButton.visible
        }

        Item { Layout.fillWidth: true }

        Column {
            objectName: "onboardingProgress"
            spacing: 5
            Text {
                objectName: "onboardingStepText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.viewModel ? root.viewModel.stepText : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.bold: true
                color: root.themeColor
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: root.viewModel ? root.viewModel.capsuleSpacing : 5
                Repeater {
                    model: root.viewModel ? root.viewModel.capsules : []
                    Rectangle {
                        required property var modelData
                        required property int index
                        objectName: "onboardingCapsule" + index
                        width: modelData.width
                        height: root.viewModel.capsuleHeight
                        radius: height / 2
                        color: modelData.reached ? root.themeColor : Styling.colorWithOpacity(root.primaryColor, 0.12)
                        Behavior on width { SpringAnimation { spring: 3; damping: 0.7 } }
                        Behavior on color { ColorAnimation { duration: 300 } }
                    }
                }
            }
        }

        Item { Layout.fillWidth: true }

        AbstractButton {
            id: skipButton
            objectName: "onboardingSkip"
            visible: root.viewModel !== null && root.viewModel.showsSkip
            leftPadding: 12
            rightPadding: 12
            topPadding: 7
            bottomPadding: 7
            onClicked: root.viewModel.skipAll()
            background: GlassSurface {
                glassType: "clear"
                interactive: true
                shape: "capsule"
            }
            contentItem: Text {
                text: LocalizationManager.loc("Omitir")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: root.dark ? "#99EBEBF5" : "#993C3C43"
            }
        }
        Item {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            visible: !root.sides
        }
    }
}
