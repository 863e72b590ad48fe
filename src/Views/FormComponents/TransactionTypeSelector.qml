import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// The movement type control: three segments on a glass capsule; the selected one shows its
// name over a highlight that slides to the tapped segment. `selection` is the stored raw text,
// empty while none is chosen. Tab reaches it and the left and right arrows pick the segment
// beside the chosen one (from none, the first or the last). A form may offer fewer segments
// (`types`) and show the raw names as they are.
Item {
    id: root
    property string selection
    property bool localizesNames: true
    property color foreground: Styling.foregroundColor
    property bool dark: Styling.darkAppearance
    signal selected(string type)

    property var types: [
        { raw: "Ingreso", symbol: "arrow.down.left" },
        { raw: "Gasto", symbol: "arrow.up.right" },
        { raw: "Transferencia", symbol: "arrow.left.arrow.right" }
    ]
    readonly property Item selectedSegment: {
        for (let i = 0; i < segments.count; ++i) {
            const s = segments.itemAt(i)
            if (s && s.isSelected)
                return s
        }
        return null
    }

    readonly property int selectedIndex: {
        for (let i = 0; i < types.length; ++i)
            if (types[i].raw === selection)
                return i
        return -1
    }
    function step(delta) {
        if (types.length === 0)
            return
        const from = selectedIndex < 0 ? (delta > 0 ? -1 : types.length) : selectedIndex
        const next = Math.max(0, Math.min(types.length - 1, from + delta))
        if (next !== selectedIndex)
            selected(types[next].raw)
    }

    implicitWidth: row.implicitWidth + 8
    implicitHeight: 44
    activeFocusOnTab: true
    Keys.onLeftPressed: step(-1)
    Keys.onRightPressed: step(1)

    GlassSurface {
        anchors.fill: parent
        shape: "capsule"
        dark: root.dark
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -Styling.focusRingWidth - 1
        radius: height / 2
        visible: root.activeFocus
        color: "transparent"
        border.width: Styling.focusRingWidth
        border.color: Styling.focusRingColor(root.dark)
    }

    Rectangle {
        objectName: "activeBasisIndicator"
        visible: root.selectedSegment !== null
        x: root.selectedSegment ? row.x + root.selectedSegment.x : 0
        y: 4
        width: root.selectedSegment ? root.selectedSegment.width : 0
        height: 36
        radius: 18
        color: Qt.rgba(root.foreground.r, root.foreground.g, root.foreground.b, 0.14)
        Behavior on x { SpringAnimation { spring: 4; damping: 0.4 } }
        Behavior on width { SpringAnimation { spring: 4; damping: 0.4 } }
    }

    RowLayout {
        id: row
        x: 4
        y: 4
        height: 36
        spacing: 4
        Repeater {
            id: segments
            model: root.types
            delegate: Item {
                id: segment
                required property var modelData
                readonly property bool isSelected: root.selection === modelData.raw
                objectName: "typeSegment_" + modelData.raw
                implicitWidth: content.implicitWidth + 28
                implicitHeight: 36
                clip: true
                RowLayout {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6
                    opacity: segment.isSelected ? 1 : 0.6
                    AppIconView {
                        icon: segment.modelData.symbol
                        defaultIcon: segment.modelData.symbol
                        symbolSize: 13
                        color: root.foreground
                    }
                    Text {
                        visible: segment.isSelected
                        text: root.localizesNames ? LocalizationManager.loc(segment.modelData.raw) : segment.modelData.raw
                        font.pixelSize: 13
                        font.bold: true
                        maximumLineCount: 1
                        color: root.foreground
                    }
                }
                TapHandler {
                    onTapped: {
                        FormSupport.lightImpact()
                        root.selected(segment.modelData.raw)
                    }
                }
            }
        }
    }
}
