import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's switch: a capsule track in the accent colour when on, a white knob, the label in
// the control font beside it and the focus ring while it has the keyboard. A click or Space
// toggles it.
T.Switch {
    id: control
    // The appearance it is drawn for.
    property bool dark: Styling.darkAppearance
    property color textColor: (control.dark ? "white" : Styling.primaryTextColor)
    property color accent: Styling.surfaceThemeColor
    readonly property color trackColor: checked ? accent : Styling.controlFillColor(control.dark)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 4
    spacing: 10
    font.pixelSize: Styling.controlFontSize
    focusPolicy: Qt.StrongFocus

    indicator: Rectangle {
        objectName: "switchTrack"
        implicitWidth: 51
        implicitHeight: 31
        x: control.text ? control.width - width - control.rightPadding : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.trackColor
        opacity: control.enabled ? 1 : 0.5
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            width: 27
            height: 27
            radius: height / 2
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.08)
            Behavior on x { enabled: !control.pressed; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -Styling.focusRingWidth - 1
            radius: height / 2
            visible: control.visualFocus
            color: "transparent"
            border.width: Styling.focusRingWidth
            border.color: Styling.focusRingColor(control.dark)
        }
    }

    contentItem: Text {
        rightPadding: control.text ? control.indicator.width + control.spacing : 0
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.textColor
        opacity: control.enabled ? 1 : 0.5
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
    }
}
