import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Objectives

// One contribution of the history: a tap edits it, a swipe to the left reveals "Eliminar",
// a long press opens "Modificar" and "Eliminar". Deleting only asks; the sheet confirms.
SwipeDelegate {
    id: root
    required property var modelData
    property UpdateObjectiveProgressViewModel viewModel: null
    property color accent: Styling.defaultThemeColor
    property bool dark: Styling.darkAppearance
    readonly property string entryId: modelData.entryId

    objectName: "contributionRow"
    height: 38 + 24 + 8
    padding: 0
    // The swipe moves the background; the row's margins are drawn inside it.
    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            radius: 16
            color: root.dark ? Styling.colorWithOpacity("#FFFFFF", 0.04) : Styling.colorWithOpacity("#000000", 0.03)
        }
    }

    contentItem: Item {
        Row {
            x: 26
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Rectangle {
                width: 38
                height: 38
                radius: 19
                color: Styling.colorWithOpacity(root.accent, 0.18)
                AppIconView {
                    anchors.centerIn: parent
                    icon: "arrow.up.circle.fill"
                    defaultIcon: "arrow.up.circle.fill"
                    symbolSize: 16
                    color: root.accent
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.modelData.dateText
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Styling.foregroundColor
            }
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 26
            anchors.verticalCenter: parent.verticalCenter
            text: root.modelData.amountText
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: Styling.positiveColor
        }
    }

    // The swipe action is built by the delegate outside this file's scope.
    // qmllint disable unqualified
    swipe.right: Rectangle {
        objectName: "rowDeleteAction"
        width: 96
        height: root.height - 8
        y: 4
        x: root.width - width - 12
        color: Styling.destructiveColor
        radius: 16
        Text {
            anchors.centerIn: parent
            text: LocalizationManager.loc("Eliminar")
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.bold: true
            color: "white"
        }
        TapHandler {
            onTapped: {
                root.swipe.close()
                root.viewModel.requestDelete(root.entryId)
            }
        }
    }
    // qmllint enable unqualified
    // A full swipe asks at once.
    swipe.onCompleted: {
        swipe.close()
        viewModel.requestDelete(entryId)
    }

    onClicked: viewModel.startEditing(entryId)
    onPressAndHold: menu.popup()

    AppMenu {
        id: menu
        AppMenuItem {
            text: LocalizationManager.loc("Modificar")
            onTriggered: root.viewModel.startEditing(root.entryId)
        }
        AppMenuItem {
            text: LocalizationManager.loc("Eliminar")
            destructive: true
            onTriggered: root.viewModel.requestDelete(root.entryId)
        }
    }
}
