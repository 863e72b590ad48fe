import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// One candidate movement: selection mark, title, reason and date, amount. A tap toggles it.
Rectangle {
    id: root
    property var row: ({})
    property bool dark: Styling.darkAppearance
    readonly property bool selected: row.selected === true
    signal toggled()

    implicitHeight: content.implicitHeight + 24
    radius: 14
    color: selected ? Styling.colorWithOpacity(Styling.positiveColor, 0.12)
        : Styling.colorWithOpacity(dark ? "white" : Styling.foregroundColor, 0.04)
    Behavior on color { ColorAnimation { duration: 200 } }

    RowLayout {
        id: content
        x: 12
        y: 12
        width: root.width - 24
        spacing: 12
        Item {
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            AppIconView {
                anchors.centerIn: parent
                visible: root.selected
                icon: "checkmark.circle.fill"
                symbolSize: 22
                color: Styling.positiveColor
            }
            Rectangle {
                anchors.centerIn: parent
                visible: !root.selected
                width: 20
                height: 20
                radius: 10
                color: "transparent"
                border.width: 1.5
                border.color: Styling.secondaryTextColor
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 3
            Text {
                width: parent.width
                text: root.row.title ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Styling.foregroundColor
                font.pixelSize: 15
                font.bold: true
            }
            Text {
                width: parent.width
                text: (root.row.reason ?? "") + "  •  " + (root.row.dateText ?? "")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Styling.secondaryTextColor
                font.pixelSize: 11
            }
        }
        Text {
            text: root.row.amountText ?? ""
            textFormat: Text.PlainText
            color: Styling.foregroundColor
            font.pixelSize: 15
            font.bold: true
        }
    }

    TapHandler { onTapped: root.toggled() }
}
