pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Cofrelo.Components

// A donut of sector slices over a track ring. Each slice comes from the model (fractions of
// the ring from 12 o'clock, clockwise, radii in points at `radiusScale` 1, opacity); the radii move
// with a spring. The corners are rounded by a stroke of the slice's own colour with round
// joins around a sector shrunk by the corner radius.
Item {
    id: root
    property var model: null
    // Points per model point: 1 for the main chart.
    property real radiusScale: 1
    // The mini donut draws every slice at one inner and outer radius.
    property real fixedInnerRadius: -1
    property real fixedOuterRadius: -1
    property real angularInset: 1.5
    property real cornerRadius: 3
    property color trackColor: Qt.rgba(1, 1, 1, 0.12)
    property real trackInnerRadius: 43.2
    property real trackOuterRadius: 67.5
    readonly property var springValues: Styling.spring(0.35, 0.75)

    // The track ring.
    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: root.trackColor
            strokeWidth: (root.trackOuterRadius - root.trackInnerRadius) * root.radiusScale
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.trackInnerRadius + root.trackOuterRadius) / 2 * root.radiusScale
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Repeater {
        model: root.model
        delegate: Shape {
            id: slice
            required property string segmentId
            required property string color
            required property real startFraction
            required property real sweepFraction
            required property real innerRadius
            required property real outerRadius
            required property real sliceOpacity
            objectName: "slice_" + segmentId
            anchors.fill: parent
            opacity: sliceOpacity
            Behavior on opacity { NumberAnimation { duration: 250 } }

            property real inner: (root.fixedInnerRadius >= 0 ? root.fixedInnerRadius : innerRadius) * root.radiusScale
            property real outer: (root.fixedOuterRadius >= 0 ? root.fixedOuterRadius : outerRadius) * root.radiusScale
            Behavior on inner { SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }
            Behavior on outer { SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }

            readonly property real cx: root.width / 2
            readonly property real cy: root.height / 2
            readonly property real corner: Math.min(root.cornerRadius * root.radiusScale, Math.max(0, (outer - inner) / 2 - 0.1))
            readonly property real outerR: Math.max(0.1, outer - corner)
            readonly property real innerR: Math.max(0.1, inner + corner)
            readonly property real start: -90 + startFraction * 360
            readonly property real sweep: sweepFraction * 360
            // Degrees taken off each side at a radius: half the inset plus the corner.
            function sideInset(radius: real): real {
                return Math.min(sweep / 2, (root.angularInset * root.radiusScale / 2 + corner) / radius * 180 / Math.PI)
            }
            readonly property real outerInset: sideInset(outerR)
            readonly property real innerInset: sideInset(innerR)
            readonly property real firstAngle: (start + outerInset) * Math.PI / 180

            ShapePath {
                fillColor: slice.color
                strokeColor: slice.color
                strokeWidth: slice.corner * 2
                joinStyle: ShapePath.RoundJoin
                startX: slice.cx + slice.outerR * Math.cos(slice.firstAngle)
                startY: slice.cy + slice.outerR * Math.sin(slice.firstAngle)
                PathAngleArc {
                    centerX: slice.cx
                    centerY: slice.cy
                    radiusX: slice.outerR
                    radiusY: slice.outerR
                    startAngle: slice.start + slice.outerInset
                    sweepAngle: Math.max(0, slice.sweep - 2 * slice.outerInset)
                    moveToStart: false
                }
                PathAngleArc {
                    centerX: slice.cx
                    centerY: slice.cy
                    radiusX: slice.innerR
                    radiusY: slice.innerR
                    startAngle: slice.start + slice.sweep - slice.innerInset
                    sweepAngle: -Math.max(0, slice.sweep - 2 * slice.innerInset)
                    moveToStart: false
                }
                PathLine {
                    x: slice.cx + slice.outerR * Math.cos(slice.firstAngle)
                    y: slice.cy + slice.outerR * Math.sin(slice.firstAngle)
                }
            }
        }
    }
}
