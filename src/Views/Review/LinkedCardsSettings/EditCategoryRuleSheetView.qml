import QtQuick
import Cofrelo.Components
import Cofrelo.Review

// "Editar Regla": the rule's pattern and the expense categories it can file to.
RecordPickSheet {
    objectName: "editRuleSheet"
    title: LocalizationManager.loc("Editar Regla")
    nameCaption: LocalizationManager.loc("Comercio / Palabra clave")
    listHeader: LocalizationManager.loc("Asignar a Categoría de Gasto")
}
