import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// An entry of AppMenu: its icon and text in the control font and the menu's text colour
// (palette.windowText), a check mark when checkable and checked, an arrow when it opens a
// sub-menu, a highlight under the pointer or the keyboard. A destructive entry shows in the
// destructive colour. A choice closes the menu before the owner hears of it: an owner whose
// choice rebuilds the entries (a list model re-read on the change) takes the chosen entry out of
// the menu, and with it the menu's own close.
T.MenuItem {
    id: control
    property bool destructive: false
    onTriggered: if (control.menu !== null && control.subMenu === null) control.menu.dismiss()
    // The tick shows the owner's choice: a click on the ticked entry leaves it ticked (a checked
    // button stays checked in an exclusive group, here one of its own).
    T.ButtonGroup.group: checkable ? ownGroup : null
    T.ButtonGroup {
        id: ownGroup
    }
    readonly property color textColor: destructive ? Styling.destructiveColor : palette.windowText
    readonly property bool showsIcon: String(icon.source) !== ""

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 10
    leftPadding: 12
    rightPadding: 12
    spacing: 10
    font.pixelSize: Styling.controlFontSize
    icon.width: 18
    icon.height: 18

    indicator: Text {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.checkable
        opacity: control.checked ? 1 : 0
        text: "✓"
        textFormat: Text.PlainText
        font.pixelSize: control.font.pixelSize
        font.bold: true
        color: control.textColor
    }

    arrow: Text {
        x: control.width - width - control.rightPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.subMenu !== null
        text: "›"
        textFormat: Text.PlainText
        font.pixelSize: control.font.pixelSize + 4
        color: Styling.secondaryTextColor
    }

    // Room before the text (check mark, icon) and after it (sub-menu arrow).
    readonly property real textStart: (checkable ? indicator.width + spacing : 0) + (showsIcon ? icon.width + spacing : 0)
    readonly property real textEnd: subMenu ? arrow.width + spacing : 0

    TextMetrics {
        id: metrics
        font: control.font
        text: control.text
    }

    contentItem: Item {
        implicitWidth: control.textStart + Math.ceil(metrics.advanceWidth) + control.textEnd
        implicitHeight: Math.max(metrics.height, control.showsIcon ? control.icon.height : 0)
        opacity: control.enabled ? 1 : 0.45

        Image {
            x: control.textStart - control.icon.width - control.spacing
            anchors.verticalCenter: parent.verticalCenter
            visible: control.showsIcon
            source: control.icon.source
            sourceSize.width: control.icon.width
            sourceSize.height: control.icon.height
            width: control.icon.width
            height: control.icon.height
        }
        Text {
            x: control.textStart
            width: parent.width - control.textStart - control.textEnd
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.textColor
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        radius: Styling.controlRadius - 2
        color: control.down ? Styling.colorWithOpacity(control.palette.windowText, 0.14)
                            : control.highlighted ? Styling.colorWithOpacity(control.palette.windowText, 0.08) : "transparent"
    }
}
