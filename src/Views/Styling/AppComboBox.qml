pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's drop-down choice: the current text and a chevron on a rounded fill, the focus ring
// while it has the keyboard, and its list on the menu surface. The arrow keys and the wheel
// step through the options, Space opens the list, Escape closes the list alone.
T.ComboBox {
    id: control
    // The appearance it is drawn for.
    property bool dark: Styling.darkAppearance
    property color textColor: (control.dark ? "white" : Styling.primaryTextColor)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 8
    leftPadding: 12
    rightPadding: 12 + (indicator ? indicator.width + spacing : 0)
    spacing: 8
    font.pixelSize: Styling.controlFontSize
    focusPolicy: Qt.StrongFocus
    wheelEnabled: true

    delegate: AppMenuItem {
        required property var model
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        text: control.textRole ? model[control.textRole] : model.modelData
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
    }

    indicator: AppIconView {
        x: control.width - width - 12
        y: control.topPadding + (control.availableHeight - height) / 2
        icon: "chevron.up.chevron.down"
        defaultIcon: "chevron.down"
        symbolSize: 13
        color: Styling.secondaryTextColor
    }

    contentItem: Text {
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        color: control.textColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 160
        implicitHeight: 40
        radius: Styling.controlRadius
        color: control.down ? Styling.darker(Styling.controlFillColor(control.dark), 0.08) : Styling.controlFillColor(control.dark)
        border.width: control.visualFocus ? Styling.focusRingWidth : 0
        border.color: Styling.focusRingColor(control.dark)
    }

    popup: T.Popup {
        z: Styling.menuLayerZ
        y: control.height + 4
        width: control.width
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, control.Window.height - topMargin - bottomMargin)
        topMargin: 8
        bottomMargin: 8
        padding: 6
        palette.windowText: control.textColor
        palette.mid: Styling.separatorColor(control.dark)

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
        }

        background: Rectangle {
            radius: Styling.controlRadius + 4
            color: Styling.controlSurfaceColor(control.dark)
            border.width: 0.5
            border.color: Styling.separatorColor(control.dark)
        }
    }
}
