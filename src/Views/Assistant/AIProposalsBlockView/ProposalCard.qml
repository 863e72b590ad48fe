import QtQuick
import Cofrelo.Components

// One proposal of a block: the icon badge, the name with its badge, detail and date, an extra
// line (an end date or the assistant's reason), and at the trailing edge the amount, its
// per-period line and "Editar". A long press or a right click offers the delete entry; both
// are gone once the block is confirmed. Every text and colour comes from the block's card list.
Rectangle {
    id: root
    // The roles of the block's card list.
    required property string proposalId
    required property string kind
    required property string icon
    required property string defaultIcon
    required property string accent
    required property string tint
    required property real borderOpacity
    required property string title
    required property string badge
    required property string badgeColor
    required property bool badgeCapsule
    required property string detail
    // A "•" between the badge and the detail.
    required property bool detailSeparated
    required property string date
    required property string note
    required property int noteLines
    required property string amount
    required property string amountColor
    required property string perPeriod
    required property string deleteLabel
    // Why the card cannot be confirmed as it stands.
    required property string problem
    property bool confirmed: false
    property color themeColor: Styling.defaultThemeColor
    signal editRequested()
    signal deleteRequested()

    implicitHeight: Math.max(42, texts.implicitHeight, figures.implicitHeight) + 24
    radius: 16
    color: Qt.tint("#131316", Styling.colorWithOpacity(root.tint, 0.08))
    border.width: 1
    border.color: root.problem !== "" ? Styling.destructiveColor : Styling.colorWithOpacity(root.tint, root.borderOpacity)

    Rectangle {
        id: badgeCircle
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 42
        height: 42
        radius: 21
        color: Styling.colorWithOpacity(root.accent, 0.2)
        AppIconView {
            anchors.centerIn: parent
            icon: root.icon
            defaultIcon: root.defaultIcon
            symbolSize: 18
            color: root.accent
        }
    }

    Column {
        id: texts
        x: badgeCircle.x + badgeCircle.width + 12
        anchors.verticalCenter: parent.verticalCenter
        width: figures.x - 12 - x
        spacing: 3
        Text {
            objectName: "proposalTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 15
            font.weight: Font.Bold
            color: "white"
        }
        Flow {
            width: parent.width
            spacing: 4
            Rectangle {
                visible: root.badge !== ""
                width: Math.min(badgeText.implicitWidth + (root.badgeCapsule ? 12 : 0), texts.width)
                height: badgeText.implicitHeight + (root.badgeCapsule ? 3 : 0)
                radius: height / 2
                color: root.badgeCapsule ? Styling.colorWithOpacity(root.badgeColor, 0.15) : "transparent"
                Text {
                    id: badgeText
                    objectName: "proposalBadge"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, texts.width - (root.badgeCapsule ? 12 : 0))
                    text: root.badge
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: root.badgeColor
                }
            }
            // The separator travels with the detail when the line wraps.
            Row {
                visible: root.detail !== ""
                spacing: 4
                Text {
                    id: separator
                    visible: root.detailSeparated
                    text: "•"
                    font.pixelSize: 12
                    color: Styling.colorWithOpacity("white", 0.4)
                }
                Text {
                    objectName: "proposalDetail"
                    width: Math.min(implicitWidth, texts.width - (separator.visible ? separator.width + 4 : 0))
                    text: root.detail
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Styling.colorWithOpacity("white", 0.75)
                }
            }
            Text {
                visible: root.date !== ""
                text: "•"
                font.pixelSize: 12
                color: Styling.colorWithOpacity("white", 0.4)
            }
            Text {
                visible: root.date !== ""
                text: root.date
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Styling.colorWithOpacity("white", 0.7)
            }
        }
        Text {
            visible: root.note !== ""
            width: parent.width
            text: root.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: root.noteLines
            font.pixelSize: 11
            color: Styling.colorWithOpacity("white", 0.65)
        }
        Text {
            objectName: "proposalProblem"
            visible: root.problem !== ""
            width: parent.width
            text: root.problem
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Styling.destructiveColor
        }
    }

    Column {
        id: figures
        x: root.width - 14 - width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "proposalAmount"
            anchors.right: parent.right
            visible: root.amount !== ""
            text: root.amount
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.Bold
            color: root.amountColor
        }
        Text {
            anchors.right: parent.right
            visible: root.perPeriod !== ""
            text: root.perPeriod
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Styling.colorWithOpacity("white", 0.6)
        }
        Item {
            visible: !root.confirmed
            anchors.right: parent.right
            width: editLabel.implicitWidth + 16
            height: editLabel.implicitHeight + 6 + 2
            Rectangle {
                objectName: "proposalEditButton"
                y: 2
                width: parent.width
                height: parent.height - 2
                radius: height / 2
                color: Styling.colorWithOpacity("white", 0.1)
                Text {
                    id: editLabel
                    anchors.centerIn: parent
                    text: LocalizationManager.loc("Editar")
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: root.themeColor
                }
                TapHandler {
                    onTapped: root.editRequested()
                }
            }
        }
    }

    ContextMenuTapHandler {
        enabled: !root.confirmed
        contextMenu: menu
    }
    TapHandler {
        enabled: !root.confirmed
        onLongPressed: menu.popup()
    }
    AppMenu {
        id: menu
        AppMenuItem {
            objectName: "proposalDeleteItem"
            text: root.deleteLabel
            icon.source: Styling.symbolSource("trash", Styling.destructiveColor)
            destructive: true
            onTriggered: root.deleteRequested()
        }
    }
}
