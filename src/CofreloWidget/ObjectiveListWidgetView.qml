pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Widget

// The objective list widget: title with the shared currency, then one card (medium), a column
// of four or seven cards (large sizes) or the empty state. A tap anywhere opens the
// objectives screen.
Item {
    id: root
    required property ObjectiveListWidgetViewModel model

    readonly property color primaryColor: root.model.dark ? "white" : "black"
    readonly property color secondaryColor: root.model.dark ? Qt.rgba(0.92, 0.92, 0.96, 0.6) : Qt.rgba(0.24, 0.24, 0.26, 0.6)
    readonly property bool listed: !root.model.showsEmptyState && root.model.unavailableText === ""

    implicitWidth: 364
    implicitHeight: 170

    WidgetBackgroundView {
        anchors.fill: parent
        dark: root.model.dark
        accentedOrLiquidGlass: root.model.isAccentedOrLiquidGlass
        list: true
    }

    MouseArea {
        objectName: "objectiveListTapArea"
        anchors.fill: parent
        onClicked: root.model.open()
        onPressAndHold: root.model.requestConfiguration()
    }
    // One button each (see FinanceCardWidgetView).
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: root.model.requestConfiguration()
        onPressAndHold: root.model.requestConfiguration()
    }

    // The content margins around the widget (16 at the sides, 12 above and below), and the
    // view's own top and bottom.
    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12 + (root.model.isCompact ? 4 : 2)
        anchors.bottomMargin: 12 + (root.model.isCompact ? 4 : 2)
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: root.model.headerBottomPadding
            spacing: 6
            Text {
                objectName: "objectiveListTitle"
                text: root.model.title
                color: root.primaryColor
                font.pixelSize: 13
                font.bold: true
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "objectiveListHeaderPill"
                visible: root.model.headerCurrency !== ""
                implicitWidth: pillText.implicitWidth + 10
                implicitHeight: pillText.implicitHeight + 3
                radius: height / 2
                color: root.model.headerPillFillColor
                Text {
                    id: pillText
                    anchors.centerIn: parent
                    text: root.model.headerCurrency
                    color: root.model.headerPillTextColor
                    font.pixelSize: 9
                    font.bold: true
                }
            }
        }

        ColumnLayout {
            visible: !root.listed
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8
            Item { Layout.fillHeight: true }
            AppIconView {
                Layout.alignment: Qt.AlignHCenter
                visible: root.model.unavailableText === ""
                icon: "target"
                symbolSize: 32
                color: root.secondaryColor
            }
            Text {
                objectName: "objectiveListEmptyTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.model.unavailableText !== "" ? root.model.unavailableText : root.model.emptyTitle
                color: root.primaryColor
                font.pixelSize: 13
                font.weight: WidgetFontWeights.drawn(Font.DemiBold)
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: root.model.unavailableText === ""
                text: root.model.emptyMessage
                color: root.secondaryColor
                font.pixelSize: 10
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Item { Layout.fillHeight: true }
        }

        Item {
            visible: root.listed && !root.model.isCompact
            Layout.preferredHeight: 6
        }

        ColumnLayout {
            visible: root.listed
            Layout.fillWidth: true
            spacing: root.model.cardSpacing
            Repeater {
                model: root.model.cards
                delegate: WidgetObjectiveCardView {
                    required property var modelData
                    Layout.fillWidth: true
                    card: modelData
                    measures: root.model.measures
                    showContainer: root.model.isCompact
                }
            }
        }

        Item {
            visible: root.listed
            Layout.fillHeight: true
        }
    }
}
