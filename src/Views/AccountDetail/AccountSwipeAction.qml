import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// One action revealed by the swipe: a symbol over its name, white on the action's colour.
Rectangle {
    id: action
    property string symbol
    property string text
    signal triggered()
    width: 88
    height: parent ? parent.height : 0
    Column {
        anchors.centerIn: parent
        spacing: 4
        AppIconView {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: action.symbol
            defaultIcon: action.symbol
            symbolSize: 16
            color: "white"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: action.text
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
    SwipeDelegate.onClicked: action.triggered()
}
