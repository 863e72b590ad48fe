import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Onboarding

// What a file of movements brings in, with "Importar" and "Cancelar".
Rectangle {
    id: root
    property OnboardingImportSheetModel model: null
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"

    color: dark ? "black" : "#F2F2F7"

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        anchors.topMargin: 28
        spacing: 14

        Text {
            Layout.fillWidth: true
            text: LocalizationManager.loc("Importar Datos")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 20
            font.bold: true
            color: root.primaryColor
        }
        Text {
            objectName: "importFileName"
            Layout.fillWidth: true
            text: root.model ? root.model.fileName : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            font.pixelSize: 13
            color: root.secondaryColor
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: root.model !== null && root.model.isWorking
            running: visible
        }
        Text {
            objectName: "importSummary"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.model ? root.model.summaryText : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: root.primaryColor
        }
        Text {
            objectName: "importError"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.model ? root.model.errorText : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            color: Styling.destructiveColor
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 10
        Button {
            objectName: "importConfirm"
            Layout.fillWidth: true
            enabled: root.model !== null && root.model.canImport
            text: root.model ? LocalizationManager.loc("Importar") + " (" + root.model.selectedCount + ")" : ""
            onClicked: root.model.importSelected()
        }
        Button {
            objectName: "importCancel"
            Layout.fillWidth: true
            enabled: root.model !== null && !(root.model.isWorking && root.model.foundCount > 0)
            text: LocalizationManager.loc("Cancelar")
            onClicked: root.model.cancel()
        }
    }
}
