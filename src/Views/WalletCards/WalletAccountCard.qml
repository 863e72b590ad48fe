pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.WalletCards

// One account card: its shadows, coloured background with the moving shine, the face, the
// dimming veil and border, placed, scaled and turned by the stack; a tap and a menu.
Item {
    id: root
    property int cardIndex: 0
    property var placement: ({})
    property var face: ({})
    property bool compressed: false
    property bool listed: false
    property bool darkMode: false
    // The press became a pan of the stack: a long press then opens no menu.
    property bool pressPanned: false
    signal tapped()
    signal discrepancyRequested()
    signal editRequested()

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

    readonly property color baseColor: root.darkMode ? Styling.darker(Styling.color(root.face.colorHex ?? ""), 0.2)
        : Styling.color(root.face.colorHex ?? "")
    property var stops: [0, 0, 0, 0, 0, 0, 0]

    // The card's drop shadow, then the background's contact, main and glow shadows.
    SoftShadow {
        cardWidth: root.width
        cardHeight: root.height
        cornerRadius: root.placement.cornerRadius ?? 20
        values: ({ "opacity": root.placement.dropShadowOpacity ?? 0, "radius": 10, "x": 0, "y": 5 })
    }
    SoftShadow {
        cardWidth: root.width
        cardHeight: root.height
        values: root.placement.contactShadow ?? ({})
    }
    SoftShadow {
        cardWidth: root.width
        cardHeight: root.height
        values: root.placement.mainShadow ?? ({})
    }
    SoftShadow {
        cardWidth: root.width
        cardHeight: root.height
        values: root.placement.glowShadow ?? ({})
    }

    // The card, flattened before it is turned.
    Item {
        id: body
        objectName: "cardBody"
        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true

        Rectangle {
            anchors.fill: parent
            radius: root.placement.cornerRadius ?? 20
            color: root.baseColor
        }
        CardSurface {
            anchors.fill: parent
            radius: root.placement.cornerRadius ?? 20
            opacity: root.placement.shineOpacity ?? 0
            visible: opacity > 0.001
            gradientStart: root.placement.gradientStart ?? Qt.point(0, 0)
            gradientEnd: root.placement.gradientEnd ?? Qt.point(1, 1)
            stopOpacities: root.stops
        }
        WalletCardFaceView {
            anchors.fill: parent
            anchors.leftMargin: root.compressed ? 18 : 24
            anchors.rightMargin: root.compressed ? 18 : 24
            anchors.topMargin: root.compressed ? 14 : 24
            anchors.bottomMargin: root.compressed ? 14 : 24
            face: root.face
            compressed: root.compressed
            dx: root.placement.dx ?? 0
            dy: root.placement.dy ?? 0
        }
        Rectangle {
            objectName: "dimVeil"
            anchors.fill: parent
            radius: root.placement.cornerRadius ?? 20
            visible: !root.listed && opacity > 0
            color: "black"
            opacity: root.placement.dim ?? 0
        }
        Rectangle {
            anchors.fill: parent
            radius: root.placement.cornerRadius ?? 20
            color: "transparent"
            border.color: Qt.rgba(1, 1, 1, 0.15)
            border.width: 1
        }
    }

    // Each takes the press for itself, so only the card drawn on top answers where cards
    // overlap (one menu, one tap); the stack's pan takes the pointer from them when it begins.
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.tapped()
        onLongPressed: if (!root.pressPanned) root.openMenu()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.openMenu()
    }

    // The menu is built the first time it is asked for, not with the card.
    property AppMenu menu: null
    function openMenu() {
        if (!menu)
            menu = menuComponent.createObject(root) as AppMenu
        menu.popup()
    }
    Component {
        id: menuComponent
        AppMenu {
            objectName: "cardMenu"
            AppMenuItem {
                objectName: "discrepancyMenuItem"
                text: LocalizationManager.loc("Detectar y ajustar desfase")
                onTriggered: root.discrepancyRequested()
            }
            AppMenuItem {
                objectName: "editMenuItem"
                text: LocalizationManager.loc("Editar Cuenta")
                onTriggered: root.editRequested()
            }
        }
    }
}
