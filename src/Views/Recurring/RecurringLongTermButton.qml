import QtQuick
import Cofrelo.Components
import Cofrelo.Recurring

// The long-term inclusion button: a 42-point glass circle with the hourglass disc, widening
// into a capsule while the feedback text names the state just chosen.
Item {
    id: root
    objectName: "longTermButton"
    property RecurringTransactionsViewModel viewModel: null
    property bool isDark: true

    readonly property RecurringHeaderController header: viewModel ? viewModel.header : null
    readonly property bool included: viewModel ? viewModel.includeLongTermInMonthly : true
    readonly property bool feedbackShown: viewModel ? viewModel.showLongTermFeedback : false
    readonly property string themeHex: viewModel ? viewModel.appThemeColor : Styling.themeColorHex
    readonly property color accent: Styling.themeAccent(themeHex, Styling.darkAppearance)
    readonly property var springValues: Styling.spring(0.38, 0.78)

    implicitHeight: 42
    implicitWidth: Math.max(42, 4 + 34 + (feedbackShown ? 8 + feedback.implicitWidth + 8 : 0) + 4)
    width: implicitWidth
    height: 42
    Behavior on width { SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping; epsilon: 0.25 } }
    clip: true

    GlassSurface {
        anchors.fill: parent
        glassType: "clear"
        interactive: true
        shape: "capsule"
        dark: root.isDark || Styling.darkAppearance
    }

    Rectangle {
        id: disc
        objectName: "longTermDisc"
        x: 4
        y: 4
        width: 34
        height: 34
        radius: 17
        color: root.included ? root.accent
                             : (root.isDark ? Qt.rgba(1, 1, 1, 0.08) : Styling.colorWithOpacity(Styling.foregroundColor, 0.06))

        Rectangle {
            z: -1
            visible: root.included
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: parent.radius
            color: Styling.colorWithOpacity(root.accent, 0.35)
        }

        AppIconView {
            anchors.centerIn: parent
            icon: "hourglass.badge.plus"
            defaultIcon: "hourglass.badge.plus"
            symbolSize: 16
            color: root.included ? Styling.contrastText(root.themeHex, Styling.darkAppearance)
                                 : (root.isDark ? Qt.rgba(1, 1, 1, 0.6) : Styling.secondaryTextColor)
        }
    }

    Text {
        id: feedback
        objectName: "longTermFeedback"
        x: root.feedbackShown ? disc.x + disc.width + 8 : disc.x
        anchors.verticalCenter: parent.verticalCenter
        opacity: root.feedbackShown ? 1 : 0
        visible: opacity > 0
        text: root.header ? root.header.feedbackText : ""
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        maximumLineCount: 1
        color: root.isDark ? "#FFFFFF" : Styling.foregroundColor
        Behavior on x { SpringAnimation { spring: root.springValues.spring; damping: root.springValues.damping; epsilon: 0.25 } }
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    TapHandler {
        onTapped: root.header.toggleLongTermInclusion()
    }
}
