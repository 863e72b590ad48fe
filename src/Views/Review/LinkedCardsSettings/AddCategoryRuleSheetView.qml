import QtQuick
import Cofrelo.Components
import Cofrelo.Review

// "Nueva Regla": a merchant name or keyword and its expense category.
RecordEntrySheet {
    objectName: "addRuleSheet"
    title: LocalizationManager.loc("Nueva Regla")
    nameHeader: LocalizationManager.loc("Comercio o Palabra Clave")
    placeholder: LocalizationManager.loc("Ej. Starbucks, Uber, Oxxo, Restaurante")
    choiceHeader: LocalizationManager.loc("Categoría de Gasto")
    choiceTitle: LocalizationManager.loc("Categoría")
}
