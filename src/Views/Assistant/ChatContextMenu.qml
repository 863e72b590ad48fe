import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// The three actions of a user message.
AppMenu {
    id: root
    signal editRequested()
    signal copyRequested()
    signal shareRequested()

    AppMenuItem {
        objectName: "menuEdit"
        text: LocalizationManager.loc("Editar")
        onTriggered: root.editRequested()
    }
    AppMenuItem {
        objectName: "menuCopy"
        text: LocalizationManager.loc("Copiar")
        onTriggered: root.copyRequested()
    }
    AppMenuItem {
        objectName: "menuShare"
        text: LocalizationManager.loc("Compartir")
        onTriggered: root.shareRequested()
    }
}
