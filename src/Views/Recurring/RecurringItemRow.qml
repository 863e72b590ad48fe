pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components

// One series or purchase of the recurring list: the category badge, the title with its
// account chips, schedule and end date, and the amount with its detail lines. Pure layout
// over a row of the view-model's rows models.
Item {
    id: row
    property var rowData: ({})
    property bool dark: Styling.darkAppearance
    property color accent: Styling.defaultThemeColor

    readonly property color primary: dark ? "white" : Styling.primaryTextColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    implicitHeight: Math.max(content.implicitHeight, 44) + 20
    opacity: rowData.isEnded ? 0.6 : 1

    component Chip: Rectangle {
        id: chip
        property string label
        property color tint
        width: chipText.implicitWidth + 12
        height: chipText.implicitHeight + 4
        radius: 4
        color: Styling.colorWithOpacity(tint, 0.2)
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: chip.tint
        }
    }

    Row {
        id: content
        x: 16
        width: row.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Item {
            width: 44
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                anchors.fill: parent
                radius: 22
                color: Styling.colorWithOpacity(Styling.color(row.rowData.iconColor || ""), 0.2)
            }
            AppIconView {
                anchors.centerIn: parent
                icon: row.rowData.icon || ""
                defaultIcon: "dollarsign.circle.fill"
                symbolSize: 20
                color: Styling.color(row.rowData.iconColor || "")
            }
        }

        Column {
            id: texts
            width: content.width - 44 - amounts.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            RowTitle {
                objectName: "recurringTitle"
                width: parent.width
                text: row.rowData.title || ""
                font.pixelSize: 17
                font.bold: true
                color: row.rowData.isEnded ? row.secondary : row.primary
            }
            Row {
                spacing: 6
                Chip {
                    visible: (row.rowData.originName || "") !== ""
                    label: row.rowData.originName || ""
                    tint: Styling.color(row.rowData.originColor || "")
                }
                AppIconView {
                    visible: row.rowData.showsArrow === true
                    icon: "arrow.right"
                    symbolSize: 11
                    color: row.secondary
                }
                Chip {
                    visible: (row.rowData.destinationName || "") !== ""
                    label: row.rowData.destinationName || ""
                    tint: Styling.color(row.rowData.destinationColor || "")
                }
                AppIconView {
                    visible: row.rowData.showsSeriesMark === true
                    icon: "arrow.2.squarepath"
                    symbolSize: 11
                    color: row.secondary
                }
                Text {
                    visible: (row.rowData.installmentMark || "") !== ""
                    text: row.rowData.installmentMark || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: row.secondary
                }
            }
            Row {
                spacing: 3
                AppIconView {
                    icon: "calendar"
                    symbolSize: 11
                    color: row.secondary
                }
                Text {
                    objectName: "recurringSchedule"
                    width: Math.min(implicitWidth, texts.width - 14)
                    text: row.rowData.scheduleText || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: row.secondary
                }
            }
            Row {
                visible: (row.rowData.endDateText || "") !== ""
                spacing: 4
                readonly property color tint: row.rowData.isEnded ? Styling.warningColor : Styling.linkColor
                AppIconView {
                    icon: row.rowData.isEnded ? "checkmark.circle.fill" : "clock"
                    symbolSize: 11
                    color: parent.tint
                }
                Text {
                    text: row.rowData.endDateText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: parent.tint
                }
            }
        }

        Column {
            id: amounts
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Row {
                anchors.right: parent.right
                spacing: 4
                Rectangle {
                    visible: (row.rowData.currencyBadge || "") !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 8
                    height: badgeText.implicitHeight + 2
                    radius: height / 2
                    color: Styling.colorWithOpacity(row.secondary, 0.15)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: row.rowData.currencyBadge || ""
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.bold: true
                        color: row.secondary
                    }
                }
                Text {
                    objectName: "rowAmount"
                    text: row.rowData.amountText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: row.rowData.amountKind === "income" ? Styling.positiveColor : row.rowData.amountKind === "transfer" ? Styling.linkColor : row.primary
                }
            }
            Repeater {
                model: row.rowData.detailLines || []
                Text {
                    required property var modelData
                    anchors.right: parent ? parent.right : undefined
                    text: modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: modelData.style === "caption" || modelData.style === "blue" ? 11 : 10
                    color: modelData.style === "blue" ? Styling.linkColor : modelData.style === "accent" ? row.accent : row.secondary
                }
            }
        }
    }
}
