import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's slider: a thin track filled with the accent colour up to a white knob, the focus
// ring while it has the keyboard. A drag, the arrow keys and the wheel move it.
T.Slider {
    id: control
    // The appearance it is drawn for.
    property bool dark: Styling.darkAppearance
    property color accent: Styling.surfaceThemeColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitHandleHeight + topPadding + bottomPadding)
    padding: 4
    focusPolicy: Qt.StrongFocus
    wheelEnabled: true

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 200
        implicitHeight: 4
        width: control.availableWidth
        height: implicitHeight
        radius: height / 2
        color: Styling.controlFillColor(control.dark)
        opacity: control.enabled ? 1 : 0.5

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: parent.radius
            color: control.accent
        }
    }

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 24
        implicitHeight: 24
        radius: width / 2
        color: "white"
        border.width: control.visualFocus ? Styling.focusRingWidth : 0.5
        border.color: control.visualFocus ? Styling.focusRingColor(control.dark) : Qt.rgba(0, 0, 0, 0.12)
        opacity: control.enabled ? 1 : 0.6
    }
}
