import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// The review sheet's card surface: the themed fill and outline, orange when the card needs
// attention, a soft shadow in light appearance. The content is a column as wide as the card.
Item {
    id: card
    property bool alert: false
    property color themeColor: Styling.surfaceThemeColor
    property bool dark: Styling.darkAppearance
    property real contentPadding: 0
    default property alias content: body.data

    implicitHeight: body.implicitHeight + 2 * contentPadding

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: 16
        visible: !card.dark
        color: card.alert ? Qt.rgba(1, 0.58, 0, 0.18) : Qt.rgba(0, 0, 0, 0.04)
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: card.dark ? "#141416" : "#FFFFFF"
        border.width: card.alert ? 1.5 : 1
        border.color: card.alert ? Styling.warningColor : Styling.colorWithOpacity(card.themeColor, card.dark ? 0.25 : 0.15)
    }
    ColumnLayout {
        id: body
        x: card.contentPadding
        y: card.contentPadding
        width: card.width - 2 * card.contentPadding
        spacing: 0
    }
}
