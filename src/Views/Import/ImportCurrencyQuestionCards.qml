pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Import

// The reviews' questions of the amounts whose sign does not tell their currency: one card each,
// its question and the currencies the sign may be; the pick holds for every row with the sign.
ColumnLayout {
    id: root
    property ImportCurrencyQuestions questions: null
    property color cardColor: Styling.cardColor(Styling.darkAppearance)
    property color primaryColor: Styling.foregroundColor

    spacing: 12
    visible: root.questions !== null && root.questions.asked.length > 0

    Repeater {
        model: root.questions ? root.questions.asked : []
        delegate: Rectangle {
            id: card
            required property var modelData
            objectName: card.modelData.objectName
            Layout.fillWidth: true
            implicitHeight: questionColumn.implicitHeight + 24
            radius: 12
            color: root.cardColor
            ColumnLayout {
                id: questionColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                spacing: 8
                Text {
                    objectName: card.modelData.objectName + "Text"
                    Layout.fillWidth: true
                    text: card.modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: root.primaryColor
                    wrapMode: Text.WordWrap
                }
                AppComboBox {
                    objectName: card.modelData.objectName + "Choice"
                    Layout.fillWidth: true
                    model: card.modelData.options
                    currentIndex: card.modelData.answer
                    displayText: currentIndex < 0 ? LocalizationManager.loc("Elige la moneda") : currentText
                    onActivated: index => root.questions.answer(card.modelData.index, index)
                }
            }
        }
    }
}
