import QtQuick
import Cofrelo.Components

// One conversation's card: its title (two lines at most), the excerpt of the message that
// matched the search with who wrote it, and the date of the chosen order.
Item {
    id: root
    property string title
    property string excerpt
    property string excerptIcon
    property string dateLine
    property bool dark: Styling.darkAppearance
    property color themeColor: Styling.surfaceThemeColor

    implicitHeight: content.implicitHeight + 28

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: root.dark ? Qt.rgba(0.12, 0.12, 0.14, 1) : "white"
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Styling.colorWithOpacity(root.themeColor, root.dark ? 0.12 : 0.08)
        }
    }

    Column {
        id: content
        x: 16
        y: 14
        width: parent.width - 32
        spacing: 6

        Text {
            objectName: "chatRowTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.dark ? "white" : Styling.foregroundColor
        }

        Row {
            objectName: "chatRowExcerpt"
            visible: root.excerpt !== ""
            width: parent.width
            topPadding: 2
            bottomPadding: 2
            spacing: 5
            AppIconView {
                y: 2
                icon: root.excerptIcon
                defaultIcon: "sparkles"
                symbolSize: 10
                color: root.themeColor
            }
            Text {
                width: parent.width - 15
                text: root.excerpt
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Styling.colorWithOpacity(root.dark ? "white" : Styling.foregroundColor, 0.85)
            }
        }

        Text {
            objectName: "chatRowDate"
            width: parent.width
            text: root.dateLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: root.dark ? Styling.colorWithOpacity("white", 0.6) : Styling.secondaryTextColor
        }
    }
}
