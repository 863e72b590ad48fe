import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Import

// The new account's currency on the import's account card: its code, and a tap opens the
// shared currency picker for it.
RowLayout {
    id: root
    property ImportAccountPicker picker: null
    property color textColor: Styling.foregroundColor
    // The button's name (the screens' tests find it by it).
    property string buttonName: ""

    spacing: 8
    Text {
        Layout.fillWidth: true
        text: LocalizationManager.loc("Divisa")
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: root.textColor
        elide: Text.ElideRight
    }
    AppButton {
        objectName: root.buttonName
        text: root.picker ? root.picker.newAccountCurrency : ""
        onClicked: root.picker.showingCurrencyPicker = true
    }
}
