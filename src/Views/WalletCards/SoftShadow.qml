import QtQuick
import Cofrelo.WalletCards

// One baked card shadow placed at an offset and faded.
CardShadow {
    id: root
    property var values: ({})
    blurRadius: root.values.radius ?? 0
    x: -margin + (root.values.x ?? 0)
    y: -margin + (root.values.y ?? 0)
    width: implicitWidth
    height: implicitHeight
    opacity: root.values.opacity ?? 0
    visible: opacity > 0.001
}
