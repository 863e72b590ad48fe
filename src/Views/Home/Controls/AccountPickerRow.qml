import QtQuick
import Cofrelo.Components

// One row of the account picker: the icon on a tinted circle, the name and, for an account,
// its figure; a checkmark and a light highlight on the current choice. A tap anywhere in the
// row chooses it.
Item {
    id: root
    property string icon
    property color markColor: Styling.defaultThemeColor
    property string title
    property string figure
    property bool hasFigure: false
    property bool selected: false
    property bool dark: Styling.darkAppearance
    signal clicked()

    implicitHeight: Math.max(32, texts.implicitHeight) + 16
    opacity: hit.pressed ? 0.7 : 1

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: !root.selected ? "transparent" : (root.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.05))
    }

    Rectangle {
        id: badge
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 16
        color: Styling.colorWithOpacity(root.markColor, 0.15)
        AppIconView {
            anchors.centerIn: parent
            icon: root.icon
            defaultIcon: "creditcard.fill"
            symbolSize: 14
            emojiSize: 18
            color: root.markColor
        }
    }

    Column {
        id: texts
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: check.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Styling.foregroundColor
        }
        Text {
            objectName: "accountRowFigure"
            visible: root.hasFigure
            width: parent.width
            text: root.figure
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: Styling.secondaryTextColor
        }
    }

    AppIconView {
        id: check
        objectName: "rowCheckmark"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        visible: root.selected
        width: root.selected ? 13 : 0
        icon: "checkmark"
        defaultIcon: "checkmark"
        symbolSize: 13
        color: root.markColor
    }

    MouseArea {
        id: hit
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
