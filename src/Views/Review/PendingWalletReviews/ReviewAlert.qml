import QtQuick.Templates as T
import Cofrelo.Components

// A review sheet's alert: the app's alert with a title, a message, a cancel button and an
// optional destructive one (Enter runs it when it shows). Escape and the cancel button report
// dismissed; the destructive button reports destructive (the owner lowers its flag in both
// cases).
AppAlert {
    id: alert
    property string cancelText
    property string destructiveText
    signal destructive()

    closePolicy: T.Popup.CloseOnEscape
    defaultButton: destructiveText !== "" ? 1 : 0
    buttons: {
        const list = [{ "name": alert.objectName + "Cancel", "text": alert.cancelText, "action": () => alert.dismissed() }]
        if (alert.destructiveText !== "")
            list.push({ "name": alert.objectName + "Destructive", "text": alert.destructiveText, "destructive": true,
                        "action": () => alert.destructive() })
        return list
    }
}
