import QtQuick
import QtQuick.Templates as T

// A thin line between groups of AppMenu entries, in the menu's separator colour (palette.mid).
T.MenuSeparator {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    verticalPadding: 4
    horizontalPadding: 8
    contentItem: Rectangle {
        implicitWidth: 188
        implicitHeight: 1
        color: control.palette.mid
    }
}
