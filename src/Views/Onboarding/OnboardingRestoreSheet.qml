import QtQuick
import QtQuick.Controls
import Cofrelo.Backup
import Cofrelo.Onboarding

// The backup preview over the whole onboarding, shown while its flow says so. Closing it,
// by the flow or by Esc, is reported back so that the result is told once it is gone.
Popup {
    id: root
    property OnboardingRestoreFlow flow: null
    objectName: "restorePreviewPopup"
    modal: true
    visible: root.flow !== null && root.flow.showingSheet
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    closePolicy: root.flow !== null && root.flow.isRestoring ? Popup.NoAutoClose : Popup.CloseOnEscape
    onClosed: {
        if (root.flow)
            root.flow.sheetClosed()
    }
    contentItem: BackupImportPreviewSheet {
        model: root.flow ? root.flow.sheet : null
    }
}
