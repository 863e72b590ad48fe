import QtQuick
import Cofrelo.Components

// One quoted passage of a reply: a blue-to-violet bar, the "Alerta analizada" title and the
// quote in italic with its strong passages upright (rich text built in C++).
Item {
    id: root
    property string richText
    readonly property bool dark: Styling.darkAppearance
    signal linkActivated(string link)

    implicitHeight: card.height + 8

    Rectangle {
        id: card
        objectName: "quoteCallout"
        y: 4
        width: parent.width
        height: column.implicitHeight + 16
        radius: 12
        color: root.dark ? Qt.rgba(0.14, 0.14, 0.14, 1) : "#F2F4F7"
        border.width: 1
        border.color: root.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.05)

        Rectangle {
            objectName: "quoteAccentBar"
            x: 10
            y: 0
            width: 3.5
            height: parent.height
            radius: 2
            gradient: Gradient {
                GradientStop { position: 0; color: Styling.linkColor }
                GradientStop { position: 1; color: "#5856D6" }
            }
        }

        Column {
            id: column
            x: 10 + 3.5 + 10
            y: 8
            width: parent.width - x - 10 - 10
            spacing: 4

            Row {
                spacing: 5
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "quote.opening"
                    defaultIcon: "quote.opening"
                    symbolSize: 11
                    color: Styling.linkColor
                }
                Text {
                    objectName: "quoteTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizationManager.loc("Alerta analizada")
                    font.capitalization: Font.AllUppercase
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: Styling.secondaryTextColor
                }
            }
            TextEdit {
                objectName: "quoteText"
                width: parent.width
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.RichText
                text: root.richText
                opacity: root.dark ? 0.9 : 0.85
                onLinkActivated: link => root.linkActivated(link)
            }
        }
    }
}
