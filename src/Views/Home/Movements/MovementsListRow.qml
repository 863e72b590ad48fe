pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Cofrelo.Components

// One row of the movements list: a day header (with an empty day's notice), a movement or a
// receipt card. Pure layout of `view`, which MovementListModel computes; taps and menu choices
// go out as signals with the row's index.
Item {
    id: root
    required property int index
    required property string kind
    required property var view
    required property var menu
    property color primaryColor: Styling.primaryTextColor
    property color secondaryColor: "#6C6C70"
    property color accentColor: Styling.themeAccent(Styling.themeColorHex, dark)
    property bool dark: Styling.darkAppearance

    signal tapped(int row)
    signal menuChosen(int row, int action)
    signal ticketToggled(int row)
    signal itemTapped(int row, int item)
    signal itemMenuChosen(int row, int item, int action)

    implicitHeight: loader.implicitHeight

    function tint(hex: string, opacity: real): color {
        return Styling.colorWithOpacity(Styling.color(hex), opacity)
    }

    BoundLoader {
        id: loader
        width: root.width
        sourceComponent: root.kind === "header" ? dayHeader : (root.kind === "ticket" ? receiptCard : movementRow)
    }

    // A rounded label on a faint fill of its own colour.
    component Chip: Rectangle {
        id: chip
        property string text
        property color tone
        property real fontSize: 11
        property real fill: 0.2
        property bool bold: false
        property real horizontalInset: 6
        property real verticalInset: 2
        implicitWidth: chipText.implicitWidth + horizontalInset * 2
        implicitHeight: chipText.implicitHeight + verticalInset * 2
        radius: 4
        color: Styling.colorWithOpacity(tone, fill)
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.text
            textFormat: Text.PlainText
            font.pixelSize: chip.fontSize
            font.weight: chip.bold ? Font.DemiBold : Font.Normal
            color: chip.tone
        }
    }

    // A context menu built from { action, text, symbol, destructive } entries.
    component EntryMenu: AppMenu {
        id: entryMenu
        property var entries: []
        signal chosen(int action)
        AppMenuEntries {
            menu: entryMenu
            model: entryMenu.entries
            AppMenuItem {
                required property var modelData
                objectName: "menuEntry_" + modelData.text
                text: modelData.text
                icon.source: Styling.symbolSource(modelData.symbol, modelData.destructive ? Styling.destructiveColor : root.primaryColor)
                palette.text: modelData.destructive ? Styling.destructiveColor : root.primaryColor
                palette.windowText: modelData.destructive ? Styling.destructiveColor : root.primaryColor
                onTriggered: entryMenu.chosen(modelData.action)
            }
        }
    }

    // An entry menu built the first time it opens over `host`: a long list builds no menu per
    // row up front.
    component EntryMenuSlot: QtObject {
        id: slot
        property Item host: null
        property string name: ""
        property var entries: []
        signal chosen(int action)
        property AppMenu menu: null
        readonly property Component menuComponent: Component {
            EntryMenu {
                objectName: slot.name
                entries: slot.entries
                onChosen: action => slot.chosen(action)
            }
        }
        function popup() {
            if (!slot.menu)
                slot.menu = slot.menuComponent.createObject(slot.host) as AppMenu
            slot.menu.popup()
        }
    }

    Component {
        id: dayHeader
        ColumnLayout {
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Rectangle {
                    objectName: "dayLabel"
                    implicitWidth: dateText.implicitWidth + (root.view.isToday ? 20 : 0)
                    implicitHeight: dateText.implicitHeight + (root.view.isToday ? 10 : 0)
                    radius: height / 2
                    color: root.view.isToday ? Styling.colorWithOpacity(root.accentColor, 0.12) : "transparent"
                    Text {
                        id: dateText
                        anchors.centerIn: parent
                        text: root.view.dateText
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.bold: true
                        color: root.view.isToday ? root.accentColor : root.secondaryColor
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "dayBalance"
                    visible: root.view.showsBalance
                    text: root.view.balanceText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: root.view.balanceColorHex.length > 0 ? Styling.color(root.view.balanceColorHex) : root.primaryColor
                }
            }
            Rectangle {
                objectName: "emptyDayNotice"
                visible: root.view.emptyNotice.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: notice.implicitHeight + 32
                radius: 32
                color: root.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.05)
                Text {
                    id: notice
                    anchors.centerIn: parent
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: root.view.emptyNotice
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.italic: true
                    color: root.secondaryColor
                }
            }
        }
    }

    Component {
        id: movementRow
        Item {
            id: movement
            implicitHeight: line.implicitHeight + 16 + 17 + 8
            readonly property var v: root.view

            RowLayout {
                id: line
                objectName: "movementLine"
                x: 32
                y: 12
                width: parent.width - 64
                spacing: 12
                opacity: movement.v.opacity

                Item {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    Rectangle {
                        anchors.fill: parent
                        radius: 20
                        visible: !movement.v.estimateRing
                        color: root.tint(movement.v.iconColorHex, 0.2)
                    }
                    Shape {
                        objectName: "estimateRing"
                        anchors.fill: parent
                        visible: movement.v.estimateRing
                        ShapePath {
                            strokeColor: root.tint(movement.v.iconColorHex, 0.5)
                            strokeWidth: 2
                            fillColor: "transparent"
                            strokeStyle: ShapePath.DashLine
                            // In units of the stroke width: 4 on, 3 off.
                            dashPattern: [2, 1.5]
                            PathAngleArc {
                                centerX: 20
                                centerY: 20
                                radiusX: 19
                                radiusY: 19
                                startAngle: 0
                                sweepAngle: 360
                            }
                        }
                    }
                    AppIconView {
                        anchors.centerIn: parent
                        icon: movement.v.icon
                        defaultIcon: movement.v.defaultIcon
                        emojiSize: 18
                        symbolSize: 18
                        color: Styling.color(movement.v.iconColorHex)
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    RowTitle {
                        objectName: "movementTitle"
                        Layout.fillWidth: true
                        text: movement.v.title
                        font.pixelSize: 17
                        font.bold: true
                        color: root.primaryColor
                    }
                    Text {
                        visible: movement.v.caption.length > 0
                        text: movement.v.caption
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.secondaryColor
                    }
                    Flow {
                        objectName: "subtitleLine"
                        Layout.fillWidth: true
                        visible: movement.v.caption.length === 0
                        spacing: 6
                        Chip {
                            visible: movement.v.originChip !== undefined
                            text: movement.v.originChip ? movement.v.originChip.text : ""
                            tone: Styling.color(movement.v.originChip ? movement.v.originChip.colorHex : "")
                        }
                        Image {
                            visible: movement.v.showsArrow
                            width: 11
                            height: 11
                            y: 3
                            source: visible ? Styling.symbolSource("arrow.right", root.secondaryColor) : ""
                            sourceSize.width: 22
                            sourceSize.height: 22
                        }
                        Chip {
                            visible: movement.v.destinationChip !== undefined
                            text: movement.v.destinationChip ? movement.v.destinationChip.text : ""
                            tone: Styling.color(movement.v.destinationChip ? movement.v.destinationChip.colorHex : "")
                        }
                        Image {
                            objectName: "recurrenceMark"
                            visible: movement.v.recurrenceMark
                            width: 11
                            height: 11
                            y: 3
                            source: visible ? Styling.symbolSource("arrow.2.squarepath", root.secondaryColor) : ""
                            sourceSize.width: 22
                            sourceSize.height: 22
                        }
                        Text {
                            visible: movement.v.installmentText.length > 0
                            text: movement.v.installmentText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: root.secondaryColor
                        }
                        Rectangle {
                            visible: movement.v.amountChip.length > 0
                            implicitWidth: amountChipText.implicitWidth + 12
                            implicitHeight: amountChipText.implicitHeight + 4
                            radius: height / 2
                            color: Styling.colorWithOpacity(Styling.color("#007AFF"), 0.15)
                            Text {
                                id: amountChipText
                                anchors.centerIn: parent
                                text: movement.v.amountChip
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                                color: Styling.linkColor
                            }
                        }
                        Rectangle {
                            objectName: "statusBadge"
                            visible: movement.v.badge !== undefined
                            implicitWidth: badgeRow.implicitWidth + 12
                            implicitHeight: badgeRow.implicitHeight + 4
                            radius: height / 2
                            color: root.tint(movement.v.badge ? movement.v.badge.colorHex : "", 0.14)
                            Row {
                                id: badgeRow
                                anchors.centerIn: parent
                                spacing: 3
                                Image {
                                    width: 8
                                    height: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: movement.v.badge ? Styling.symbolSource(movement.v.badge.symbol, Styling.color(movement.v.badge.colorHex)) : ""
                                    sourceSize.width: 16
                                    sourceSize.height: 16
                                }
                                Text {
                                    text: movement.v.badge ? movement.v.badge.label : ""
                                    textFormat: Text.PlainText
                                    font.pixelSize: 10
                                    font.weight: movement.v.badge && movement.v.badge.bold ? Font.Bold : Font.DemiBold
                                    color: Styling.color(movement.v.badge ? movement.v.badge.colorHex : "")
                                }
                            }
                        }
                    }
                }

                Text {
                    objectName: "amountText"
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    Layout.minimumWidth: implicitWidth
                    text: movement.v.amountText
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    opacity: movement.v.amountOpacity
                    color: movement.v.amountColorHex.length > 0 ? Styling.color(movement.v.amountColorHex) : root.primaryColor
                }
            }

            // The whole content line, empty space included, takes the tap and the menu.
            MouseArea {
                objectName: "movementTapArea"
                x: 16
                y: 4
                width: parent.width - 32
                height: line.implicitHeight + 16
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                pressAndHoldInterval: 500
                onClicked: mouse => {
                    if (mouse.button === Qt.RightButton)
                        rowMenu.popup()
                    else
                        root.tapped(root.index)
                }
                onPressAndHold: rowMenu.popup()
            }

            Rectangle {
                x: 16 + 64
                y: line.implicitHeight + 16 + 4 + 8
                width: parent.width - 16 - 64 - 16 - 16
                height: 1
                color: root.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.1)
            }

            EntryMenuSlot {
                id: rowMenu
                host: movement
                name: "rowMenu"
                entries: root.menu
                onChosen: action => root.menuChosen(root.index, action)
            }
        }
    }

    Component {
        id: receiptCard
        Item {
            id: card
            readonly property var v: root.view
            readonly property bool expanded: v.expanded
            implicitHeight: cardColumn.implicitHeight + 8

            Rectangle {
                anchors.fill: cardColumn
                color: Qt.tint("#101012", Qt.rgba(0.69, 0.32, 0.87, 0.06))
                opacity: card.expanded ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250 } }
            }

            ColumnLayout {
                id: cardColumn
                y: 4
                width: parent.width
                spacing: 0

                Item {
                    id: receiptHeader
                    objectName: "receiptHeader"
                    Layout.fillWidth: true
                    implicitHeight: header.implicitHeight + 24
                    RowLayout {
                        id: header
                        x: 16
                        y: 12
                        width: parent.width - 32
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            radius: 10
                            color: Qt.rgba(0.69, 0.32, 0.87, 0.18)
                            Image {
                                anchors.centerIn: parent
                                width: 16
                                height: 16
                                source: Styling.symbolSource("receipt.fill", "#AF52DE")
                                sourceSize.width: 32
                                sourceSize.height: 32
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            RowLayout {
                                spacing: 6
                                Layout.fillWidth: true
                                Text {
                                    Layout.maximumWidth: card.width - 240
                                    text: card.v.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: 17
                                    font.weight: Font.DemiBold
                                    color: card.expanded ? "white" : root.primaryColor
                                }
                                Chip {
                                    visible: card.v.accountBadge !== undefined
                                    text: card.v.accountBadge ? card.v.accountBadge.text : ""
                                    tone: Styling.color(card.v.accountBadge ? card.v.accountBadge.colorHex : "")
                                    fontSize: 9
                                    bold: true
                                    horizontalInset: 5
                                    fill: card.expanded ? 0.3 : 0.15
                                }
                            }
                            Row {
                                visible: card.v.showsPointsLine
                                spacing: 4
                                Text {
                                    text: card.v.totalText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    color: card.expanded ? Qt.rgba(1, 1, 1, 0.7) : root.secondaryColor
                                }
                                Text {
                                    visible: text.length > 0
                                    text: card.v.pointsSpentText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    color: Styling.linkColor
                                }
                                Text {
                                    visible: text.length > 0
                                    text: card.v.pointsEarnedText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    color: Styling.positiveColor
                                }
                            }
                            Text {
                                objectName: "receiptItemCount"
                                visible: !card.v.showsPointsLine
                                text: card.v.itemCountText
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: card.expanded ? Qt.rgba(1, 1, 1, 0.65) : root.secondaryColor
                            }
                        }
                        ColumnLayout {
                            spacing: 2
                            Text {
                                objectName: "receiptAmount"
                                Layout.alignment: Qt.AlignRight
                                text: card.v.amountText
                                textFormat: Text.PlainText
                                font.pixelSize: 17
                                font.bold: true
                                color: card.v.amountIsIncome ? Styling.positiveColor : (card.expanded ? "white" : root.primaryColor)
                            }
                            Text {
                                Layout.alignment: Qt.AlignRight
                                visible: card.v.showsOnCard
                                text: card.v.onCardText
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: card.expanded ? Qt.rgba(1, 1, 1, 0.65) : root.secondaryColor
                            }
                        }
                        Image {
                            Layout.preferredWidth: 12
                            Layout.preferredHeight: 12
                            source: Styling.symbolSource("chevron.down", card.expanded ? Qt.rgba(1, 1, 1, 0.7) : root.secondaryColor)
                            sourceSize.width: 24
                            sourceSize.height: 24
                            rotation: card.expanded ? 180 : 0
                            Behavior on rotation { NumberAnimation { duration: 250; easing.type: Easing.OutBack } }
                        }
                    }
                    MouseArea {
                        objectName: "receiptTapArea"
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onClicked: mouse => {
                            if (mouse.button === Qt.RightButton)
                                cardMenu.popup()
                            else
                                root.ticketToggled(root.index)
                        }
                        onPressAndHold: cardMenu.popup()
                    }
                    EntryMenuSlot {
                        id: cardMenu
                        host: receiptHeader
                        name: "receiptMenu"
                        entries: root.menu
                        onChosen: action => root.menuChosen(root.index, action)
                    }
                }

                // The inner dashed separator.
                Shape {
                    visible: card.expanded
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    implicitHeight: 1
                    ShapePath {
                        strokeColor: Qt.rgba(1, 1, 1, 0.18)
                        strokeWidth: 1
                        strokeStyle: ShapePath.DashLine
                        dashPattern: [5, 4]
                        startX: 0
                        startY: 0.5
                        PathLine { x: card.width - 32; y: 0.5 }
                    }
                }

                ColumnLayout {
                    visible: card.expanded
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    Layout.bottomMargin: 12
                    spacing: 0
                    Repeater {
                        model: card.expanded ? card.v.items : []
                        ColumnLayout {
                            id: itemRow
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: 0
                            Item {
                                id: receiptItemRow
                                objectName: "receiptItemRow"
                                Layout.fillWidth: true
                                implicitHeight: itemLine.implicitHeight + 24
                                RowLayout {
                                    id: itemLine
                                    x: 16
                                    y: 12
                                    width: parent.width - 32
                                    spacing: 8
                                    AppIconView {
                                        icon: itemRow.modelData.icon
                                        defaultIcon: "cart"
                                        emojiSize: 13
                                        symbolSize: 12
                                        color: Styling.color(itemRow.modelData.iconColorHex)
                                    }
                                    Text {
                                        Layout.maximumWidth: card.width - 180
                                        text: itemRow.modelData.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font.pixelSize: 15
                                        color: Qt.rgba(1, 1, 1, 0.92)
                                    }
                                    Chip {
                                        visible: itemRow.modelData.accountBadge !== undefined
                                        text: itemRow.modelData.accountBadge ? itemRow.modelData.accountBadge.text : ""
                                        tone: Styling.color(itemRow.modelData.accountBadge ? itemRow.modelData.accountBadge.colorHex : "")
                                        fontSize: 9
                                        bold: true
                                        horizontalInset: 4
                                        verticalInset: 1
                                        fill: 0.3
                                        radius: 3
                                    }
                                    Item { Layout.fillWidth: true }
                                    Text {
                                        text: itemRow.modelData.amountText
                                        textFormat: Text.PlainText
                                        font.pixelSize: 15
                                        font.weight: Font.Medium
                                        color: Qt.rgba(1, 1, 1, 0.75)
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                                    onClicked: mouse => {
                                        if (mouse.button === Qt.RightButton)
                                            itemMenu.popup()
                                        else
                                            root.itemTapped(root.index, itemRow.index)
                                    }
                                    onPressAndHold: itemMenu.popup()
                                }
                                EntryMenuSlot {
                                    id: itemMenu
                                    host: receiptItemRow
                                    name: "receiptItemMenu"
                                    entries: card.v.itemMenu
                                    onChosen: action => root.itemMenuChosen(root.index, itemRow.index, action)
                                }
                            }
                            Rectangle {
                                visible: itemRow.index < card.v.items.length - 1
                                Layout.fillWidth: true
                                Layout.leftMargin: 16
                                Layout.rightMargin: 16
                                Layout.topMargin: 2
                                Layout.bottomMargin: 2
                                implicitHeight: 1
                                color: Qt.rgba(1, 1, 1, 0.08)
                            }
                        }
                    }
                }
            }

            // Dashed top and bottom edges.
            Repeater {
                model: [4, cardColumn.implicitHeight + 3]
                Shape {
                    required property real modelData
                    x: 0
                    y: modelData
                    width: card.width
                    height: 1
                    ShapePath {
                        strokeColor: Qt.rgba(0.69, 0.32, 0.87, card.expanded ? 0.45 : 0.35)
                        strokeWidth: 1.2
                        strokeStyle: ShapePath.DashLine
                        // In units of the stroke width: 7 on, 4 off.
                        dashPattern: [5.83, 3.33]
                        startX: 0
                        startY: 0.5
                        PathLine { x: card.width; y: 0.5 }
                    }
                }
            }
        }
    }
}
