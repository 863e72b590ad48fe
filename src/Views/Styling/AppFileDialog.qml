import QtQuick
import QtQuick.Dialogs
import Cofrelo.Components

// The app's file dialog: show() opens it in `startFolder` (where it was last when unset), and
// `chosen` hands over the file picked at the moment of accepting (FileDialogChoice).
FileDialog {
    id: dialog
    property url startFolder
    signal chosen(url file)

    function show() {
        choice.open()
    }

    // Qt's own dialog says "Open" for every mode.
    acceptLabel: fileMode === FileDialog.SaveFile ? LocalizationManager.loc("Guardar") : ""
    onAccepted: dialog.chosen(choice.acceptedFile())

    FileDialogChoice {
        id: choice
        dialog: dialog
        startFolder: dialog.startFolder
    }
}
