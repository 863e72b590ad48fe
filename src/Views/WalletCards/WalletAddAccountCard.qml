import QtQuick
import QtQuick.Shapes
import Cofrelo.Components

// The add-account card: a dashed outline with a plus and "Añadir Cuenta", a row in the
// compressed list and a column elsewhere.
Item {
    id: root
    objectName: "addAccountCard"
    property var placement: ({})
    property bool compressed: false
    property bool listed: false
    signal tapped()

    x: placement.x ?? 0
    y: placement.y ?? 0
    z: placement.z ?? 0
    width: placement.width ?? 0
    height: placement.height ?? 0
    scale: placement.scale ?? 1
    transform: [
        Rotation {
            origin.x: root.width / 2
            origin.y: root.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: root.placement.rotationY ?? 0
        },
        Rotation {
            origin.x: root.width / 2
            origin.y: root.height / 2
            axis { x: 1; y: 0; z: 0 }
            angle: root.placement.rotationX ?? 0
        }
    ]

    Item {
        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true

        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Qt.rgba(0x2C / 255, 0x2C / 255, 0x2E / 255, 0.6)
        }
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: Qt.rgba(1, 1, 1, 0.3)
                strokeWidth: 2
                strokeStyle: ShapePath.DashLine
                dashPattern: [3, 3]
                fillColor: "transparent"
                startX: 21
                startY: 1
                PathLine { x: root.width - 21; y: 1 }
                PathArc { x: root.width - 1; y: 21; radiusX: 20; radiusY: 20 }
                PathLine { x: root.width - 1; y: root.height - 21 }
                PathArc { x: root.width - 21; y: root.height - 1; radiusX: 20; radiusY: 20 }
                PathLine { x: 21; y: root.height - 1 }
                PathArc { x: 1; y: root.height - 21; radiusX: 20; radiusY: 20 }
                PathLine { x: 1; y: 21 }
                PathArc { x: 21; y: 1; radiusX: 20; radiusY: 20 }
            }
        }
        Row {
            visible: root.compressed
            anchors.left: parent.left
            anchors.leftMargin: 15
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            AppIconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: "plus.circle.fill"
                defaultIcon: "plus.circle.fill"
                symbolSize: 28
                color: Qt.rgba(1, 1, 1, 0.9)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: LocalizationManager.loc("Añadir Cuenta")
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.9)
                font.pixelSize: 17
                font.bold: true
            }
        }
        Column {
            visible: !root.compressed
            anchors.centerIn: parent
            spacing: 14
            AppIconView {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: "plus.circle.fill"
                defaultIcon: "plus.circle.fill"
                symbolSize: 42
                color: Qt.rgba(1, 1, 1, 0.9)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: LocalizationManager.loc("Añadir Cuenta")
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.9)
                font.pixelSize: 20
                font.bold: true
            }
        }
        Rectangle {
            objectName: "addCardDim"
            anchors.fill: parent
            radius: 20
            color: "black"
            opacity: root.placement.dim ?? 0
            visible: !root.listed && opacity > 0.01
        }
    }

    TapHandler { onTapped: root.tapped() }
}
