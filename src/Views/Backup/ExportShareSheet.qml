import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Cofrelo.Components
import Cofrelo.Backup

// Offers a file the app has written: asks where to save a copy (and, when a file of that name
// is there already, whether to replace it), then says where it went and offers to open that
// folder, or says the copy failed.
Item {
    id: root
    objectName: "exportShareSheet"
    property list<url> items
    signal finished()

    function open() {
        sheet.items = root.items
        saveDialog.selectedFile = sheet.suggestedDestination
        saveDialog.show()
    }

    ExportShareSheetModel {
        id: sheet
    }

    AppFileDialog {
        id: saveDialog
        objectName: "exportFileDialog"
        title: LocalizationManager.loc("Guardar respaldo")
        fileMode: FileDialog.SaveFile
        // Only the format the copy is written in.
        nameFilters: sheet.nameFilters
        defaultSuffix: sheet.defaultSuffix
        startLocation: "documents"
        onChosen: file => {
            if (sheet.replacesAFile(file)) {
                replaceQuestion.target = file
                replaceQuestion.open()
                return
            }
            sheet.saveCopy(file)
            result.open()
        }
        onRejected: root.finished()
    }

    // A file of the chosen name is there already: replace it, or go back to the dialog.
    AppAlert {
        id: replaceQuestion
        objectName: "exportReplaceQuestion"
        property url target
        title: LocalizationManager.loc("¿Reemplazar «%1»?").replace("%1", sheet.fileName(replaceQuestion.target))
        message: LocalizationManager.loc("Ya existe un archivo con ese nombre en la carpeta. Si lo reemplazas, se sobrescribirá su contenido.")
        defaultButton: 0
        onDismissed: saveDialog.show()
        buttons: [
            { "name": "exportReplaceCancel", "text": LocalizationManager.loc("Cancelar"), "action": () => saveDialog.show() },
            { "name": "exportReplaceAccept", "text": LocalizationManager.loc("Reemplazar"), "destructive": true, "action": () => {
                sheet.saveCopy(replaceQuestion.target)
                result.open()
            } }
        ]
    }

    AppAlert {
        id: result
        objectName: "exportShareResult"
        title: sheet.errorMessage.length > 0 ? sheet.errorMessage : LocalizationManager.loc("Respaldo guardado")
        message: sheet.errorMessage.length > 0 ? LocalizationManager.loc("Elige otra carpeta e inténtalo de nuevo.") : sheet.savedName
        buttons: {
            const list = [{ "name": "okButton", "text": LocalizationManager.loc("OK"), "action": () => {} }]
            if (sheet.errorMessage.length === 0)
                list.push({ "name": "openFolderButton", "text": LocalizationManager.loc("Abrir carpeta"), "action": () => sheet.openSavedFolder() })
            return list
        }
        onClosed: root.finished()
    }
}
