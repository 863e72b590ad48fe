pragma ComponentBehavior: Bound
import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The period row, drawn dark: the compact basis switch, then the period capsule with the month
// chevrons (commitments in month mode) around the period text, which asks for the month picker
// under commitments. At most 500 wide, 16 from the sides, centred.
Item {
    id: root
    objectName: "dashboardPeriodRow"
    property DashboardPeriodController period: null
    implicitHeight: 44

    Item {
        id: content
        objectName: "periodRowContent"
        width: Math.max(0, Math.min(root.width - 32, 500))
        height: 44
        anchors.horizontalCenter: parent.horizontalCenter
        // The row centres its content as it gets its width: the switch moves with it.
        onXChanged: basisSwitch.reportFrame()

        TextMetrics {
            id: selectedLabel
            font.pixelSize: 13
            font.bold: true
            text: root.period && root.period.isAccrual ? LocalizationManager.loc("Compromisos") : LocalizationManager.loc("Dinero en mano")
        }

        // The period text at its smallest: the switch keeps its label while the capsule still
        // has room for it (and the chevrons), else it shows its symbols only.
        TextMetrics {
            id: periodAtFloor
            font.pixelSize: 9
            font.bold: true
            text: root.period ? root.period.periodText : ""
        }
        readonly property real labelledSwitchWidth: 12 + 36 + 2 * 12 + 13 + 6 + selectedLabel.advanceWidth
        readonly property real chevronRoom: root.period && root.period.showsChevrons ? 2 * 30 : 0
        readonly property bool switchLabelFits: width - labelledSwitchWidth - 8 >= periodAtFloor.advanceWidth + 20 + chevronRoom + 4

        GlassBasisSelector {
            id: basisSwitch
            objectName: "periodRowBasisSwitch"
            isCompact: true
            showsLabels: content.switchLabelFits
            color: "white"
            width: content.switchLabelFits ? content.labelledSwitchWidth : 2 * outerPadding + 4 + 2 * innerHeight
            height: outerHeight
            basis: root.period ? root.period.basis : "Caja"
            onBasisToggled: {
                root.period.basis = basisSwitch.basis
                root.period.basisSwitched()
            }
            // The home tutorial's first step points at this switch.
            function reportFrame() {
                if (root.period && basisSwitch.width > 0)
                    root.period.reportSwitchFrame(basisSwitch.mapToItem(null, 0, 0, basisSwitch.width, basisSwitch.height))
            }
            onWidthChanged: reportFrame()
            onXChanged: reportFrame()
            Component.onCompleted: reportFrame()
            Connections {
                target: root.period ? root.period.screen : null
                function onTutorialFramesWanted() { basisSwitch.reportFrame() }
            }
        }

        Item {
            id: capsule
            objectName: "periodRowCapsule"
            x: basisSwitch.width + 8
            width: Math.max(0, content.width - x)
            height: 44

            GlassSurface {
                anchors.fill: parent
                glassType: "regular"
                shape: "capsule"
                dark: true
            }

            readonly property bool chevrons: root.period !== null && root.period.showsChevrons

            Item {
                id: back
                objectName: "periodRowBackChevron"
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                width: capsule.chevrons ? 30 : 0
                height: 36
                opacity: capsule.chevrons ? 1 : 0
                scale: capsule.chevrons ? 1 : 0.8
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Behavior on scale { NumberAnimation { duration: 200 } }
                AppIconView { anchors.centerIn: parent; icon: "chevron.left"; defaultIcon: "chevron.left"; symbolSize: 14; color: "white" }
                TapHandler { onTapped: root.period.previousMonth() }
            }

            Item {
                id: forward
                objectName: "periodRowForwardChevron"
                x: capsule.width - 6 - width
                anchors.verticalCenter: parent.verticalCenter
                width: capsule.chevrons ? 30 : 0
                height: 36
                opacity: capsule.chevrons ? 1 : 0
                scale: capsule.chevrons ? 1 : 0.8
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Behavior on scale { NumberAnimation { duration: 200 } }
                AppIconView { anchors.centerIn: parent; icon: "chevron.right"; defaultIcon: "chevron.right"; symbolSize: 14; color: "white" }
                TapHandler { onTapped: root.period.nextMonth() }
            }

            // The period text, sliding to the side of a step; its ends fade under the mask.
            Item {
                id: stage
                objectName: "periodRowTextArea"
                x: back.x + back.width + 4
                width: Math.max(0, forward.x - 4 - x)
                height: 36
                anchors.verticalCenter: parent.verticalCenter
                clip: true

                Text {
                    id: outgoing
                    anchors.verticalCenter: parent.verticalCenter
                    width: stage.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    font: current.font
                    color: "white"
                    opacity: 0
                    elide: Text.ElideRight
                }
                Text {
                    id: current
                    objectName: "periodRowText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: stage.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.period ? root.period.periodText : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    font.pixelSize: 15
                    font.bold: true
                    color: "white"
                }
                // Fades of 8 % at each end.
                Rectangle {
                    width: stage.width * 0.08
                    height: stage.height
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#40000000" }
                        GradientStop { position: 1; color: "transparent" }
                    }
                    visible: slide.running
                }

                TapHandler {
                    enabled: root.period !== null && root.period.isAccrual
                    onTapped: root.period.openPicker()
                }

                property string lastKey: ""
                property string lastText: ""
                readonly property string periodKey: root.period ? root.period.periodKey : ""
                onPeriodKeyChanged: {
                    if (lastKey !== "" && periodKey !== lastKey && stage.width > 0) {
                        const ahead = root.period ? root.period.slidesForward : true
                        outgoing.text = lastText
                        outgoingMove.to = ahead ? -stage.width : stage.width
                        incomingMove.from = ahead ? stage.width : -stage.width
                        slide.restart()
                    }
                    lastKey = periodKey
                    lastText = current.text
                }
                Component.onCompleted: {
                    lastKey = periodKey
                    lastText = current.text
                }

                ParallelAnimation {
                    id: slide
                    NumberAnimation { id: outgoingMove; target: outgoing; property: "x"; from: 0; duration: 300; easing.type: Easing.OutCubic }
                    NumberAnimation { target: outgoing; property: "opacity"; from: 1; to: 0; duration: 300 }
                    NumberAnimation { id: incomingMove; target: current; property: "x"; to: 0; duration: 300; easing.type: Easing.OutCubic }
                    NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: 300 }
                }
            }
        }
    }
}
