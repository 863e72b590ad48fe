import QtQuick
import Cofrelo.Widget

// One account card of the stack: its text strip on top, the body below.
Item {
    id: root
    property var card: ({})
    property real cardHeight: 94
    property real peekHeight: 30
    property real glassOpacity: 0.12
    property real fullColorOpacity: 0.6
    property bool dark: false
    property bool glass: false
    property string dueText: ""
    signal tapped(string accountId)

    // In glass rendering the label colours of the scheme.
    readonly property color primaryText: !root.glass ? "white" : (root.dark ? "white" : "black")
    readonly property color secondaryText: !root.glass ? Qt.rgba(1, 1, 1, 0.85)
                                                       : (root.dark ? Qt.rgba(1, 1, 1, 0.6) : Qt.rgba(0, 0, 0, 0.6))
    readonly property color accountColor: root.card.colorHex !== undefined ? root.card.colorHex : "transparent"

    height: root.cardHeight

    // Shadow: above the top edge, on the card behind.
    WidgetCardOutline {
        visible: !root.glass
        width: parent.width
        height: parent.height
        y: -2
        fillColor: Qt.rgba(0, 0, 0, root.dark ? 0.3 : 0.22)
        opacity: 0.5
    }

    // Glass body. It and the dark base are made only in the rendering that shows them.
    Loader {
        active: root.glass
        anchors.fill: parent
        sourceComponent: WidgetCardOutline {
            strokeWidth: 0.8
        }
        onLoaded: {
            const body = item as WidgetCardOutline
            body.fillColor = Qt.binding(() => Qt.rgba(root.primaryText.r, root.primaryText.g, root.primaryText.b, root.glassOpacity))
            body.strokeColor = Qt.binding(() => Qt.rgba(root.primaryText.r, root.primaryText.g, root.primaryText.b, 0.24))
        }
    }

    // Full-colour body: base, colour, sheen and edge.
    Loader {
        active: !root.glass && root.dark
        anchors.fill: parent
        sourceComponent: WidgetCardOutline {
            fillColor: "black"
        }
    }
    WidgetCardOutline {
        visible: !root.glass
        anchors.fill: parent
        fillColor: root.dark ? Qt.rgba(root.accountColor.r, root.accountColor.g, root.accountColor.b, root.fullColorOpacity)
                             : root.accountColor
    }
    // The sheen and the edge on one outline: a path is filled, then stroked.
    WidgetCardOutline {
        visible: !root.glass
        anchors.fill: parent
        // From the top-left corner to the bottom-right one.
        gradientStops: [
            { position: 0, color: Qt.rgba(1, 1, 1, root.dark ? 0.2 : 0.24) },
            { position: 0.22, color: Qt.rgba(1, 1, 1, root.dark ? 0.05 : 0.06) },
            { position: 0.45, color: Qt.rgba(1, 1, 1, 0) }
        ]
        strokeColor: Qt.rgba(1, 1, 1, 0.18)
        strokeWidth: 0.75
    }

    // Text strip.
    Item {
        x: 12
        width: parent.width - 24
        height: root.peekHeight

        Text {
            id: nameText
            anchors.left: parent.left
            anchors.right: trailing.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: root.card.name !== undefined ? root.card.name : ""
            font.pixelSize: 11
            color: root.primaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Item {
            id: trailing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: root.card.isCreditCard ? (root.card.isLiquidated ? check.implicitWidth : due.implicitWidth) : valueText.implicitWidth
            height: Math.max(check.implicitHeight, due.implicitHeight, valueText.implicitHeight)

            // Made only for a credit card, each from a file of its own: another card's row loads
            // neither their files, their texts' fonts nor the icon.
            Loader {
                id: check
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                active: root.card.isCreditCard === true && root.card.isLiquidated === true
                source: "WidgetCardCheck.qml"
                onLoaded: item.color = Qt.binding(() => root.primaryText)
            }
            Loader {
                id: due
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                active: root.card.isCreditCard === true && root.card.isLiquidated !== true
                source: "WidgetCardDue.qml"
                onLoaded: {
                    item.valueText = Qt.binding(() => root.card.valueText !== undefined ? root.card.valueText : "")
                    item.dueText = Qt.binding(() => root.dueText)
                    item.primaryColor = Qt.binding(() => root.primaryText)
                    item.secondaryColor = Qt.binding(() => root.secondaryText)
                }
            }
            Text {
                id: valueText
                visible: root.card.isCreditCard !== true
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.valueText !== undefined ? root.card.valueText : ""
                font.pixelSize: 12
                font.bold: true
                color: root.primaryText
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped(root.card.id)
    }
}
