import QtQuick
import Cofrelo.Components

// The card of one coach-mark step: the step badge and the skip control, a title, the
// caller's content, an optional gesture hint and the back / next buttons. It shows what it
// is given and reports taps through the optional actions (skipAction, previousAction,
// nextAction: functions; null removes the control). Only its own fixed texts go through the text lookup.
Item {
    id: root
    property var stepIndex: null
    property var totalSteps: null
    property var stepLabel: null
    property string title
    property color themeColor: Styling.defaultThemeColor
    property var gestureHint: null
    property bool requiresInteraction: false
    property bool isLastStep: false
    property var skipAction: null
    property var previousAction: null
    property var nextAction: null
    property Component content

    readonly property string badgeText: TutorialTooltipSupport.badgeText(stepLabel, stepIndex, totalSteps)

    implicitWidth: parent ? parent.width : 350
    implicitHeight: column.implicitHeight + 36
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        id: surface
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        radius: 22
        color: Qt.rgba(0.08, 0.08, 0.11, 1)
        border.color: Qt.rgba(root.themeColor.r, root.themeColor.g, root.themeColor.b, 0.38)
        border.width: 1.5

        Rectangle {
            anchors.fill: parent
            radius: 22
            color: Qt.rgba(root.themeColor.r, root.themeColor.g, root.themeColor.b, 0.12)
        }

        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 18
            spacing: 12

            Item {
                objectName: "headerRow"
                width: parent.width
                height: Math.max(badge.visible ? badge.height : 0, skip.visible ? skip.height : 0)

                Rectangle {
                    id: badge
                    objectName: "stepBadge"
                    visible: root.badgeText !== ""
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeLabel.implicitWidth + 18
                    height: badgeLabel.implicitHeight + 8
                    radius: height / 2
                    color: Qt.rgba(root.themeColor.r, root.themeColor.g, root.themeColor.b, 0.22)
                    Text {
                        id: badgeLabel
                        anchors.centerIn: parent
                        text: root.badgeText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        color: root.themeColor
                    }
                }

                Text {
                    id: skip
                    objectName: "skipButton"
                    visible: typeof root.skipAction === "function"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    rightPadding: 8
                    leftPadding: 8
                    topPadding: 4
                    bottomPadding: 4
                    text: LocalizationManager.loc("Saltar")
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.65)
                    MouseArea { anchors.fill: parent; onClicked: root.skipAction.call(null) }
                }
            }

            Text {
                objectName: "cardTitle"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 17
                font.weight: Font.Bold
                color: "white"
            }

            Loader {
                width: parent.width
                sourceComponent: root.content
            }

            Text {
                objectName: "gestureHint"
                visible: root.gestureHint !== null && root.gestureHint !== undefined
                width: parent.width
                topPadding: 2
                bottomPadding: 2
                text: visible ? root.gestureHint : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: root.themeColor
            }

            Item {
                objectName: "buttonRow"
                width: parent.width
                height: 4 + Math.max(back.visible ? back.height : 0, next.visible ? next.height : 0,
                                     waiting.visible ? waiting.implicitHeight : 0)

                Rectangle {
                    id: back
                    objectName: "backButton"
                    visible: typeof root.previousAction === "function"
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    width: backRow.implicitWidth + 28
                    height: backRow.implicitHeight + 18
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.12)
                    Row {
                        id: backRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppIconView { icon: "chevron.left"; defaultIcon: "chevron.left"; symbolSize: 12; color: Qt.rgba(1, 1, 1, 0.88); anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            text: LocalizationManager.loc("Atrás")
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: Qt.rgba(1, 1, 1, 0.88)
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.previousAction.call(null) }
                }

                Text {
                    id: waiting
                    objectName: "waitingNote"
                    visible: root.requiresInteraction
                    anchors.left: back.visible ? back.right : parent.left
                    anchors.leftMargin: back.visible ? 12 : 0
                    anchors.verticalCenter: back.visible ? back.verticalCenter : undefined
                    anchors.bottom: back.visible ? undefined : parent.bottom
                    text: LocalizationManager.loc("Realiza la acción para continuar")
                    font.pixelSize: 12
                    color: Qt.rgba(1, 1, 1, 0.55)
                }

                Rectangle {
                    id: next
                    objectName: "nextButton"
                    visible: !root.requiresInteraction && typeof root.nextAction === "function"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: nextRow.implicitWidth + 36
                    height: nextRow.implicitHeight + 18
                    radius: height / 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: root.themeColor }
                        GradientStop { position: 1; color: Qt.rgba(root.themeColor.r, root.themeColor.g, root.themeColor.b, 0.85) }
                    }
                    Row {
                        id: nextRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            objectName: "nextLabel"
                            text: root.isLastStep ? LocalizationManager.loc("¡Listo!") : LocalizationManager.loc("Siguiente")
                            font.pixelSize: 15
                            font.weight: Font.Bold
                            color: "white"
                        }
                        AppIconView { visible: !root.isLastStep; icon: "chevron.right"; defaultIcon: "chevron.right"; symbolSize: 12; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.nextAction.call(null) }
                }
            }
        }
    }
}
