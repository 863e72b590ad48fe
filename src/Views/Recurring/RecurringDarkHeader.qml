pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Recurring

// The dark header of the recurring screen: the controls row (the long-term button in the
// monthly scope, the scope selector), then the scope's big figure with its title and the
// figures below it. It reports its height, by which the white list section rests below it.
Item {
    id: root
    objectName: "recurringDarkHeader"
    property RecurringTransactionsViewModel viewModel: null
    // Whether this copy's height places the white section (the screen shows one copy at a time).
    property bool measures: true
    // A short page: less room between the rows and a smaller headline figure.
    property bool compact: false

    readonly property RecurringHeaderController header: viewModel ? viewModel.header : null
    readonly property bool monthly: header === null || header.isMonthly
    readonly property var springValues: Styling.spring(0.38, 0.78)
    readonly property color red: Styling.destructiveColor
    readonly property color green: Styling.positiveColor
    readonly property color faint: Qt.rgba(1, 1, 1, 0.7)

    function toneColor(tone: string): color {
        switch (tone) {
        case "income": return root.green
        case "expense": return root.red
        }
        return "white"
    }

    // Where the headline figure ends below the header's top.
    readonly property real headlineBottom: column.y + figures.y + headline.y + amount.y + amount.height
    implicitWidth: 390
    implicitHeight: column.implicitHeight + 4 + 16
    function report() {
        if (header && measures)
            header.setMeasuredHeaderHeight(implicitHeight)
    }
    onImplicitHeightChanged: report()
    onHeaderChanged: report()
    onMeasuresChanged: report()
    Component.onCompleted: report()

    ColumnLayout {
        id: column
        x: 16
        y: 4
        width: root.width - 32
        spacing: root.compact ? 6 : 12

        // Controls row.
        RowLayout {
            objectName: "darkControlsRow"
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: root.monthly ? 8 : 0

            Item {
                id: buttonSlot
                objectName: "darkLongTermSlot"
                Layout.preferredWidth: root.monthly ? button.width : 0
                Layout.preferredHeight: 42
                visible: Layout.preferredWidth > 0.5
                Behavior on Layout.preferredWidth { SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping; epsilon: 0.25 } }

                RecurringLongTermButton {
                    id: button
                    viewModel: root.viewModel
                    isDark: true
                    x: root.monthly ? 0 : -16
                    opacity: root.monthly ? 1 : 0
                    scale: root.monthly ? 1 : 0.85
                    Behavior on x { SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping; epsilon: 0.25 } }
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    Behavior on scale { NumberAnimation { duration: 200 } }
                }
            }

            RecurringScopeSelector {
                Layout.fillWidth: true
                Layout.preferredHeight: 42
                viewModel: root.viewModel
                isDark: true
                namespaceId: "dark"
            }
        }

        // Figures.
        ColumnLayout {
            id: figures
            Layout.fillWidth: true
            Layout.topMargin: root.compact ? 4 : 16
            Layout.bottomMargin: 16
            spacing: 12

            ColumnLayout {
                id: headline
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "darkHeaderTitle"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.header ? root.header.title : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    color: root.faint
                }
                Text {
                    id: amount
                    objectName: "darkHeaderAmount"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.header ? root.header.amountText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: root.compact ? 30 : 38
                    font.weight: Font.Bold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 19
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: root.header && root.header.amountIsNegative ? root.red : "white"
                }
            }

            RowLayout {
                objectName: "darkHeaderDetails"
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignHCenter
                spacing: 24
                Repeater {
                    model: root.header ? root.header.details : []
                    ColumnLayout {
                        id: detail
                        required property var modelData
                        Layout.fillWidth: false
                        spacing: 2
                        Row {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 5
                            AppIconView {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: detail.modelData.symbol.length > 0
                                icon: detail.modelData.symbol
                                defaultIcon: detail.modelData.symbol
                                symbolSize: 12
                                color: root.toneColor(detail.modelData.tone)
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: detail.modelData.label
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: root.faint
                            }
                        }
                        Text {
                            objectName: "darkHeaderDetail_" + detail.modelData.key
                            Layout.alignment: Qt.AlignHCenter
                            text: detail.modelData.amountText
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.Bold
                            color: root.toneColor(detail.modelData.tone)
                        }
                    }
                }
            }
        }
    }
}
