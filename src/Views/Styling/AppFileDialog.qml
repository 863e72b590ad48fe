import QtQuick
import QtQuick.Dialogs
import Cofrelo.Components

// The app's file dialog: show() opens it in the folder of the last file chosen through a dialog
// of the same `memoryKey` (its object name unless set), else in `startFolder` (where it was
// last when unset), and `chosen` hands over the file picked at the moment of accepting
// (FileDialogChoice). A save dialog offers only the formats it writes: its user names them in
// `nameFilters` (without one, Qt would offer all files).
FileDialog {
    id: dialog
    property url startFolder
    // Without a start folder: the person's "pictures" or "documents" folder.
    property string startLocation: ""
    property string memoryKey: objectName
    signal chosen(url file)

    function show() {
        if (fileMode === FileDialog.SaveFile && nameFilters.length === 0)
            console.warn("The save dialog " + objectName + " names no format it writes")
        choice.open()
    }

    // The buttons speak the app's language, whatever language the desktop's own texts are in.
    acceptLabel: fileMode === FileDialog.SaveFile ? LocalizationManager.loc("Guardar") : LocalizationManager.loc("Abrir")
    rejectLabel: LocalizationManager.loc("Cancelar")
    onAccepted: {
        const file = choice.acceptedFile()
        choice.remember(file)
        dialog.chosen(file)
    }

    FileDialogChoice {
        id: choice
        dialog: dialog
        startFolder: String(dialog.startFolder) !== "" ? dialog.startFolder : standardFolder(dialog.startLocation)
        memoryKey: dialog.memoryKey
    }
}
