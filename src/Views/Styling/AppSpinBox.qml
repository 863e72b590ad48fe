import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's stepper: the value between a minus and a plus button on a rounded fill, with the
// focus ring while it has the keyboard. The buttons, the arrow keys and the wheel change it.
T.SpinBox {
    id: control
    // The appearance it is drawn for.
    property bool dark: Styling.darkAppearance
    property color textColor: (control.dark ? "white" : Styling.primaryTextColor)
    property color accent: Styling.surfaceThemeColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight,
                             up.implicitIndicatorHeight,
                             down.implicitIndicatorHeight)
    leftPadding: (down.indicator ? down.indicator.width : 0) + 4
    rightPadding: (up.indicator ? up.indicator.width : 0) + 4
    font.pixelSize: Styling.controlFontSize
    font.weight: Font.DemiBold
    focusPolicy: Qt.StrongFocus
    wheelEnabled: true

    validator: IntValidator {
        bottom: Math.min(control.from, control.to)
        top: Math.max(control.from, control.to)
    }

    contentItem: TextInput {
        text: control.displayText
        font: control.font
        color: control.textColor
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: Qt.ImhDigitsOnly
    }

    component StepButton: Rectangle {
        id: step
        property bool pressed: false
        property bool plus: false
        property color accent
        implicitWidth: 36
        implicitHeight: 32
        radius: Styling.controlRadius
        color: pressed ? Styling.colorWithOpacity(accent, 0.25) : "transparent"
        opacity: enabled ? 1 : 0.35
        Rectangle {
            anchors.centerIn: parent
            width: 12
            height: 2
            radius: 1
            color: step.accent
        }
        Rectangle {
            anchors.centerIn: parent
            visible: step.plus
            width: 2
            height: 12
            radius: 1
            color: step.accent
        }
    }

    down.indicator: StepButton {
        objectName: "stepDown"
        x: 0
        height: control.height
        accent: control.accent
        pressed: control.down.pressed
        enabled: control.value > Math.min(control.from, control.to)
    }

    up.indicator: StepButton {
        objectName: "stepUp"
        x: control.width - width
        height: control.height
        accent: control.accent
        plus: true
        pressed: control.up.pressed
        enabled: control.value < Math.max(control.from, control.to)
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 32
        radius: Styling.controlRadius
        color: Styling.controlFillColor(control.dark)
        border.width: control.visualFocus ? Styling.focusRingWidth : 0
        border.color: Styling.focusRingColor(control.dark)
    }
}
