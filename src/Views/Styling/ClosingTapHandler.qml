import QtQuick

// A tap handler for a tap that closes the view it lies in: `closingTap` comes once the tap's
// release has reached every handler that saw the press. A view gone mid-delivery leaves the
// next handler without a window, and Qt then disconnects from nothing.
TapHandler {
    id: handler
    signal closingTap()

    onTapped: later.restart()

    property Timer later: Timer {
        interval: 0
        onTriggered: handler.closingTap()
    }
}
