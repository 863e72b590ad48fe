import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Objectives

// One objective as a dark card: icon, title, currency, deadline, saved and target amounts,
// progress bar, percentage and what is missing. Every text comes from the view-model.
Item {
    id: root
    required property string objectiveId
    required property string title
    required property string icon
    required property string colorHex
    required property string currencyCode
    required property string flag
    required property real progress
    required property bool isComplete
    required property string percentText
    required property string savedText
    required property string targetText
    required property string footerText
    required property string deadlineText
    property color themeColor: Styling.defaultThemeColor
    property color tint: "black"

    signal tapped(string objectiveId)
    signal editRequested(string objectiveId)
    signal deleteRequested(string objectiveId)

    readonly property color objectiveColor: Styling.color(colorHex)

    component CurrencyPill: Rectangle {
        id: pill
        property string flag
        property string code
        property color tint
        width: pillRow.implicitWidth + 12
        height: pillRow.implicitHeight + 4
        radius: height / 2
        color: Styling.colorWithOpacity(pill.tint, 0.18)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 3
            Text { text: pill.flag; textFormat: Text.PlainText; font.pixelSize: 11; color: pill.tint }
            Text { text: pill.code; textFormat: Text.PlainText; font.pixelSize: 10; font.bold: true; color: pill.tint }
        }
    }

    implicitHeight: content.implicitHeight + 36

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: "#101012"
        border.width: 1
        border.color: Styling.colorWithOpacity(root.themeColor, 0.18)
        Rectangle {
            anchors.fill: parent
            radius: 24
            color: Styling.colorWithOpacity(root.themeColor, 0.06)
        }
    }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        spacing: 16

        Item {
            width: parent.width
            height: Math.max(48, titleColumn.implicitHeight, amountColumn.implicitHeight)

            Rectangle {
                id: badge
                width: 48
                height: 48
                radius: 24
                color: Styling.colorWithOpacity(root.objectiveColor, 0.2)
                AppIconView {
                    anchors.centerIn: parent
                    icon: root.icon
                    defaultIcon: "target"
                    symbolSize: 20
                    color: root.objectiveColor
                }
            }

            Column {
                id: titleColumn
                anchors.left: badge.right
                anchors.leftMargin: 8
                anchors.right: amountColumn.left
                anchors.rightMargin: 8
                spacing: 4
                // The currency pill follows the title when both fit, else it takes a line of its own.
                readonly property bool pillBesideTitle: width >= titleText.implicitWidth + titlePill.width + 6
                Row {
                    spacing: 6
                    width: parent.width
                    Text {
                        id: titleText
                        objectName: "cardTitle"
                        // Beside the pill while it fits one line; else the whole width, wrapped.
                        width: titleColumn.pillBesideTitle ? implicitWidth : parent.width
                        text: root.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    CurrencyPill {
                        id: titlePill
                        objectName: "cardCurrencyBesideTitle"
                        flag: root.flag
                        code: root.currencyCode
                        tint: root.objectiveColor
                        anchors.verticalCenter: parent.verticalCenter
                        visible: titleColumn.pillBesideTitle
                    }
                }
                Text {
                    objectName: "cardDeadline"
                    width: Math.min(implicitWidth, parent.width)
                    text: root.deadlineText
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Styling.colorWithOpacity("white", 0.65)
                }
                CurrencyPill {
                    objectName: "cardCurrencyBelow"
                    flag: root.flag
                    code: root.currencyCode
                    tint: root.objectiveColor
                    visible: !titleColumn.pillBesideTitle
                }
            }

            // At most 45% of the row: in a narrow card the amounts shrink and leave the title room.
            Column {
                id: amountColumn
                anchors.right: parent.right
                width: Math.min(Math.max(savedLine.implicitWidth, targetLine.implicitWidth), parent.width * 0.45)
                spacing: 4
                Text {
                    id: savedLine
                    objectName: "cardSaved"
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, amountColumn.width)
                    horizontalAlignment: Text.AlignRight
                    text: root.savedText
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                    font.pixelSize: 17
                    font.bold: true
                    color: root.themeColor
                }
                Text {
                    id: targetLine
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, amountColumn.width)
                    horizontalAlignment: Text.AlignRight
                    text: root.targetText
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    font.pixelSize: 12
                    color: Styling.colorWithOpacity("white", 0.65)
                }
            }
        }

        Rectangle {
            objectName: "cardTrack"
            width: parent.width
            height: 12
            radius: 6
            color: Styling.colorWithOpacity("white", 0.12)
            Rectangle {
                objectName: "cardFill"
                width: Math.max(0, parent.width * root.progress)
                height: 12
                radius: 6
                color: root.objectiveColor
            }
        }

        Item {
            width: parent.width
            height: footer.implicitHeight
            Text {
                objectName: "cardPercent"
                text: root.percentText
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.bold: true
                color: root.objectiveColor
            }
            Text {
                id: footer
                objectName: "cardFooter"
                anchors.right: parent.right
                text: root.footerText
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.bold: root.isComplete
                color: root.isComplete ? Styling.positiveColor : Styling.colorWithOpacity("white", 0.7)
            }
        }
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: root.tapped(root.objectiveId)
        onLongPressed: cardMenu.popup()
    }
    ContextMenuTapHandler {
        contextMenu: cardMenu
    }

    AppMenu {
        id: cardMenu
        AppMenuItem {
            objectName: "editMenuItem"
            text: LocalizationManager.loc("Editar")
            onTriggered: root.editRequested(root.objectiveId)
        }
        AppMenuItem {
            objectName: "deleteMenuItem"
            text: LocalizationManager.loc("Eliminar")
            destructive: true
            onTriggered: root.deleteRequested(root.objectiveId)
        }
    }
}
