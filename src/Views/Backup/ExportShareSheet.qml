import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Cofrelo.Components
import Cofrelo.Backup

// Offers a file the app has written: asks where to save a copy, then says where it went and
// offers to open that folder, or says the copy failed.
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
        onChosen: file => {
            sheet.saveCopy(file)
            result.open()
        }
        onRejected: root.finished()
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
