import QtQuick
import QtQuick.Controls

// A modal popup bound to an owner's flag: open while `shown` holds; closed by the person (Esc,
// a press outside) it reports dismissedByUser, and the owner lowers the flag.
Popup {
    id: flagPopup
    property bool shown: false
    signal dismissedByUser()
    modal: true
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    onAboutToHide: if (shown) flagPopup.dismissedByUser()
}
