import QtQuick.Templates as T
import Cofrelo.Components

// A centred alert of "Datos y Respaldo": the app's alert with a title, an optional message
// and one or two buttons. `presented` is its flag; closing it by a button or Escape lowers the
// flag through `dismissed`, and only the confirming button (the one Enter runs) sends
// `confirmed`.
AppAlert {
    id: root
    property bool presented: false
    property string titleText
    property string messageText
    // Without it the alert has the accepting button alone.
    property string cancelText
    property string acceptText: LocalizationManager.loc("Aceptar")
    property bool destructive: false
    signal confirmed()

    shown: presented
    title: titleText
    message: messageText
    titleName: objectName + "Title"
    messageName: objectName + "Message"
    closePolicy: T.Popup.CloseOnEscape
    defaultButton: cancelText !== "" ? 1 : 0
    buttons: {
        const list = []
        if (root.cancelText !== "")
            list.push({ "name": root.objectName + "Cancel", "text": root.cancelText, "action": () => root.dismissed() })
        list.push({ "name": root.objectName + "Accept", "text": root.acceptText, "destructive": root.destructive,
                    "action": () => root.confirmed() })
        return list
    }
}
