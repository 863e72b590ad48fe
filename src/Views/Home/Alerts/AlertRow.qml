pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Home

// One alert of the notifications sheet: kind symbol, headline, kind label, amount, read
// marker, message, the assistant button on risk alerts and the trailing swipe actions
// ("Eliminar" first; a swipe past most of the row deletes at once).
SwipeDelegate {
    id: root
    objectName: "alertRow_" + row.id
    required property var modelData
    readonly property var row: modelData
    property AlertsModalModel viewModel: null
    property color primaryTextColor: "white"
    property color secondaryTextColor: "gray"
    property bool isDark: true
    property color rowBackground: "#1C1C1C"
    // The share of the row a swipe must pass to delete on release.
    readonly property real fullSwipeThreshold: 0.75

    padding: 12
    topPadding: 8
    bottomPadding: 8
    background: Rectangle {
        color: root.rowBackground
        radius: 10
    }

    swipe.right: Row {
        x: root.width - width
        height: root.height
        Rectangle {
            objectName: "toggleReadAction"
            width: 96
            height: parent.height
            color: Styling.color(root.row.toggleReadTint)
            Text {
                anchors.fill: parent
                anchors.margins: 4
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: root.row.toggleReadTitle
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
                font.bold: true
            }
            SwipeDelegate.onClicked: {
                root.swipe.close()
                if (root.row.isRead)
                    root.viewModel.markUnread(root.row.id)
                else
                    root.viewModel.markRead(root.row.id)
            }
        }
        Rectangle {
            objectName: "deleteAction"
            width: 96
            height: parent.height
            color: Styling.destructiveColor
            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: LocalizationManager.loc("Eliminar")
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
                font.bold: true
            }
            SwipeDelegate.onClicked: root.viewModel.deleteAlert(root.row.id)
        }
    }

    // Follows the pointer without taking it from the swipe: a release after a leftward drag
    // over most of the row deletes, as a full swipe does.
    property real swipeDistance: 0
    PointHandler {
        id: swipeTracker
        onPointChanged: if (swipeTracker.active) root.swipeDistance = swipeTracker.point.pressPosition.x - swipeTracker.point.position.x
        onActiveChanged: {
            if (!swipeTracker.active) {
                if (root.swipeDistance >= root.width * root.fullSwipeThreshold)
                    root.viewModel.deleteAlert(root.row.id)
                root.swipeDistance = 0
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppIconView {
                Layout.alignment: Qt.AlignTop
                icon: root.row.symbol
                symbolSize: 22
                color: Styling.color(root.row.symbolColor)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    objectName: "alertHeadline"
                    Layout.fillWidth: true
                    text: root.row.headline
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: root.row.headlineColor.length > 0 ? Styling.color(root.row.headlineColor) : root.primaryTextColor
                    font.pixelSize: 15
                    font.bold: true
                }
                Text {
                    text: root.row.kindLabel
                    textFormat: Text.PlainText
                    color: root.secondaryTextColor
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                spacing: 4
                Text {
                    objectName: "alertAmount"
                    Layout.alignment: Qt.AlignRight
                    visible: root.row.showsAmount
                    text: root.row.amountText
                    textFormat: Text.PlainText
                    color: root.row.headlineColor.length > 0 ? Styling.color(root.row.headlineColor) : root.primaryTextColor
                    font.pixelSize: 15
                    font.bold: true
                }
                Control {
                    objectName: "readBadge"
                    Layout.alignment: Qt.AlignRight
                    visible: root.row.isRead
                    leftPadding: 7
                    rightPadding: 7
                    topPadding: 3
                    bottomPadding: 3
                    background: Rectangle {
                        radius: height / 2
                        color: root.isDark ? Styling.colorWithOpacity("white", 0.14) : Styling.colorWithOpacity("black", 0.06)
                    }
                    contentItem: Text {
                        text: LocalizationManager.loc("Leída")
                        textFormat: Text.PlainText
                        color: root.secondaryTextColor
                        font.pixelSize: 10
                        font.bold: true
                    }
                }
                Rectangle {
                    objectName: "unreadDot"
                    Layout.alignment: Qt.AlignRight
                    visible: !root.row.isRead
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: Styling.linkColor
                }
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.row.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: root.primaryTextColor
            font.pixelSize: 15
        }
        Control {
            objectName: "analyzeButton"
            visible: root.row.showsAnalyzeButton
            Layout.topMargin: 4
            leftPadding: 12
            rightPadding: 12
            topPadding: 7
            bottomPadding: 7
            background: Rectangle {
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Styling.linkColor }
                    GradientStop { position: 1; color: "#5856D6" }
                }
            }
            contentItem: RowLayout {
                spacing: 6
                AppIconView {
                    icon: "sparkles"
                    symbolSize: 11
                    color: "white"
                }
                Text {
                    text: LocalizationManager.loc("Analizar posibles soluciones con IA")
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 12
                    font.bold: true
                }
            }
            TapHandler { onTapped: root.viewModel.analyzeSolutions(root.row.id) }
        }
    }
}
