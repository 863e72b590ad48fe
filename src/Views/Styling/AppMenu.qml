import QtQuick
import QtQuick.Templates as T
import Cofrelo.Components

// The app's menu: a rounded surface with a soft shadow holding AppMenuItems (sub-menus
// included), drawn for the current appearance or, with `dark`, dark whatever it is. The arrow
// keys move through the entries, Enter triggers one, Escape closes the menu alone. A press
// outside closes the menu and reaches nothing under it (modal, over a clear dimmer). It takes
// the clicks while open, so it is drawn above every sheet of the popup layer, also one lifted
// there after it opened; and it closes with its opener (a section or a sheet that goes away
// leaves no menu behind).
T.Menu {
    id: control
    modal: true
    z: Styling.menuLayerZ
    Component.onCompleted: {
        PopupEscapeRouter.watch()
        // A Repeater makes its entries beside itself, where the list no longer keeps the earlier
        // ones: Qt Quick refuses to stack new ones by them and rows added later go to the end.
        const children = control.contentItem.children
        for (let i = 0; i < children.length; ++i)
            if (children[i] instanceof Repeater)
                console.warn("AppMenu " + control.objectName + ": entries made by a Repeater; AppMenuEntries makes them from a model")
    }
    Connections {
        target: control.parent
        enabled: control.visible
        function onVisibleChanged() {
            if (control.parent !== null && !control.parent.visible)
                control.close()
        }
    }
    // The appearance it is drawn for.
    property bool dark: Styling.darkAppearance

    // As wide as its widest entry needs, within the window.
    readonly property real widestEntry: {
        let w = 0
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry)
                w = Math.max(w, entry.implicitWidth)
        }
        return w
    }
    implicitWidth: Math.min(Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                     widestEntry + leftPadding + rightPadding),
                            Window.window ? Window.window.width - 2 * margins : Infinity)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    margins: 8
    padding: 6
    overlap: 1
    font.pixelSize: Styling.controlFontSize
    // What the entries and separators draw with.
    palette.window: Styling.controlSurfaceColor(control.dark)
    palette.windowText: control.dark ? "white" : Styling.primaryTextColor
    palette.mid: Styling.separatorColor(control.dark)

    delegate: AppMenuItem {}

    // Opens where a tap handler of the menu's parent item was tapped (its eventPoint): not at
    // the mouse cursor, which a touch or a tap sent by a program leaves elsewhere.
    function popupAtTap(eventPoint) {
        control.popup(eventPoint.position.x, eventPoint.position.y)
    }

    // Entries put in while it was closed are laid out by the time it shows.
    onAboutToShow: (contentItem as ListView).forceLayout()

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
    }

    background: Rectangle {
        implicitWidth: 220
        implicitHeight: 40
        radius: Styling.controlRadius + 4
        color: control.palette.window
        border.width: 0.5
        border.color: control.palette.mid

        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.margins: -1
            anchors.topMargin: 1
            anchors.bottomMargin: -3
            radius: parent.radius + 1
            color: Qt.rgba(0, 0, 0, control.dark ? 0.5 : 0.12)
        }
    }

    T.Overlay.modal: Item {}

    T.Overlay.modeless: Item {}
}
