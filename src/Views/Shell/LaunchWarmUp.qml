pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Cofrelo.Components
import Cofrelo.WalletCards

// Drawn once beneath the opaque launch splash before the home screen is built: one small item
// of each kind the home screen's first frame draws (plain, rounded, bordered, translucent and
// gradient rectangles, texts, emoji, images, shapes, a clipped and a turned item, and a layer
// holding the same), so that a software renderer compiles their pipelines then, on the render
// thread, rather than in the home screen's first frame. Nothing of it shows. Its items come one
// a frame, so that no frame of the render thread takes long: the window's thread, which waits
// for the frame under way whenever it hands over a change (a tap on the splash), never waits long.
Item {
    id: root
    width: row.implicitWidth
    height: row.implicitHeight
    // How many of its items are drawn; one more after each frame.
    property int itemsShown: 1
    readonly property int itemCount: 22
    Connections {
        target: root.Window.window
        enabled: root.itemsShown < root.itemCount
        function onFrameSwapped() {
            root.itemsShown += 1
        }
    }

    component Wedge: Shape {
        id: wedge
        property bool gradientFill: false
        width: 8
        height: 8
        ShapePath {
            strokeColor: wedge.gradientFill ? "transparent" : Qt.rgba(1, 1, 1, 0.3)
            strokeWidth: wedge.gradientFill ? -1 : 2
            strokeStyle: ShapePath.DashLine
            dashPattern: [3, 3]
            fillColor: "transparent"
            fillGradient: wedge.gradientFill ? shine : null
            startX: 0
            startY: 0
            PathLine { x: 8; y: 0 }
            PathArc { x: 8; y: 8; radiusX: 4; radiusY: 4 }
            PathLine { x: 0; y: 0 }
        }
        LinearGradient {
            id: shine
            x1: 0
            y1: 0
            x2: 8
            y2: 8
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.4) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.2) }
        }
    }

    component Sample: Row {
        id: sample
        // Its items come one a frame from this count on (-1: all at once).
        property int stagedFrom: -1
        Rectangle { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 0; width: 8; height: 8; color: "#336633" }
        Rectangle { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 1; width: 8; height: 8; radius: 3; color: "#663333" }
        Rectangle { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 2; width: 8; height: 8; radius: 3; color: "transparent"; border.color: Qt.rgba(1, 1, 1, 0.15); border.width: 1 }
        Rectangle { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 3; width: 8; height: 8; color: Qt.rgba(0, 0, 0, 0.4) }
        Rectangle {
            visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 4
            width: 8
            height: 8
            gradient: Gradient {
                GradientStop { position: 0; color: "#0B2912" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.5) }
            }
        }
        Text { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 5; text: "Ag"; textFormat: Text.PlainText; font.pixelSize: 13; color: "white" }
        Text { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 6; text: "Ag"; textFormat: Text.PlainText; font.pixelSize: 34; font.bold: true; color: Qt.rgba(1, 1, 1, 0.6) }
        Text { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 7; text: "💰"; textFormat: Text.PlainText; font.family: Styling.emojiFontFamily; font.pixelSize: 18 }
        Image { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 8; width: 8; height: 8; source: "Images/logo.svg"; sourceSize.width: 16; sourceSize.height: 16; smooth: true }
        Image { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 9; width: 8; height: 8; source: "Images/logo.svg"; sourceSize.width: 18; sourceSize.height: 18; smooth: true }
        CardShadow { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 10; cardWidth: 8; cardHeight: 6; cornerRadius: 2; blurRadius: 2; width: implicitWidth; height: implicitHeight; opacity: 0.5 }
        Image { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 11; width: 8; height: 8; source: "Images/logo.svg"; sourceSize.width: 16; sourceSize.height: 16; smooth: true }
        Wedge { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 12; gradientFill: true }
        Wedge { visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 13 }
        Item {
            visible: sample.stagedFrom < 0 || root.itemsShown > sample.stagedFrom + 14
            width: 8
            height: 8
            clip: true
            Rectangle { width: 16; height: 16; radius: 3; color: "#333366" }
        }
    }

    // The glyphs of figures and words in each weight the home screen writes with.
    readonly property string glyphs: "0123456789$,.-+%/:()ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzáéíóúñÁÉÍÓÚÑ¿¡"
    Column {
        y: row.height
        Repeater {
            model: [Font.Normal, Font.Medium, Font.DemiBold, Font.Bold, Font.Black]
            Text {
                required property int modelData
                required property int index
                visible: root.itemsShown > 17 + index
                text: root.glyphs
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: modelData
                color: "white"
            }
        }
    }

    Row {
        id: row
        Sample { stagedFrom: 0 }
        // A turned layer, as the account cards are.
        Item {
            visible: root.itemsShown > 15
            width: layered.implicitWidth
            height: layered.implicitHeight
            transform: Rotation {
                origin.x: 4
                origin.y: 4
                axis { x: 0; y: 1; z: 0 }
                angle: 5
            }
            layer.enabled: true
            layer.smooth: true
            Sample { id: layered }
        }
        // The same turned without a layer, as the cards' shadows are: drawn one by one.
        Sample {
            visible: root.itemsShown > 16
            transform: Rotation {
                origin.x: 4
                origin.y: 4
                axis { x: 1; y: 0; z: 0 }
                angle: 5
            }
        }
    }
}
