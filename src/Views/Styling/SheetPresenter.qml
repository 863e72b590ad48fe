import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// One presented sheet: a dimmed backdrop over the whole window and a SheetSurface rising from
// the bottom of this item's area at its detent. A downward swipe on the sheet, a tap on the
// backdrop or Esc asks to close it (closeRequested); the owner lowers `presented`, which runs
// the closing animation.
// While shown, the backdrop and the sheet sit in the window's popup layer: above every
// screen's header and controls and out of reach of the drag and scroll handling of the items
// around this one; they take every press, drag, wheel turn and hover, so nothing reaches the
// screen behind. Esc closes a popup opened from the sheet first (PopupEscapeRouter).
Item {
    id: root
    property bool presented: false
    // "medium", "large", "height:<points>" or "fraction:<share of the window>"; the first one
    // is where the sheet opens.
    property var detents: ["large"]
    // "material": translucent surface; "plain": black or white background.
    property string surfaceStyle: "material"
    property bool dark: Styling.darkAppearance
    property Component contentComponent: null
    // The requested corner radius, adapted to the window; negative: the standard radius.
    property real cornerRadius: -1
    readonly property alias contentItem: contentLoader.item
    readonly property bool showing: surface.y < root.areaHeight
    // While false, a swipe down, a backdrop tap or Esc leaves the sheet up and reports
    // attemptedDismiss (on a later event-loop turn) instead of closeRequested.
    property bool interactiveDismissEnabled: true
    // The content reads vertical drags itself (pages that follow the finger): the sheet's own
    // swipe stays off, so it never takes a drag from the content; the content calls
    // requestDismiss() for its own swipe down.
    property bool contentTakesDrags: false
    signal closeRequested()
    signal attemptedDismiss()

    function requestDismiss() {
        if (interactiveDismissEnabled)
            closeRequested()
        else
            attemptDelivery.restart()
    }
    Timer {
        id: attemptDelivery
        interval: 0
        onTriggered: root.attemptedDismiss()
    }

    // The sheet rises from the bottom of the whole window instead of this item's area (a sheet
    // opened from a section of a screen).
    property bool coversWindow: false
    // The sheet this one was presented from (by default the sheet whose content holds this
    // item): this one rises in the same area as that one and covers it instead of rising
    // inside it.
    property SheetPresenter presentedFrom: null
    readonly property bool windowArea: coversWindow && Window.window !== null
    readonly property real areaX: windowArea ? 0 : presentedFrom !== null ? presentedFrom.areaX : sceneOrigin.x
    readonly property real areaY: windowArea ? 0 : presentedFrom !== null ? presentedFrom.areaY : sceneOrigin.y
    readonly property real areaHeight: windowArea ? Window.height : presentedFrom !== null ? presentedFrom.areaHeight : height
    readonly property real areaWidth: windowArea ? Window.width : presentedFrom !== null ? presentedFrom.areaWidth : width
    function findPresentedFrom() {
        for (let item = root.parent; item !== null; item = item.parent)
            if (item.objectName === "sheetFrame" && item.presenter !== undefined)
                return item.presenter
        return null
    }
    // Sheets presented from this one that are up: this sheet dims under them as the screen
    // does under it; the backdrop over the screen stays the one of this sheet.
    property int sheetsAbove: 0
    readonly property bool coveredBySheet: presentedFrom !== null && presented
    onCoveredBySheetChanged: if (presentedFrom !== null) presentedFrom.sheetsAbove += coveredBySheet ? 1 : -1
    readonly property real largeHeight: Math.max(0, areaHeight - 54)
    readonly property real mediumHeight: Math.max(0, Math.min(largeHeight, areaHeight / 2))
    property string detent: detents.length > 0 ? detents[0] : "large"
    // An owner that keeps the height in its own state binds it here (empty: the sheet keeps
    // it); a drag to another detent is reported through detentDragged.
    property string selectedDetent: ""
    onSelectedDetentChanged: if (selectedDetent !== "") detent = selectedDetent
    signal detentDragged(string name)
    function detentHeight(name) {
        if (name === "medium")
            return mediumHeight
        if (name.startsWith("height:"))
            return Math.max(0, Math.min(largeHeight, Number(name.slice(7))))
        if (name.startsWith("fraction:"))
            return Math.max(0, Math.min(largeHeight, areaHeight * Number(name.slice(9))))
        return largeHeight
    }
    readonly property real sheetHeight: detentHeight(detent)
    // The content may change its first detent while shown (an editor whose form grows).
    property string firstDetent: detents.length > 0 ? detents[0] : "large"
    onFirstDetentChanged: if (presented) detent = firstDetent
    // A swipe that ends this far down closes the sheet (or moves it to the medium detent).
    readonly property real closeDistance: 120
    // How much of the sheet shows while a swipe pulls it down (1: all of it).
    readonly property real shownShare: Math.max(0, 1 - drag.offset / Math.max(1, sheetHeight))

    visible: showing || presented
    focus: presented
    // Until the sheet is first presented its surface follows the window's size without
    // sliding (no sheet sweeps over the screen while it is laid out).
    property bool hasBeenPresented: false
    onPresentedChanged: {
        detent = selectedDetent !== "" ? selectedDetent : (detents.length > 0 ? detents[0] : "large")
        lastFocusInside = null
        if (presented) {
            hasBeenPresented = true
            takeFocus()
        } else
            giveFocusBack()
    }
    // The keys go to the sheet while it is presented and back to where they were (the sheet
    // this one was presented from) once it goes.
    property Item focusBefore: null
    function takeFocus() {
        if (Window.activeFocusItem !== root && Window.activeFocusItem !== frame)
            focusBefore = Window.activeFocusItem
        forceActiveFocus()
        focusFrame()
    }
    // The content sits in `frame` once it is lifted into the popup layer, so the keys go there;
    // moving an item with the focus to another parent drops it to the focus scope above this
    // one, so the frame takes it once it has arrived.
    function focusFrame() {
        if (presented && lifted && frame.parent !== root && (holdsFocus() || focusFellToScope()))
            frame.forceActiveFocus()
    }
    function focusFellToScope() {
        for (let item = root.parent; item !== null; item = item.parent)
            if (item === Window.activeFocusItem)
                return true
        return false
    }
    function holdsFocus() {
        for (let item = Window.activeFocusItem; item !== null; item = item.parent)
            if (item === root || item === frame)
                return true
        return Window.activeFocusItem === null || Window.activeFocusItem === Window.contentItem
    }
    function giveFocusBack() {
        if (focusBefore !== null && holdsFocus())
            focusBefore.forceActiveFocus()
        focusBefore = null
    }
    Component.onDestruction: {
        if (coveredBySheet && presentedFrom !== null)
            presentedFrom.sheetsAbove -= 1
        giveFocusBack()
    }
    // A popup opened from the sheet (a menu, a drop-down) hands the keys to the window when it
    // closes: the topmost sheet takes them back, so the next Escape or typed key reaches it.
    // The field that last had the keys inside the sheet gets them back (typed digits go on
    // into the amount after a choice in a drop-down).
    property Item lastFocusInside: null
    Connections {
        target: root.Window.window
        enabled: root.presented && root.lifted
        function onActiveFocusItemChanged() {
            const focused = root.Window.activeFocusItem
            if (focused !== null && focused !== frame && root.isInsideFrame(focused))
                root.lastFocusInside = focused
            focusReturn.restart()
        }
    }
    function isInsideFrame(item) {
        for (let it = item; it !== null; it = it.parent)
            if (it === frame)
                return true
        return false
    }
    Timer {
        id: focusReturn
        interval: 0
        onTriggered: root.reclaimFocus()
    }
    function reclaimFocus() {
        const window = Window.window
        if (!presented || !lifted || window === null || frame.parent === root)
            return
        const focused = window.activeFocusItem
        if (focused !== null && focused !== window.contentItem && focused !== frame.parent)
            return
        if (topmostSheetFrame() !== frame)
            return
        if (lastFocusInside !== null && lastFocusInside.visible && isInsideFrame(lastFocusInside))
            lastFocusInside.forceActiveFocus()
        else
            frame.forceActiveFocus()
    }
    function topmostSheetFrame() {
        const shown = frame.parent.children
        for (let i = shown.length - 1; i >= 0; --i)
            if (shown[i].visible && shown[i].objectName === "sheetFrame")
                return shown[i]
        return null
    }
    // Esc reaches the sheet when no popup opened from it is open (PopupEscapeRouter).
    Keys.onEscapePressed: root.requestDismiss()
    Component.onCompleted: {
        if (presentedFrom === null)
            presentedFrom = findPresentedFrom()
        PopupEscapeRouter.watch()
        if (lifted) {
            frame.parent = root.Overlay.overlay
            placeInWindow()
        }
        // A sheet created presented takes the keys as one presented later does.
        if (presented)
            takeFocus()
    }

    // Where this item lies in the window: the sheet rises inside this item's area.
    property point sceneOrigin: Qt.point(0, 0)
    function placeInWindow() {
        sceneOrigin = Window.window !== null ? root.mapToItem(null, 0, 0) : Qt.point(0, 0)
    }
    onWidthChanged: placeInWindow()
    onHeightChanged: placeInWindow()

    // While shown, the backdrop and the sheet sit in the window's popup layer, above every
    // screen and after the popups and sheets opened before (a sheet presented from another
    // one comes above it); popups opened from the sheet come above it in turn.
    readonly property bool lifted: (showing || presented) && Overlay.overlay !== null
    // Back under this item once closed; not while the window goes away (moving an item that
    // holds the keys out of a window being destroyed reaches into the half-destroyed window).
    onLiftedChanged: {
        if (lifted) {
            frame.parent = root.Overlay.overlay
            placeInWindow()
        } else if (Window.window !== null && Overlay.overlay !== null)
            frame.parent = root
    }

    Item {
        id: frame
        objectName: "sheetFrame"
        readonly property Item presenter: root
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        visible: root.lifted
        // Sliding away it takes no input: the first click after a sheet closes is the
        // screen's, wherever the sheet still shows.
        enabled: root.presented
        onParentChanged: root.focusFrame()
        // The keys of the sheet's content come here, not through this item.
        Keys.onEscapePressed: root.requestDismiss()

        Rectangle {
            objectName: "sheetBackdrop"
            anchors.fill: parent
            color: "black"
            // Over another sheet the screen around it is dimmed already: the sheet below dims.
            opacity: root.presented && root.presentedFrom === null ? 0.3 * root.shownShare : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }
            MouseArea {
                anchors.fill: parent
                enabled: root.presented
                hoverEnabled: true
                onClicked: root.requestDismiss()
                onWheel: wheel => wheel.accepted = true
            }
        }

        Item {
            id: area
            x: root.areaX
            y: root.areaY
            width: root.areaWidth
            height: root.areaHeight
            clip: true

            Item {
                id: surface
                objectName: "sheetSurface"
                readonly property real plainRadius: 16
                width: area.width
                height: root.sheetHeight
                y: (root.presented ? area.height - root.sheetHeight : area.height) + drag.offset
                Behavior on y {
                    enabled: !drag.active && root.hasBeenPresented
                    SpringAnimation { spring: 4; damping: 0.35; epsilon: 0.5 }
                }

                // Takes the presses, wheel turns and hovers the content does not.
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    onWheel: wheel => wheel.accepted = true
                }
                // A tap handler that only watches (a chip's, a row's) leaves the press without an
                // owner, and the screen behind would tap too: the sheet owns such a press. It
                // takes no grab from the content and yields to a flick or a swipe.
                TapHandler {
                    objectName: "sheetSurfaceTaps"
                    gesturePolicy: TapHandler.WithinBounds
                    grabPermissions: PointerHandler.ApprovesTakeOverByAnything | PointerHandler.ApprovesCancellation
                }

                SheetSurface {
                    id: materialSurface
                    anchors.fill: parent
                    dark: root.dark
                    requestedCornerRadius: root.cornerRadius
                    visible: root.surfaceStyle !== "plain"
                }
                Rectangle {
                    anchors.fill: parent
                    visible: root.surfaceStyle === "plain"
                    color: root.dark ? "black" : "white"
                    radius: surface.plainRadius
                }

                Rectangle {
                    objectName: "sheetGrabber"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 6
                    width: 36
                    height: 5
                    radius: 2.5
                    color: Styling.colorWithOpacity(root.dark ? "#FFFFFF" : "#000000", 0.25)
                }

                // Makes typed files' contents too, which Qt's Loader refuses.
                BoundLoader {
                    id: contentLoader
                    anchors.fill: parent
                    anchors.topMargin: 14
                    fillsHeight: true
                    active: root.presented && root.contentComponent !== null
                    sourceComponent: root.contentComponent
                }

                // Under a sheet presented from this one, this one dims in its own shape.
                Item {
                    objectName: "sheetCoveredDimmer"
                    anchors.fill: parent
                    clip: true
                    opacity: root.sheetsAbove > 0 ? 0.3 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 250 } }
                    Rectangle {
                        width: parent.width
                        height: parent.height + radius
                        radius: root.surfaceStyle === "plain" ? surface.plainRadius : materialSurface.cornerRadius
                        color: "black"
                    }
                }

                DragHandler {
                    id: drag
                    enabled: !root.contentTakesDrags
                    property real offset: active ? Math.max(0, translation.y) : 0
                    property real lastMove: 0
                    property real lastVelocity: 0
                    target: null
                    xAxis.enabled: false
                    grabPermissions: PointerHandler.CanTakeOverFromAnything
                    onTranslationChanged: {
                        lastMove = translation.y
                        lastVelocity = centroid.velocity.y
                    }
                    onActiveChanged: {
                        if (active)
                            return
                        if (lastMove < root.closeDistance && lastVelocity < 800)
                            return
                        if (root.detent === "large" && root.detents.some(d => d !== "large")) {
                            root.detent = root.detents.find(d => d !== "large")
                            root.detentDragged(root.detent)
                        } else
                            root.requestDismiss()
                    }
                }
            }
        }
    }
}
