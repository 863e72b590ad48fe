pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Assistant

// A reply being written: three dots rising in turn and a status line chosen from the
// question, advancing every 2.6 s to the last one.
Row {
    id: root
    objectName: "typingIndicator"
    property string userPrompt
    property bool running: visible
    property real maximumTextWidth: 300
    readonly property bool dark: Styling.darkAppearance
    readonly property alias statusText: status.statusText

    spacing: 10
    topPadding: 8
    bottomPadding: 8
    leftPadding: 4
    rightPadding: 4

    TypingIndicatorModel {
        id: status
        userPrompt: root.userPrompt
        running: root.running
    }

    // Six steps of 0.14 s: dot i rises on step 2i and falls back on the next.
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Repeater {
            model: 3
            Item {
                id: dotSlot
                required property int index
                width: 7
                height: 7
                Rectangle {
                    objectName: "typingDot" + dotSlot.index
                    width: 7
                    height: 7
                    radius: 3.5
                    color: root.dark ? "white" : "black"
                    SequentialAnimation on y {
                        loops: Animation.Infinite
                        running: root.running
                        PauseAnimation { duration: 140 * 2 * dotSlot.index }
                        NumberAnimation { to: -6; duration: 140; easing.type: Easing.OutQuad }
                        NumberAnimation { to: 0; duration: 140; easing.type: Easing.InQuad }
                        PauseAnimation { duration: 140 * (4 - 2 * dotSlot.index) }
                    }
                }
            }
        }
    }

    // The line fades and slides in from below when the step changes.
    Item {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(line.implicitWidth, root.maximumTextWidth)
        height: line.implicitHeight
        clip: true
        Text {
            id: line
            objectName: "typingStatus"
            width: parent.width
            text: status.statusText
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: root.dark ? Qt.rgba(1, 1, 1, 0.88) : Qt.rgba(0, 0, 0, 0.8)
            onTextChanged: if (status.stepIndex > 0) stepIn.restart()
            ParallelAnimation {
                id: stepIn
                NumberAnimation { target: line; property: "opacity"; from: 0; to: 1; duration: 350; easing.type: Easing.InOutQuad }
                NumberAnimation { target: line; property: "y"; from: line.height; to: 0; duration: 350; easing.type: Easing.InOutQuad }
            }
        }
    }
}
