pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Recurring

// The compact header shown over the expanded list: the controls (long-term button, scope
// selector, search and filter row), which step aside while the list scrolls down, and the
// glass capsule with the scope's figures, which always stays.
Item {
    id: root
    objectName: "recurringStickyHeader"
    property RecurringTransactionsViewModel viewModel: null
    // The screen's scroll direction: true hides the controls.
    property bool scrollingDown: false
    // The screen's search focus, passed to the search row; see RecurringSearchRow.
    property bool searchFocused: false
    signal searchFocusEdited(bool focused)

    readonly property RecurringHeaderController header: viewModel ? viewModel.header : null
    readonly property bool monthly: header === null || header.isMonthly
    readonly property var springValues: Styling.spring(0.38, 0.78)
    readonly property var frameSpring: Styling.spring(0.4, 0.8)
    readonly property color red: Styling.destructiveColor
    readonly property color green: Styling.positiveColor
    readonly property color accent: Styling.themeAccent(viewModel ? viewModel.appThemeColor : Styling.themeColorHex, Styling.darkAppearance)

    implicitWidth: 390
    implicitHeight: column.y + column.implicitHeight

    ColumnLayout {
        id: column
        y: 22
        width: root.width
        spacing: 6

        // Controls row.
        Item {
            objectName: "stickyControls"
            Layout.fillWidth: true
            Layout.preferredHeight: root.scrollingDown ? 0 : 42 + 2
            opacity: root.scrollingDown ? 0 : 1
            visible: opacity > 0
            Behavior on Layout.preferredHeight { SpringAnimation { spring: root.frameSpring.spring; damping: root.frameSpring.damping; epsilon: 0.25 } }
            Behavior on opacity { NumberAnimation { duration: 200 } }

            RowLayout {
                x: 16
                width: parent.width - 32
                height: 42
                spacing: root.monthly ? 8 : 0

                Item {
                    objectName: "stickyLongTermSlot"
                    Layout.preferredWidth: root.monthly ? button.width : 0
                    Layout.preferredHeight: 42
                    visible: Layout.preferredWidth > 0.5
                    Behavior on Layout.preferredWidth { SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping; epsilon: 0.25 } }

                    RecurringLongTermButton {
                        id: button
                        viewModel: root.viewModel
                        isDark: false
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
                    isDark: false
                    namespaceId: "sticky"
                }
            }
        }

        // Search and filter row: in from the top, out toward the bottom, fading.
        Item {
            objectName: "stickySearchSlot"
            Layout.fillWidth: true
            Layout.preferredHeight: root.scrollingDown ? 0 : 44
            opacity: root.scrollingDown ? 0 : 1
            visible: opacity > 0
            clip: true
            Behavior on Layout.preferredHeight { SpringAnimation { spring: root.frameSpring.spring; damping: root.frameSpring.damping; epsilon: 0.25 } }
            Behavior on opacity { NumberAnimation { duration: 200 } }

            RecurringSearchRow {
                width: parent.width
                height: 44
                y: root.scrollingDown ? 12 : 0
                Behavior on y { NumberAnimation { duration: 200 } }
                viewModel: root.viewModel
                searchFocused: root.searchFocused
                onSearchFocusEdited: focused => root.searchFocusEdited(focused)
            }
        }

        // Summary capsule.
        Item {
            objectName: "stickySummaryCapsule"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 6
            Layout.preferredHeight: capsuleRow.implicitHeight + 24

            GlassSurface {
                anchors.fill: parent
                glassType: "regular"
                shape: "capsule"
            }

            RowLayout {
                id: capsuleRow
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.topMargin: 12
                anchors.bottomMargin: 12
                spacing: 16

                ColumnLayout {
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: root.header ? root.header.title : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: Styling.secondaryTextColor
                    }
                    Text {
                        objectName: "stickyAmount"
                        Layout.minimumWidth: implicitWidth
                        text: root.header ? root.header.amountText : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        color: root.header && root.header.amountIsNegative ? root.red : root.accent
                    }
                }

                Repeater {
                    model: root.header ? root.header.details : []
                    ColumnLayout {
                        id: detail
                        required property var modelData
                        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                        spacing: 2
                        Text {
                            Layout.alignment: Qt.AlignRight
                            text: detail.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Styling.secondaryTextColor
                        }
                        Text {
                            objectName: "stickyDetail_" + detail.modelData.key
                            Layout.alignment: Qt.AlignRight
                            text: detail.modelData.amountText
                            textFormat: Text.PlainText
                            // Monthly: caption size; the long term's impact: title 3.
                            font.pixelSize: detail.modelData.tone === "neutral" ? 20 : 12
                            font.weight: Font.Bold
                            color: detail.modelData.tone === "income" ? root.green
                                 : detail.modelData.tone === "expense" ? root.red
                                 : Styling.foregroundColor
                        }
                    }
                }
            }
        }
    }
}
