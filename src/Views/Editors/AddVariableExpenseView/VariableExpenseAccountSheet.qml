import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// "Seleccionar Cuenta": no account, then the visible accounts by name with their currency;
// a check mark on the chosen one. Rows and taps come from the editor's sheets controller.
Item {
    id: root
    required property var sheets
    property color foreground: Styling.foregroundColor
    property color secondaryForeground: Styling.secondaryTextColor
    readonly property color checkColor: Styling.surfaceColor(Styling.themeColorHex)

    implicitWidth: 390
    implicitHeight: 420

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: LocalizationManager.loc("Seleccionar Cuenta")
            font.pixelSize: 17
            font.bold: true
            color: root.foreground
        }

        ItemDelegate {
            objectName: "noAccountRow"
            Layout.fillWidth: true
            onClicked: root.sheets.chooseNoAccount()
            contentItem: RowLayout {
                spacing: 10
                AppIconView { icon: "slash.circle"; color: root.secondaryForeground }
                Label { Layout.fillWidth: true; text: LocalizationManager.loc("Sin cuenta (general)"); color: root.foreground }
                AppIconView { visible: root.sheets.noAccountChecked; icon: "checkmark"; color: root.checkColor }
            }
        }

        Label {
            Layout.topMargin: 6
            text: LocalizationManager.loc("Cuentas disponibles")
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: root.secondaryForeground
        }

        ListView {
            id: accountList
            objectName: "accountList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.sheets.accountOptions
            delegate: ItemDelegate {
                id: accountRow
                required property var modelData
                objectName: "accountRow_" + modelData.id
                width: accountList.width
                onClicked: root.sheets.chooseAccount(modelData.id)
                contentItem: RowLayout {
                    spacing: 10
                    AppIconView {
                        icon: accountRow.modelData.icon
                        defaultIcon: "creditcard.fill"
                        color: Styling.surfaceColor(accountRow.modelData.colorHex)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: accountRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: root.foreground
                    }
                    Label {
                        text: accountRow.modelData.currencyCode
                        font.pixelSize: 12
                        font.bold: true
                        color: root.secondaryForeground
                    }
                    AppIconView { visible: accountRow.modelData.checked; icon: "checkmark"; color: root.checkColor }
                }
            }
        }
    }
}
