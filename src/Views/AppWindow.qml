import QtQuick
import QtQuick.Window

Window {
    id: window
    title: "Cofrelo"
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    color: "#F2F2F7"
    visible: true

    Text {
        anchors.centerIn: parent
        text: "Cofrelo"
        font.pixelSize: 28
        font.weight: Font.DemiBold
        color: "#1C1C1E"
    }
}
