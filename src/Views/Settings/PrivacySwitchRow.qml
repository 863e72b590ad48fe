import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// A settings row with a switch at its end; a click anywhere on the row flips it.
AbstractButton {
    id: row
    property string symbol
    property bool on: false
    readonly property bool dark: Styling.darkAppearance
    readonly property color iconColor: dark ? "white" : "black"
    signal flipped(bool on)

    Layout.fillWidth: true
    implicitHeight: Math.max(52, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 12
    topPadding: 4 + 6
    bottomPadding: 4 + 6
    focusPolicy: Qt.StrongFocus
    onClicked: row.flipped(!row.on)
    Keys.onReturnPressed: row.flipped(!row.on)
    Keys.onEnterPressed: row.flipped(!row.on)

    background: SettingsRowBackground {}
    contentItem: RowLayout {
        spacing: 12
        Image {
            source: Styling.symbolSource(row.symbol, row.iconColor)
            sourceSize.width: 18
            sourceSize.height: 18
            opacity: row.enabled ? 1 : 0.4
        }
        Text {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: row.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 16
            color: Styling.foregroundColor
            opacity: row.enabled ? 1 : 0.4
        }
        AppSwitch {
            objectName: row.objectName + "Switch"
            Layout.preferredWidth: implicitIndicatorWidth + leftPadding + rightPadding
            enabled: row.enabled
            accent: Styling.themeAccent(Styling.themeColorHex, row.dark)
            checked: row.on
            onToggled: row.flipped(checked)
        }
    }
}
