import QtQuick
import QtQuick.Shapes
import Cofrelo.Components
import Cofrelo.Home

// The coach-mark overlay of the home screen: dims everything but the current step's hole(s),
// rings them with a pulsing theme-coloured outline and shows the step's card. A tap inside a
// hole reaches the highlighted view below; a tap elsewhere moves on.
Item {
    id: root
    property DashboardTutorialOverlayModel model: DashboardTutorialOverlayModel {}
    property real safeTop: 0
    property real safeBottom: 0
    readonly property color themeColor: Styling.surfaceThemeColor
    readonly property var springValues: Styling.spring(0.38, 0.82)
    property real pulse
    // The first placement is not animated; moves after it are.
    property bool animationsEnabled: false
    Timer {
        interval: 250
        running: true
        onTriggered: root.animationsEnabled = true
    }

    signal stepChangedByUser(int step)
    signal dismissed()

    Connections {
        target: root.model
        function onStepChangedByUser(step) { root.stepChangedByUser(step) }
        function onDismissed() { root.dismissed() }
    }

    function updateGeometry() {
        model.screenSize = Qt.size(width, height);
        model.safeTop = safeTop;
        const origin = mapToItem(null, 0, 0);
        model.globalOrigin = Qt.point(origin.x, origin.y);
    }
    onWidthChanged: updateGeometry()
    onHeightChanged: updateGeometry()
    onSafeTopChanged: updateGeometry()
    Component.onCompleted: updateGeometry()

    SequentialAnimation on pulse {
        loops: Animation.Infinite
        running: root.visible
        NumberAnimation { from: 0; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 1100; easing.type: Easing.InOutQuad }
    }

    Shape {
        id: dim
        anchors.fill: parent
        enabled: false
        ShapePath {
            fillColor: Qt.rgba(0, 0, 0, 0.72)
            fillRule: ShapePath.OddEvenFill
            strokeWidth: -1
            PathSvg { path: root.model.holePath }
        }
    }

    // A tap outside the holes moves on, and reaches nothing under the dimmer: no item, and no
    // tap handler of the screen below may take the pointer from it.
    Item {
        objectName: "tutorialDimmerTaps"
        anchors.fill: parent
        containmentMask: QtObject {
            function contains(point: point): bool { return !root.model.insideHole(point.x, point.y) }
        }
        TapHandler {
            gesturePolicy: TapHandler.WithinBounds
            grabPermissions: PointerHandler.CanTakeOverFromAnything
            onTapped: eventPoint => root.model.tapAt(eventPoint.position.x, eventPoint.position.y)
        }
    }

    TutorialRing {
        objectName: "tutorialRing"
        visible: root.model.hasTarget
        rect: root.model.targetRect
        radius: root.model.cornerRadius
        circle: root.model.isCircle
        color: root.themeColor
        pulse: root.pulse
        springValues: root.springValues
        animated: root.animationsEnabled
    }

    TutorialRing {
        visible: root.model.hasSecondary
        rect: root.model.secondaryRect
        radius: root.model.secondaryCornerRadius
        color: root.themeColor
        pulse: root.pulse
        springValues: root.springValues
        animated: root.animationsEnabled
    }

    TutorialCard {
        id: card
        objectName: "tutorialCard"
        z: 100
        x: root.model.cardMargin
        width: root.width - 2 * root.model.cardMargin
        readonly property var placement: root.model.cardPlacement(Math.max(height, 40), root.safeBottom)
        y: placement.topY
        model: root.model
        themeColor: root.themeColor
        Behavior on y { enabled: root.animationsEnabled; SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }
    }
}
