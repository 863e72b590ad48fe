import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's push button: its text on a rounded fill, the theme colour's for the highlighted
// (default) button, the control fill for the others (none at rest when flat); the focus ring
// while it has the keyboard.
T.Button {
    id: control
    property bool dark: Styling.darkAppearance

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    padding: 8
    leftPadding: 16
    rightPadding: 16
    font.pixelSize: Styling.controlFontSize
    font.weight: highlighted ? Font.DemiBold : Font.Medium
    focusPolicy: Qt.StrongFocus

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: control.highlighted ? Styling.contrastText(Styling.themeColorHex, control.dark)
                                   : (control.dark ? "white" : Styling.primaryTextColor)
        opacity: control.enabled ? 1 : 0.4
    }

    background: Rectangle {
        implicitWidth: 88
        implicitHeight: 40
        radius: Styling.controlRadius
        readonly property color fill: control.highlighted ? Styling.surfaceThemeColor : Styling.controlFillColor(control.dark)
        // A flat button shows its fill only while pressed.
        color: control.down ? Styling.darker(fill, 0.08) : (control.flat ? "transparent" : fill)
        border.width: control.visualFocus ? Styling.focusRingWidth : 0
        border.color: Styling.focusRingColor(control.dark)
    }
}
