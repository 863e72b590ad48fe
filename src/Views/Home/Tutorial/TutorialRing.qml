import QtQuick
import Cofrelo.Components

// The pulsing outline around a tutorial hole: the stroke breathes between 50% and 95% and a
// soft glow between 20% and 60% of the theme colour.
Item {
    id: root
    property rect rect
    property real radius: 22
    property bool circle: false
    property color color: Styling.defaultThemeColor
    property real pulse: 0
    property var springValues: ({ spring: 4, damping: 0.4 })
    property bool animated: true

    readonly property real side: Math.max(rect.width, rect.height)
    x: rect.x + rect.width / 2 - width / 2
    y: rect.y + rect.height / 2 - height / 2
    width: circle ? side : rect.width
    height: circle ? side : rect.height
    enabled: false

    Behavior on x { enabled: root.animated; SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }
    Behavior on y { enabled: root.animated; SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }
    Behavior on width { enabled: root.animated; SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }
    Behavior on height { enabled: root.animated; SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: root.circle ? width / 2 : root.radius + 4
        color: "transparent"
        border.width: 6
        border.color: root.color
        opacity: (0.2 + 0.4 * root.pulse) * 0.35
    }

    Rectangle {
        anchors.fill: parent
        radius: root.circle ? width / 2 : root.radius
        color: "transparent"
        border.width: 2.5
        border.color: root.color
        opacity: 0.5 + 0.45 * root.pulse
    }
}
