pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Import

// "Revisar Importación" of the mapped file: the counts, the account the movements go into,
// the first records with a switch and a duplicate badge each, and "Importar (N)". "Atrás"
// (or Escape) goes back to the mapping; nothing is written before "Importar".
Rectangle {
    id: root
    objectName: "importRecordReviewView"
    property ImportRunController run: null
    readonly property ImportRecordReview review: run ? run.review : null
    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color cardColor: Styling.cardColor(dark)
    readonly property color orange: dark ? "#FF9F0A" : Styling.warningColor
    readonly property color themeColor: Styling.surfaceThemeColor

    color: dark ? "black" : Styling.groupedBackgroundColor

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        z: 1
        GlassNavButton {
            id: backButton
            objectName: "importReviewBack"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Atrás")
            onClicked: root.run.closeReview()
        }
        ImportBarTitle {
            objectName: "importReviewTitle"
            anchors.verticalCenter: parent.verticalCenter
            room: startButton.x - 8 - (backButton.x + backButton.width + 8)
            x: Math.max(backButton.x + backButton.width + 8, Math.min((bar.width - implicitWidth) / 2, startButton.x - 8 - implicitWidth))
            height: bar.height
            text: LocalizationManager.loc("Revisar Importación")
            color: root.primaryColor
        }
        GlassNavButton {
            id: startButton
            objectName: "importReviewStart"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.review ? root.review.importButtonText : ""
            isProminent: true
            color: root.themeColor
            enabled: root.review !== null && root.review.selectedCount > 0 && root.review.rateNotice === ""
                     && root.review.currencyQuestions.settled && root.run.canStart
            opacity: enabled ? 1 : 0.4
            onClicked: root.run.start()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: bar.height
        spacing: 12

        // The counts and the account.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: summary.implicitHeight + 24
            radius: 12
            color: root.cardColor
            ColumnLayout {
                id: summary
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                spacing: 6
                Text {
                    objectName: "importReviewTotal"
                    text: LocalizationManager.loc("Total de registros:") + " " + (root.review ? root.review.totalCount : 0)
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: root.primaryColor
                }
                Text {
                    objectName: "importReviewSelected"
                    text: LocalizationManager.loc("Seleccionados:") + " " + (root.review ? root.review.selectedCount : 0)
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: root.primaryColor
                }
                Text {
                    objectName: "importReviewWarnings"
                    visible: root.review !== null && root.review.warningCount > 0
                    text: LocalizationManager.loc("Advertencias:") + " " + (root.review ? root.review.warningCount : 0)
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: root.orange
                }
                Text {
                    objectName: "importReviewRateNotice"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.review ? root.review.rateNotice : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    color: root.orange
                }
                Text {
                    objectName: "importReviewCurrencyNotice"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.review ? root.review.currencyNotice : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    color: root.orange
                }
                Text {
                    objectName: "importReviewApproximateRateNotice"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.review ? root.review.approximateRateNotice : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    color: root.orange
                }
                Text {
                    objectName: "importReviewAccount"
                    visible: root.review !== null && root.review.accountName !== ""
                    Layout.fillWidth: true
                    text: LocalizationManager.loc("Cuenta de los movimientos") + ": " + (root.review ? root.review.accountName : "")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: root.primaryColor
                    wrapMode: Text.WordWrap
                }
            }
        }

        // Amounts whose sign does not tell their currency: the person says which.
        ImportCurrencyQuestionCards {
            objectName: "importReviewCurrencyQuestions"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            questions: root.review ? root.review.currencyQuestions : null
            cardColor: root.cardColor
            primaryColor: root.primaryColor
        }

        Text {
            objectName: "importReviewPreviewHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            text: LocalizationManager.loc("Vista previa (máx. 100 filas)")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: root.secondaryColor
            elide: Text.ElideRight
        }

        ListView {
            id: list
            objectName: "importReviewList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: 16
            clip: true
            spacing: 1
            model: root.review ? root.review.rows : null
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: ImportReviewRow {
                id: rowItem
                width: list.width - 32
                x: 16
                color: root.cardColor
                primaryColor: root.primaryColor
                secondaryColor: root.secondaryColor
                cautionColor: root.orange
                onToggled: on => root.review.setSelected(rowItem.index, on)
            }
        }
    }
}
