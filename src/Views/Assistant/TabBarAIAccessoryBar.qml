import QtQuick
import Cofrelo.Components

// The leading contents are components created by this file's loader; Qt 6.4 refuses bound
// components there, so they reach the bar through its context.
// qmllint disable unqualified
import Cofrelo.Assistant

// The assistant bar over the tab bar: the prompt that opens the typed input and the
// microphone; while busy the waveform, the processing phrases or the stop button.
Item {
    id: root
    objectName: "assistantAccessoryBar"
    property bool isInline: false
    property TabBarAIAccessoryBarModel viewModel: TabBarAIAccessoryBarModel {
        isInline: root.isInline
    }
    implicitHeight: root.viewModel.barHeight
    height: implicitHeight

    // The glass over a solid fill, so that the screen behind does not show through the text.
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Styling.fillColor(Styling.darkAppearance)
        opacity: 0.92
    }
    GlassSurface {
        anchors.fill: parent
        shape: "capsule"
    }

    // The bar takes the presses and the wheel over it: nothing reaches the screen behind.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel => wheel.accepted = true
    }

    Row {
        id: content
        anchors.fill: parent
        spacing: 8

        Item {
            id: leading
            width: content.width - content.spacing - trailing.width
            height: content.height

            Loader {
                objectName: "accessoryLeading"
                anchors.fill: parent
                anchors.leftMargin: 12
                sourceComponent: root.viewModel.state === "generating" || root.viewModel.state === "processing" ? phrasesComponent
                               : root.viewModel.state === "listening" ? waveformComponent
                               : promptComponent
            }
        }

        Item {
            id: trailing
            width: root.viewModel.showsStop ? root.viewModel.stopSize + root.viewModel.trailingInset
                 : root.viewModel.showsMicrophone ? 38 + root.viewModel.trailingInset : 0
            height: content.height

            Rectangle {
                objectName: "accessoryStopButton"
                visible: root.viewModel.showsStop
                anchors.verticalCenter: parent.verticalCenter
                x: 0
                width: root.viewModel.stopSize
                height: width
                radius: width / 2
                color: "red"
                scale: visible ? 1 : 0.5
                Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                AppIconView {
                    anchors.centerIn: parent
                    icon: "square.fill"
                    defaultIcon: "stop.fill"
                    symbolSize: 13
                    color: "white"
                }
                TapHandler {
                    onTapped: root.viewModel.stop()
                }
            }
            HoldToTalkButton {
                visible: root.viewModel.showsMicrophone
                anchors.verticalCenter: parent.verticalCenter
                x: 0
            }
        }
    }

    Component {
        id: promptComponent
        Text {
            objectName: "assistantAccessoryPrompt"
            text: root.viewModel.placeholderText
            verticalAlignment: Text.AlignVCenter
            // Shrinks to its floor before it is cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(root.viewModel.promptFontSize * 0.6)
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: root.viewModel.promptFontSize
            font.weight: Font.Medium
            color: Styling.darkAppearance ? Qt.rgba(1, 1, 1, 0.68) : Qt.rgba(0, 0, 0, 0.55)
            TapHandler {
                onTapped: root.viewModel.tapPrompt()
            }
        }
    }
    Component {
        id: waveformComponent
        LiveAudioWaveformView {
            heights: root.viewModel.waveformHeights
            text: root.viewModel.waveformText
            hasTranscript: root.viewModel.hasTranscript
        }
    }
    Component {
        id: phrasesComponent
        Item {
            AIProcessingPhrasesView {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
            }
        }
    }

    Component.onCompleted: root.viewModel.appeared()
}
