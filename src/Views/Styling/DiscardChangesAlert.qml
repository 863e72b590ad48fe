import QtQuick
import Cofrelo.Components

// "¿Descartar cambios?" for an editor sheet holding typed changes: "Descartar cambios" drops
// them (discarded), "Cancelar" or Esc keeps the editor as it was.
AppAlert {
    id: root
    objectName: "discardDraftAlert"
    signal discarded()
    title: LocalizationManager.loc("¿Descartar cambios?")
    buttons: [
        { "name": "discardDraftConfirm", "text": LocalizationManager.loc("Descartar cambios"), "destructive": true,
          "action": () => root.discarded() },
        { "name": "discardDraftKeep", "text": LocalizationManager.loc("Cancelar"), "action": () => {} }
    ]
}
