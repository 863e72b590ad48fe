pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's segmented choice: the options side by side on a glass capsule, the chosen one on a
// highlight of the text colour (as on the basis switch), the focus ring while it has the
// keyboard. A click or the left and right
// arrow keys pick an option; the control reports it through picked() and shows `current`.
T.Control {
    id: control
    // The appearance it is drawn for.
    property bool dark: Styling.darkAppearance
    // {value, text} each; a segment is named "segment_<value>" unless the option gives objectName.
    property var options: []
    property var current
    property color textColor: (control.dark ? "white" : Styling.primaryTextColor)
    signal picked(var value)

    readonly property int currentIndex: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].value === current)
                return i
        return -1
    }

    function step(delta) {
        if (options.length === 0)
            return
        const from = currentIndex < 0 ? (delta > 0 ? -1 : options.length) : currentIndex
        const next = Math.max(0, Math.min(options.length - 1, from + delta))
        if (next !== currentIndex)
            picked(options[next].value)
    }

    implicitWidth: Math.max(implicitBackgroundWidth, segments.widest * repeater.count + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, 30 + topPadding + bottomPadding)
    padding: 3
    font.pixelSize: Styling.controlFontSize - 3
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true

    // A change of choice slides the highlight; the first layout and later resizes do not.
    property bool sliding: false
    property bool created: false
    Component.onCompleted: created = true
    onCurrentIndexChanged: {
        if (!created)
            return
        sliding = true
        settle.restart()
    }
    Timer {
        id: settle
        interval: 250
        onTriggered: control.sliding = false
    }

    Keys.onLeftPressed: step(-1)
    Keys.onRightPressed: step(1)

    background: Item {
        implicitHeight: 36
        GlassSurface {
            anchors.fill: parent
            glassType: "regular"
            shape: "capsule"
            dark: control.dark
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -Styling.focusRingWidth - 1
            radius: height / 2
            visible: control.visualFocus
            color: "transparent"
            border.width: Styling.focusRingWidth
            border.color: Styling.focusRingColor(control.dark)
        }
    }

    Item {
        id: segments
        // Every segment as wide as the widest label needs.
        readonly property real widest: {
            let w = 0
            for (let i = 0; i < repeater.count; ++i) {
                const segment = repeater.itemAt(i)
                if (segment)
                    w = Math.max(w, segment.implicitWidth)
            }
            return w
        }
        x: control.leftPadding
        y: control.topPadding
        width: control.availableWidth
        height: control.availableHeight

        Rectangle {
            objectName: "segmentHighlight"
            readonly property Item target: control.currentIndex >= 0 && control.currentIndex < repeater.count ? repeater.itemAt(control.currentIndex) : null
            visible: target !== null
            x: target ? target.x : 0
            width: target ? target.width : 0
            height: parent.height
            radius: height / 2
            color: Styling.colorWithOpacity(control.textColor, 0.14)
            Behavior on x { enabled: control.sliding; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        }

        Repeater {
            id: repeater
            model: control.options
            T.AbstractButton {
                id: segment
                required property var modelData
                required property int index
                objectName: modelData.objectName ?? ("segment_" + modelData.value)
                readonly property bool chosen: index === control.currentIndex
                x: index * width
                width: repeater.count > 0 ? segments.width / repeater.count : 0
                height: segments.height
                implicitWidth: implicitContentWidth + 24
                focusPolicy: Qt.NoFocus
                checked: chosen
                text: modelData.text
                onClicked: {
                    control.forceActiveFocus(Qt.MouseFocusReason)
                    control.picked(segment.modelData.value)
                }
                contentItem: Text {
                    text: segment.text
                    textFormat: Text.PlainText
                    font.pixelSize: control.font.pixelSize
                    font.weight: segment.chosen ? Font.Bold : Font.Medium
                    color: control.textColor
                    opacity: segment.chosen ? 1 : 0.6
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
