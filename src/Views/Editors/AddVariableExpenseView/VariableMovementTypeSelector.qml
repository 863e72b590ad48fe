import QtQuick
import Cofrelo.Components
import Cofrelo.FormComponents

// The forecast's type: expense on the left, income on the right, names shown as stored
// ("Gasto", "Ingreso") and never translated. A stored transfer selects neither segment.
TransactionTypeSelector {
    localizesNames: false
    types: [
        { raw: "Gasto", symbol: "arrow.up.right" },
        { raw: "Ingreso", symbol: "arrow.down.left" }
    ]
}
