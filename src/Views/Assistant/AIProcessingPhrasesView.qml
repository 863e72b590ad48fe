import QtQuick
import Cofrelo.Components
import Cofrelo.Assistant

// A turning sparkles symbol and the processing phrase of the moment; each new instance
// starts at the first phrase.
Row {
    id: root
    objectName: "processingPhrases"
    spacing: 8
    property ProcessingPhrasesModel phrases: ProcessingPhrasesModel {}

    AppIconView {
        id: symbol
        anchors.verticalCenter: parent.verticalCenter
        icon: "sparkles"
        defaultIcon: "sparkles"
        symbolSize: 14
        color: Styling.themeAccent(Styling.themeColorHex, Styling.darkAppearance)
        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 3000
            loops: Animation.Infinite
        }
    }
    Text {
        id: phraseText
        objectName: "processingPhrase"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - symbol.width - root.spacing
        text: root.phrases.phrase
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Styling.foregroundColor
        Behavior on text {
            SequentialAnimation {
                NumberAnimation { target: phraseText; property: "opacity"; to: 0; duration: 175; easing.type: Easing.InOutQuad }
                PropertyAction {}
                NumberAnimation { target: phraseText; property: "opacity"; to: 1; duration: 175; easing.type: Easing.InOutQuad }
            }
        }
    }
}
