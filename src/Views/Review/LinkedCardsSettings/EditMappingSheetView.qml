import QtQuick
import Cofrelo.Components
import Cofrelo.Review

// "Vincular Tarjeta": the card's name and the accounts it can file to.
RecordPickSheet {
    objectName: "editMappingSheet"
    title: LocalizationManager.loc("Vincular Tarjeta")
    nameCaption: LocalizationManager.loc("Tarjeta en el atajo")
    listHeader: LocalizationManager.loc("Asignar a Cuenta de ${applicationName}")
}
