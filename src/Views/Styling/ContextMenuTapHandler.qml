import QtQuick

// A right click that opens `contextMenu` (an AppMenu of the same parent item) where it was
// clicked, not at the mouse cursor (which a touch or a program's tap leaves elsewhere).
TapHandler {
    id: handler
    property var contextMenu: null
    // From a right press until just after its release. A control counts a release of any button
    // as its click: one that holds this handler ignores its click while this is true.
    property bool tookPress: false

    acceptedButtons: Qt.RightButton
    onPressedChanged: {
        if (pressed)
            tookPress = true
        else
            release.restart()
    }
    property Timer release: Timer {
        interval: 0
        onTriggered: handler.tookPress = false
    }
    onTapped: (eventPoint) => {
        if (contextMenu)
            contextMenu.popupAtTap(eventPoint)
    }
}
