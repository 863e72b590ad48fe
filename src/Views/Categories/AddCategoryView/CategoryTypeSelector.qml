import QtQuick
import Cofrelo.FormComponents

// A category's type pills: income and expense only. A transfer category shows neither pill
// selected, and a transfer can never be chosen here.
TransactionTypeSelector {
    objectName: "categoryTypeSelector"
    types: [
        { raw: "Ingreso", symbol: "arrow.down.left" },
        { raw: "Gasto", symbol: "arrow.up.right" }
    ]
}
