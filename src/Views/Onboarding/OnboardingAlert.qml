import QtQuick.Templates as T
import Cofrelo.Components

// The onboarding's one alert: the app's alert with its title and message as they were set,
// and "Aceptar" (Enter and Escape dismiss it too).
AppAlert {
    id: root
    property bool presented: false
    property string titleText
    property string messageText

    shown: presented
    title: titleText
    message: messageText
    closePolicy: T.Popup.CloseOnEscape
    buttons: [{ "name": "alertAccept", "text": LocalizationManager.loc("Aceptar"), "action": () => root.dismissed() }]
}
