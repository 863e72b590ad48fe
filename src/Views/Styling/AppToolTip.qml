import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's tooltip: its text wrapped within the window on the menu surface, rounded, under
// the item it belongs to (kept inside the window).
T.ToolTip {
    id: control
    property bool dark: Styling.darkAppearance

    x: parent ? Math.round((parent.width - implicitWidth) / 2) : 0
    y: parent ? parent.height + 6 : 0
    implicitWidth: Math.min(Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding),
                            Window.window ? Window.window.width - 2 * margins : 320)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    margins: 8
    padding: 10
    leftPadding: 14
    rightPadding: 14
    z: Styling.menuLayerZ
    font.pixelSize: 14
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.WordWrap
        color: control.dark ? "white" : Styling.primaryTextColor
    }

    background: Rectangle {
        radius: Styling.controlRadius + 4
        color: Styling.controlSurfaceColor(control.dark)
        border.width: 0.5
        border.color: Styling.separatorColor(control.dark)
    }
}
