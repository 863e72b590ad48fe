import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The period capsule: the first of the full, abbreviated and compact period texts that fits
// on one line (the compact one is shown whole and cut at the sides when even it does not fit),
// sliding to the next period when the period changes. Under the commitments basis a tap asks
// for the period picker; under money at hand it only shows the period.
Item {
    id: root
    objectName: "periodCapsule"
    property DashboardAccountBarController bar: null

    readonly property real room: width - 12
    readonly property string shownText: {
        if (!bar)
            return ""
        if (fullMetrics.advanceWidth <= room)
            return bar.fullPeriodText
        if (abbreviatedMetrics.advanceWidth <= room)
            return bar.abbreviatedPeriodText
        return bar.compactPeriodText
    }
    readonly property string periodKey: bar ? bar.periodKey : ""
    implicitHeight: 44
    opacity: hit.pressed ? 0.7 : 1

    TextMetrics {
        id: fullMetrics
        font: current.font
        text: root.bar ? root.bar.fullPeriodText : ""
    }
    TextMetrics {
        id: abbreviatedMetrics
        font: current.font
        text: root.bar ? root.bar.abbreviatedPeriodText : ""
    }

    GlassSurface {
        anchors.fill: parent
        glassType: "regular"
        shape: "capsule"
    }

    Item {
        id: stage
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        clip: true

        Text {
            id: outgoing
            anchors.verticalCenter: parent.verticalCenter
            width: stage.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            font: current.font
            color: current.color
            opacity: 0
        }
        Text {
            id: current
            objectName: "periodText"
            anchors.verticalCenter: parent.verticalCenter
            width: stage.width
            horizontalAlignment: Text.AlignHCenter
            text: root.shownText
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            font.pixelSize: 15
            font.bold: true
            color: Styling.foregroundColor
        }
    }

    // A new period: the old text leaves towards one side while the new one comes from the other.
    property string lastKey: ""
    property string lastText: ""
    onPeriodKeyChanged: {
        if (lastKey !== "" && periodKey !== lastKey && stage.width > 0) {
            const forward = bar ? bar.periodSlidesForward : true
            outgoing.text = lastText
            outgoingMove.from = 0
            outgoingMove.to = forward ? -stage.width : stage.width
            incomingMove.from = forward ? stage.width : -stage.width
            slide.restart()
        }
        lastKey = periodKey
        lastText = shownText
    }
    // A narrower or wider capsule may switch the form of the same period.
    onShownTextChanged: if (periodKey === lastKey) lastText = shownText
    Component.onCompleted: {
        lastKey = periodKey
        lastText = shownText
    }

    ParallelAnimation {
        id: slide
        NumberAnimation { id: outgoingMove; target: outgoing; property: "x"; duration: 300; easing.type: Easing.OutCubic }
        NumberAnimation { target: outgoing; property: "opacity"; from: 1; to: 0; duration: 300 }
        NumberAnimation { id: incomingMove; target: current; property: "x"; to: 0; duration: 300; easing.type: Easing.OutCubic }
        NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: 300 }
    }

    MouseArea {
        id: hit
        anchors.fill: parent
        enabled: root.bar !== null && root.bar.isAccrual
        onClicked: root.bar.tapPeriod()
    }
}
