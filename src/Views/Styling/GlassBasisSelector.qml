import QtQuick
import Cofrelo.Components

// The two-segment switch between "Compromisos" (accrual) and "Dinero en mano" (cash). A tap
// anywhere on the capsule switches to the other basis, writes it and then calls basisToggled().
Item {
    id: root
    // The stored basis text: "Devengado" (accrual) or "Caja" (cash).
    property string basis: "Devengado"
    property bool isCompact: false
    // Off where the row has no room: the compact switch shows its two symbols only.
    property bool showsLabels: true
    property color color: Styling.foregroundColor
    signal basisToggled()

    readonly property real outerHeight: 44
    readonly property real innerHeight: 36
    readonly property real fontSize: 13
    readonly property real iconSize: 13
    readonly property real segmentHSpacing: 6
    readonly property real innerPadding: 12
    readonly property real outerPadding: 4
    readonly property var springValues: Styling.spring(0.38, 0.78)

    readonly property bool accrualSelected: basis !== "Caja"
    readonly property real availableWidth: width - 2 * outerPadding - 4

    // Changes of the basis, from a tap or from elsewhere, move with the spring; layout changes
    // (a resize) do not.
    property bool animating: false
    onBasisChanged: {
        animating = true;
        settle.restart();
    }
    Timer {
        id: settle
        interval: 900
        onTriggered: root.animating = false
    }

    function toggle() {
        root.basis = Styling.toggledBasis(root.basis);
        root.basisToggled();
    }

    function segmentWidth(selected, showsLabel, naturalWidth) {
        if (!showsLabel)
            return innerHeight;
        if (isCompact)
            return Math.max(innerHeight, availableWidth - innerHeight);
        return Math.max(naturalWidth, availableWidth / 2);
    }

    implicitHeight: outerHeight
    implicitWidth: 2 * outerPadding + 4 + accrual.naturalWidth + cash.naturalWidth

    GlassSurface {
        anchors.fill: parent
        glassType: "regular"
        shape: "capsule"
    }

    Rectangle {
        id: highlight
        readonly property Item target: root.accrualSelected ? accrual : cash
        y: root.outerPadding
        height: root.innerHeight
        x: target.x
        width: target.width
        radius: height / 2
        color: Styling.colorWithOpacity(root.color, 0.14)
        Behavior on x { enabled: root.animating; SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }
        Behavior on width { enabled: root.animating; SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }

        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.08)
        }
    }

    BasisSegment {
        id: accrual
        x: root.outerPadding
        y: root.outerPadding
        height: root.innerHeight
        selected: root.accrualSelected
        showsLabel: (selected || !root.isCompact) && root.showsLabels
        symbol: "calendar.badge.clock"
        label: LocalizationManager.loc("Compromisos")
        color: root.color
        iconSize: root.iconSize
        fontSize: root.fontSize
        spacing: root.segmentHSpacing
        padding: root.innerPadding
        width: root.segmentWidth(selected, showsLabel, naturalWidth)
        Behavior on width { enabled: root.animating; SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }
    }

    BasisSegment {
        id: cash
        x: accrual.x + accrual.width + 4
        y: root.outerPadding
        height: root.innerHeight
        selected: !root.accrualSelected
        showsLabel: (selected || !root.isCompact) && root.showsLabels
        symbol: "banknote.fill"
        label: LocalizationManager.loc("Dinero en mano")
        color: root.color
        iconSize: root.iconSize
        fontSize: root.fontSize
        spacing: root.segmentHSpacing
        padding: root.innerPadding
        width: root.segmentWidth(selected, showsLabel, naturalWidth)
        Behavior on width { enabled: root.animating; SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping } }
    }

    TapHandler {
        onTapped: root.toggle()
    }
}
