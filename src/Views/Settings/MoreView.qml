pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Settings

// "Más": the categories list and the settings list, in a stack of its own. Opened from the
// settings list's "Más" row.
Item {
    id: root
    objectName: "moreView"
    property Component categoriesPage: null
    property Component settingsPage: null
    readonly property StackView hostStack: StackView.view as StackView

    Keys.onEscapePressed: event => {
        if (ownStack.depth > 1) {
            ownStack.pop()
            event.accepted = true
        } else if (root.hostStack !== null && root.hostStack.depth > 1) {
            root.hostStack.pop()
            event.accepted = true
        }
    }
    Component.onCompleted: forceActiveFocus()

    StackView {
        id: ownStack
        anchors.fill: parent
        initialItem: Item {
            ThemeBackground {
                anchors.fill: parent
            }
            SettingsPageBar {
                id: bar
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                title: LocalizationManager.loc("Más")
                showsBack: root.hostStack !== null && root.hostStack.depth > 1
                backObjectName: "moreBack"
                onBackRequested: root.hostStack.pop()
            }
            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: bar.bottom
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 8
                spacing: 0
                SettingsListRow {
                    objectName: "moreCategoriesRow"
                    visible: root.categoriesPage !== null
                    symbol: "list.bullet.indent"
                    text: LocalizationManager.loc("Categorías")
                    onClicked: ownStack.push(root.categoriesPage)
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    implicitHeight: 1
                    color: Styling.darkAppearance ? Styling.colorWithOpacity("white", 0.2) : Styling.colorWithOpacity("black", 0.1)
                }
                SettingsListRow {
                    objectName: "moreSettingsRow"
                    visible: root.settingsPage !== null
                    symbol: "gearshape.fill"
                    text: LocalizationManager.loc("Configuración")
                    onClicked: ownStack.push(root.settingsPage)
                }
            }
        }
    }
}
