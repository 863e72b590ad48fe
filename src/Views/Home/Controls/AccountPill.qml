import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The account pill: the shown account's mark and name (or "Todos"), a chevron that turns
// while the account picker is open, on glass tinted with the account's colour. Touches count
// up to 5 points around it. It reports its frame in `frameSpace` to the layout.
Item {
    id: root
    objectName: "accountPill"
    property DashboardAccountBarController bar: null
    property DashboardLayoutController layout: null
    property Item frameSpace: null

    // Only the mark and the chevron (the bar's search needs the room).
    property bool compact: false
    readonly property real naturalWidth: mark.width + title.implicitWidth + chevron.width + 12 + 24
    readonly property real compactWidth: mark.width + chevron.width + 6 + 24
    implicitWidth: compact ? compactWidth : naturalWidth
    implicitHeight: 44
    opacity: hit.pressed ? 0.7 : 1

    GlassSurface {
        anchors.fill: parent
        glassType: "regular"
        shape: "capsule"
        tinted: root.bar !== null && root.bar.pillTinted
        tint: root.bar ? root.bar.pillTint : "transparent"
    }

    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        AppIconView {
            id: mark
            objectName: "pillMark"
            anchors.verticalCenter: parent.verticalCenter
            icon: root.bar ? root.bar.pillIcon : "tray.full.fill"
            defaultIcon: "creditcard.fill"
            symbolSize: 14
            emojiSize: 18
            color: root.bar ? root.bar.pillMarkColor : Styling.defaultThemeColor
        }
        Text {
            id: title
            objectName: "pillTitle"
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.compact
            width: Math.max(0, Math.min(implicitWidth, root.width - 24 - 12 - mark.width - chevron.width))
            // A long name shrinks, then takes a second line, before it ends in "…".
            height: root.height - 4
            text: root.bar ? root.bar.pillTitle : ""
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            maximumLineCount: 2
            lineHeight: 0.9
            font.pixelSize: 17
            font.bold: true
            color: Styling.foregroundColor
        }
        AppIconView {
            id: chevron
            objectName: "pillChevron"
            anchors.verticalCenter: parent.verticalCenter
            icon: "chevron.down"
            defaultIcon: "chevron.down"
            symbolSize: 11
            color: Styling.secondaryTextColor
            rotation: root.bar && root.bar.isPickerOpen ? 180 : 0
            Behavior on rotation {
                SpringAnimation { spring: 3.2; damping: 0.32; epsilon: 0.5 }
            }
        }
    }

    MouseArea {
        id: hit
        anchors.fill: parent
        anchors.margins: -5
        onClicked: root.bar.togglePicker()
    }

    // Reported once the layout has settled: the report moves the picker's placement.
    function measureFrame() {
        if (root.layout && root.frameSpace && width > 0 && height > 0)
            root.layout.reportAccountPillFrame(root.mapToItem(root.frameSpace, 0, 0, width, height))
    }
    function reportFrame() { frameReport.restart() }
    Timer {
        id: frameReport
        interval: 0
        onTriggered: root.measureFrame()
    }
    onXChanged: reportFrame()
    onYChanged: reportFrame()
    onWidthChanged: reportFrame()
    onHeightChanged: reportFrame()
    Connections {
        target: root.frameSpace
        function onWidthChanged() { root.reportFrame() }
        function onHeightChanged() { root.reportFrame() }
    }
    Component.onCompleted: reportFrame()
}
