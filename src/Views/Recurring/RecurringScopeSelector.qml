pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Recurring

// The two scope pills on a clear glass capsule. Each selector moves only its own indicator;
// every copy reads and writes the screen's one scope.
Item {
    id: root
    objectName: "scopeSelector_" + namespaceId
    property RecurringTransactionsViewModel viewModel: null
    // Dark header styling (white) or the sticky header's (primary colour).
    property bool isDark: true
    // "dark" or "sticky": keeps the two indicators apart.
    property string namespaceId: "dark"

    readonly property RecurringHeaderController header: viewModel ? viewModel.header : null
    readonly property var items: header ? header.scopeItems : []
    readonly property color baseColor: isDark ? "#FFFFFF" : Styling.foregroundColor
    readonly property var springValues: Styling.spring(0.38, 0.78)
    readonly property real pillWidth: (width - 8 - 4) / 2
    readonly property int selectedIndex: {
        for (let i = 0; i < items.length; ++i)
            if (items[i].selected)
                return i
        return 0
    }

    implicitWidth: 240
    implicitHeight: 42

    GlassSurface {
        anchors.fill: parent
        glassType: "clear"
        interactive: true
        shape: "capsule"
        dark: root.isDark || Styling.darkAppearance
    }

    Rectangle {
        objectName: "activeScopeIndicator_" + root.namespaceId
        x: 4 + root.selectedIndex * (root.pillWidth + 4)
        y: 4
        width: root.pillWidth
        height: 34
        radius: 17
        color: root.isDark ? Qt.rgba(1, 1, 1, 0.12) : Styling.colorWithOpacity(Styling.foregroundColor, 0.1)
        Behavior on x { SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping; epsilon: 0.25 } }

        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.08)
        }
    }

    Repeater {
        model: root.items
        Item {
            id: pill
            required property var modelData
            required property int index
            objectName: "scopePill_" + root.namespaceId + "_" + modelData.raw
            x: 4 + index * (root.pillWidth + 4)
            y: 4
            width: root.pillWidth
            height: 34
            clip: true

            Row {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, pill.width - 20)
                spacing: 6
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: pill.modelData.symbol
                    defaultIcon: pill.modelData.symbol
                    symbolSize: 12
                    color: Styling.colorWithOpacity(root.baseColor, pill.modelData.selected ? 1 : 0.6)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, pill.width - 20 - 18)
                    text: pill.modelData.name
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: pill.modelData.selected ? Font.Bold : Font.Medium
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Styling.colorWithOpacity(root.baseColor, pill.modelData.selected ? 1 : 0.6)
                }
            }

            TapHandler {
                onTapped: root.header.selectScope(pill.modelData.raw)
            }
        }
    }
}
