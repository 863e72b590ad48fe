import QtQuick
import Cofrelo.Components

// An objective a reply refers to: its icon, title, progress badge and bar, saved over target,
// what is left to save, and the actions its context offers ("Editar", "Aportar", or both
// small). A click on the card runs the context's action.
Item {
    id: root
    objectName: "objectivePreviewCard"
    // ReferencePreviewCards::objectiveCard.
    property var card: ({})
    readonly property bool dark: Styling.darkAppearance
    readonly property string themeHex: Styling.themeColorHex
    readonly property color themeColor: Styling.color(themeHex)
    readonly property color tone: card.color !== undefined ? card.color : themeColor
    readonly property string context: card.context ?? "automatic"
    signal contributeRequested()
    signal editRequested()

    implicitHeight: Math.max(leftColumn.implicitHeight, rightColumn.implicitHeight, 42) + 24

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: root.dark ? "#131316" : "white"
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Styling.colorWithOpacity(root.tone, root.dark ? 0.08 : 0.05)
            border.width: 1
            border.color: Styling.colorWithOpacity(root.tone, root.dark ? 0.22 : 0.15)
        }
    }

    TapHandler {
        onTapped: root.card.tapAction === "edit" ? root.editRequested() : root.contributeRequested()
    }

    Rectangle {
        id: badgeCircle
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 42
        height: 42
        radius: 21
        color: Styling.colorWithOpacity(root.tone, 0.2)
        AppIconView {
            anchors.centerIn: parent
            icon: root.card.icon ?? ""
            defaultIcon: "target"
            symbolSize: 18
            color: root.tone
        }
    }

    Column {
        id: leftColumn
        anchors.left: badgeCircle.right
        anchors.leftMargin: 12
        anchors.right: rightColumn.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: "objectiveTitle"
            width: parent.width
            text: root.card.title ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 15
            font.weight: Font.Bold
            color: Styling.foregroundColor
        }
        Row {
            width: parent.width
            spacing: 6
            Rectangle {
                id: percent
                width: percentText.implicitWidth + 12
                height: percentText.implicitHeight + 3
                radius: height / 2
                anchors.verticalCenter: parent.verticalCenter
                color: Styling.colorWithOpacity(root.tone, 0.15)
                Text {
                    id: percentText
                    objectName: "objectivePercent"
                    anchors.centerIn: parent
                    text: root.card.percentText ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: root.tone
                }
            }
            Text {
                objectName: "objectiveAmounts"
                width: parent.width - percent.width - 6
                text: root.card.amountsText ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: root.dark ? Styling.colorWithOpacity("white", 0.75) : Styling.secondaryTextColor
            }
        }
        Rectangle {
            objectName: "objectiveBar"
            width: parent.width
            height: 4 * 0.85
            radius: height / 2
            color: Styling.colorWithOpacity(root.tone, 0.2)
            Rectangle {
                objectName: "objectiveBarFill"
                width: parent.width * (root.card.barFraction ?? 0)
                height: parent.height
                radius: height / 2
                color: root.tone
            }
        }
    }

    Column {
        id: rightColumn
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: "objectiveRemaining"
            anchors.right: parent.right
            text: root.card.remainingText ?? ""
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.Bold
            color: root.tone
        }
        Text {
            anchors.right: parent.right
            text: LocalizationManager.loc("Por ahorrar")
            font.pixelSize: 11
            color: root.dark ? Styling.colorWithOpacity("white", 0.6) : Styling.secondaryTextColor
        }
        Row {
            anchors.right: parent.right
            spacing: 5
            ObjectiveActionButton {
                objectName: "objectiveEditCapsule"
                visible: root.context === "edit"
                symbol: "pencil"
                symbolSize: 10
                label: LocalizationManager.loc("Editar")
                foreground: root.themeColor
                fill: Styling.colorWithOpacity(root.dark ? "white" : root.themeColor, 0.12)
                horizontalInset: 9
                verticalInset: 4
                onClicked: root.editRequested()
            }
            ObjectiveActionButton {
                objectName: "objectiveContributeCapsule"
                visible: root.context === "contribute"
                symbol: "plus.circle.fill"
                symbolSize: 11
                spacing: 4
                label: LocalizationManager.loc("Aportar")
                foreground: Styling.contrastText(root.themeHex, root.dark)
                fill: Styling.themeAccent(root.themeHex, root.dark)
                horizontalInset: 10
                verticalInset: 4
                shadowColor: Styling.colorWithOpacity(root.themeColor, 0.25)
                onClicked: root.contributeRequested()
            }
            ObjectiveActionButton {
                objectName: "objectiveSmallContribute"
                visible: root.context === "automatic"
                symbol: "plus.circle.fill"
                symbolSize: 10
                label: LocalizationManager.loc("Aportar")
                foreground: Styling.contrastText(root.themeHex, root.dark)
                fill: Styling.themeAccent(root.themeHex, root.dark)
                horizontalInset: 8
                verticalInset: 3.5
                onClicked: root.contributeRequested()
            }
            ObjectiveActionButton {
                objectName: "objectiveEditButton"
                visible: root.context === "automatic"
                symbol: "pencil"
                symbolSize: 10
                foreground: root.themeColor
                fill: Styling.colorWithOpacity(root.dark ? "white" : root.themeColor, 0.1)
                horizontalInset: 5
                verticalInset: 5
                onClicked: root.editRequested()
            }
        }
    }
}
