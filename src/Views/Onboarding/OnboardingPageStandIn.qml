import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// A page of the onboarding whose own screen comes later (the accounts and recurring-items
// pages): its title, one line and its bottom button, which moves on as that page's does.
Item {
    id: root
    property string symbol
    property string title
    property string message
    property string buttonText
    property string buttonName
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    signal buttonTapped()

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 80
            implicitHeight: 80
            radius: 40
            color: Styling.colorWithOpacity(root.themeColor, 0.18)
            Image {
                anchors.centerIn: parent
                source: Styling.symbolSource(root.symbol, root.themeColor)
                sourceSize.width: 36
                sourceSize.height: 36
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 26
            font.bold: true
            color: root.dark ? "white" : "black"
        }
        Text {
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
            color: root.dark ? "#99EBEBF5" : "#993C3C43"
        }
    }

    AbstractButton {
        objectName: root.buttonName
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 16
        topPadding: 16
        bottomPadding: 16
        onClicked: root.buttonTapped()
        background: Rectangle {
            radius: 18
            color: root.themeColor
        }
        contentItem: Item {
            implicitHeight: 22
            Row {
                anchors.centerIn: parent
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.buttonText
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.bold: true
                    color: "white"
                }
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: Styling.symbolSource("chevron.right", "white")
                    sourceSize.width: 13
                    sourceSize.height: 13
                }
            }
        }
    }
}
