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

    Dialog {
        id: result
        objectName: "exportShareResult"
        // Over the window, at a width of its own: the wrapped text follows the dialog, never
        // the other way round.
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(340, Math.max(200, (parent ? parent.width : 340) - 48))
        modal: true
        title: sheet.errorMessage.length > 0 ? sheet.errorMessage : LocalizationManager.loc("Respaldo guardado")
        Label {
            width: result.availableWidth
            text: sheet.errorMessage.length > 0 ? LocalizationManager.loc("Elige otra carpeta e inténtalo de nuevo.") : sheet.savedName
            // A file name has no spaces to break at.
            wrapMode: Text.Wrap
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: 8
            padding: 12
            Button {
                objectName: "okButton"
                text: LocalizationManager.loc("OK")
                onClicked: result.close()
            }
            Button {
                objectName: "openFolderButton"
                visible: sheet.errorMessage.length === 0
                text: LocalizationManager.loc("Abrir carpeta")
                onClicked: {
                    sheet.openSavedFolder()
                    result.close()
                }
            }
        }
        onClosed: root.finished()
    }
}
