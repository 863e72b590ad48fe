import QtQuick
import Cofrelo.WalletCards

// One baked card shadow placed at an offset and faded.
CardShadow {
    id: root
    property var values: ({ "opacity": 0, "radius": 0, "x": 0, "y": 0 })
    blurRadius: values.radius
    x: -margin + values.x
    y: -margin + values.y
    width: implicitWidth
    height: implicitHeight
    opacity: values.opacity
    visible: values.opacity > 0.001
}
