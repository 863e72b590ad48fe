import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// The three actions of a user message.
Menu {
    id: root
    signal editRequested()
    signal copyRequested()
    signal shareRequested()

    MenuItem {
        objectName: "menuEdit"
        text: LocalizationManager.loc("Editar")
        onTriggered: root.editRequested()
    }
    MenuItem {
        objectName: "menuCopy"
        text: LocalizationManager.loc("Copiar")
        onTriggered: root.copyRequested()
    }
    MenuItem {
        objectName: "menuShare"
        text: LocalizationManager.loc("Compartir")
        onTriggered: root.shareRequested()
    }
}
