import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's check box: a rounded box filled with the accent colour and a check mark when on,
// the label in the control font beside it, the focus ring while it has the keyboard. A click or
// Space toggles it.
T.CheckBox {
    id: control
    // The appearance it is drawn for.
    property bool dark: Styling.darkAppearance
    property color textColor: control.dark ? "white" : Styling.primaryTextColor
    property color accent: Styling.surfaceThemeColor
    readonly property color boxColor: checked ? accent : Styling.controlFillColor(control.dark)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 4
    spacing: 8
    font.pixelSize: Styling.controlFontSize
    focusPolicy: Qt.StrongFocus

    indicator: Rectangle {
        implicitWidth: 22
        implicitHeight: 22
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 6
        color: control.boxColor
        border.width: control.checked ? 0 : 1
        border.color: Styling.separatorColor(control.dark)
        opacity: control.enabled ? 1 : 0.5

        Text {
            anchors.centerIn: parent
            visible: control.checked
            text: "✓"
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: "white"
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -Styling.focusRingWidth - 1
            radius: parent.radius + 3
            visible: control.visualFocus
            color: "transparent"
            border.width: Styling.focusRingWidth
            border.color: Styling.focusRingColor(control.dark)
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.textColor
        opacity: control.enabled ? 1 : 0.5
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
    }
}
