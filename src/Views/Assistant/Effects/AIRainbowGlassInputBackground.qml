import QtQuick

// The background the assistant's input surfaces place behind their fields: it fills the
// space it is given and draws nothing.
Item {
    objectName: "rainbowGlassInputBackground"
    property real cornerRadius: 24
    property bool isCapsule: true
    property bool isActive: true
}
