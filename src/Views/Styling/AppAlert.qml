pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's alert: a rounded surface centred in the window with a bold title, a message and
// its buttons stacked under separators (destructive ones in red, the others in the link
// colour), over a soft dimmer. A button runs its action and closes the alert (the action sees
// the alert's state before it closes); closing it any other way (Escape, a press outside)
// emits `dismissed`. Enter runs the default button (the first unless `defaultButton` says
// otherwise). Bound to `shown`, or opened directly.
T.Dialog {
    id: control
    property string message
    // [{ text, destructive, action, name }]; `name` is the button's object name (by default
    // the alert's name, "Button" and its index).
    property var buttons: []
    property bool shown: false
    property bool dark: Styling.darkAppearance
    property bool chosen: false
    // The button Enter runs (-1: none).
    property int defaultButton: 0
    // The object names of the title's and the message's texts.
    property string titleName: "alertTitle"
    property string messageName: "alertMessage"
    // What shows between the message and the buttons (a text field), as wide as the message.
    property Item body: null
    signal dismissed()

    // Runs the button at `index` and closes the alert.
    function choose(index) {
        const entry = buttons[index]
        if (!entry)
            return
        chosen = true
        if (entry.action)
            entry.action()
        if (visible)
            close()
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    visible: shown
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: parent ? Math.min(300, parent.width - 48) : 300
    implicitHeight: implicitHeaderHeight + implicitContentHeight + topPadding + bottomPadding + spacing
    padding: 0
    topPadding: 18
    font.pixelSize: 13
    onAboutToShow: chosen = false
    onClosed: {
        if (!chosen)
            dismissed()
    }
    Component.onCompleted: PopupEscapeRouter.watch()

    readonly property color ink: dark ? "white" : Styling.primaryTextColor

    header: Text {
        objectName: control.titleName
        visible: text.length > 0
        topPadding: 18
        leftPadding: 16
        rightPadding: 16
        text: control.title
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: control.ink
    }

    contentItem: Column {
        spacing: 0
        focus: true
        Keys.onReturnPressed: control.choose(control.defaultButton)
        Keys.onEnterPressed: control.choose(control.defaultButton)
        Text {
            objectName: control.messageName
            width: parent.width
            visible: text.length > 0
            leftPadding: 16
            rightPadding: 16
            bottomPadding: 16
            text: control.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: control.ink
        }
        Item {
            x: 16
            width: parent.width - 32
            height: control.body ? control.body.implicitHeight + 16 : 0
            visible: control.body !== null
            children: control.body ? [control.body] : []
        }
        Repeater {
            model: control.buttons
            AlertButton {
                alert: control
                width: parent ? parent.width : 0
            }
        }
    }

    background: Rectangle {
        radius: Styling.controlRadius + 4
        color: Styling.controlSurfaceColor(control.dark)
        border.width: 0.5
        border.color: Styling.separatorColor(control.dark)
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.3)
    }

    // One button: its text in red or in the link colour over a separator; a click runs its
    // action and closes the alert.
    component AlertButton: Item {
        id: entry
        required property var modelData
        required property int index
        property T.Dialog alert: null
        objectName: modelData.name ?? ((alert && alert.objectName.length > 0 ? alert.objectName : "alert") + "Button" + index)
        // The text it reads, for the journeys that look a button up by it.
        readonly property string text: modelData.text
        readonly property bool dark: Styling.darkAppearance
        height: 44
        Rectangle {
            width: parent.width
            height: 0.5
            color: Styling.separatorColor(entry.dark)
        }
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 0.5
            color: Styling.colorWithOpacity(entry.dark ? "white" : Styling.primaryTextColor, 0.08)
            visible: tap.pressed || hover.hovered
        }
        Text {
            anchors.centerIn: parent
            width: parent.width - 24
            text: entry.modelData.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 17
            font.weight: entry.modelData.destructive ? Font.Normal : Font.DemiBold
            color: entry.modelData.destructive ? Styling.destructiveColor : Styling.linkColor
        }
        HoverHandler { id: hover }
        // Takes the press for itself: nothing under the alert sees the click.
        TapHandler {
            id: tap
            gesturePolicy: TapHandler.WithinBounds
            onTapped: {
                const alert = entry.alert as AppAlert
                if (alert)
                    alert.choose(entry.index)
            }
        }
    }
}
