import QtQuick
import Cofrelo.Assistant

// A text typed out while it is on screen, one character every 35 ms.
Text {
    id: root
    property string fullText

    text: stepper.shownText
    textFormat: Text.PlainText
    wrapMode: Text.Wrap

    TypewriterTextModel {
        id: stepper
        fullText: root.fullText
    }
    onVisibleChanged: visible ? stepper.appeared() : stepper.disappeared()
    Component.onCompleted: if (visible) stepper.appeared()
    Component.onDestruction: stepper.disappeared()
}
