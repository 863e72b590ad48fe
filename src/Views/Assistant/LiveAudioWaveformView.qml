pragma ComponentBehavior: Bound
import QtQuick
import Cofrelo.Components

// Five gradient bars at the heights the bar model computes from the microphone level, then
// the words heard so far (their end kept visible) or the listening prompt.
Row {
    id: root
    objectName: "liveWaveform"
    spacing: 9
    property var heights: [8, 14, 22, 14, 8]
    property string text: ""
    property bool hasTranscript: false

    Item {
        width: 30
        height: 28
        anchors.verticalCenter: parent.verticalCenter
        Row {
            anchors.centerIn: parent
            spacing: 3
            Repeater {
                model: 5
                Rectangle {
                    required property int index
                    anchors.verticalCenter: parent.verticalCenter
                    width: 3.5
                    height: root.heights[index]
                    radius: 2
                    Behavior on height { SpringAnimation { spring: 6; damping: 0.35 } }
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "purple" }
                        GradientStop { position: 0.5; color: "cyan" }
                        GradientStop { position: 1.0; color: Styling.themeAccent(Styling.themeColorHex, Styling.darkAppearance) }
                    }
                }
            }
        }
    }
    Text {
        objectName: "waveformText"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 30 - root.spacing
        text: root.text
        textFormat: Text.PlainText
        elide: root.hasTranscript ? Text.ElideLeft : Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 14
        font.weight: Font.Medium
        color: root.hasTranscript ? Styling.foregroundColor : Styling.secondaryTextColor
    }
}
