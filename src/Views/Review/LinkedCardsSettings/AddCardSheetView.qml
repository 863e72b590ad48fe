import QtQuick
import Cofrelo.Components
import Cofrelo.Review

// "Agregar Tarjeta": a Wallet card name and its account.
RecordEntrySheet {
    objectName: "addCardSheet"
    title: LocalizationManager.loc("Agregar Tarjeta")
    nameHeader: LocalizationManager.loc("Nombre de Tarjeta en el atajo")
    placeholder: LocalizationManager.loc("Ej. Apple Card, Banamex Oro, BBVA")
    choiceHeader: LocalizationManager.loc("Cuenta de ${applicationName}")
    choiceTitle: LocalizationManager.loc("Cuenta")
}
