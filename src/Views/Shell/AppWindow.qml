import QtQuick
import QtQuick.Window
import QtQuick.Templates as T
import Cofrelo.Components
import Cofrelo.Shell

// The one window: the tab view (rebuilt whenever the app language changes), the launch
// splash and the privacy cover above it, or the store error screen. The splash needs none of
// the screens: their modules load with the content once the store is open.
Window {
    id: window
    title: "Cofrelo"
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    color: Styling.windowBackgroundColor
    visible: true

    readonly property string languageIdentity: CofreloApp.languageIdentity
    // The window's content, loaded once the store is open (its modules load earlier, see
    // CofreloApp.attachWindow).
    readonly property url contentUrl: Qt.resolvedUrl("AppContent.qml")
    // A new language builds the screens again, on the tab the person was on.
    onLanguageIdentityChanged: {
        if (rootLayer.active) {
            const tab = rootLayer.item && rootLayer.item.model ? rootLayer.item.model.selectedTab : 0
            rootLayer.active = false
            rootLayer.active = true
            if (rootLayer.item && rootLayer.item.model)
                rootLayer.item.model.selectedTab = tab
        }
    }

    Loader {
        id: rootLayer
        objectName: "rootLayer"
        anchors.fill: parent
        active: CofreloApp.storeAvailable
        source: window.contentUrl
        readonly property MainTabView content: item as MainTabView
        // Loaded once the home screen is on its tab, which the launch builds across frames.
        onLoaded: {
            if (content && content.homePlaced)
                CofreloApp.rootLoaded()
        }
        Connections {
            target: rootLayer.content
            function onHomePlacedChanged() {
                if (rootLayer.content.homePlaced)
                    CofreloApp.rootLoaded()
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: !CofreloApp.storeAvailable && CofreloApp.storeErrorText !== ""
        sourceComponent: StoreErrorView {
            filePath: CofreloApp.storeFilePath
            errorText: CofreloApp.storeErrorText
        }
    }

    // Settings the person changed that could not be written yet, and where they wait.
    Rectangle {
        objectName: "settingsNotice"
        visible: CofreloApp.settingsNotice !== ""
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        z: 997
        height: noticeText.implicitHeight + 20
        radius: 12
        color: "#E6FF9500"
        Text {
            id: noticeText
            anchors.fill: parent
            anchors.margins: 10
            text: CofreloApp.settingsNotice
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: "white"
            wrapMode: Text.Wrap
        }
    }

    // Saves reported done that the store lost with its deleted side files: when and what, until
    // the person has read it.
    AppAlert {
        objectName: "storeLossAlert"
        messageName: "storeLossMessage"
        z: 996
        shown: CofreloApp.storeLossNotice !== ""
        closePolicy: T.Popup.CloseOnEscape
        title: LocalizationManager.loc("Se perdieron cambios guardados")
        message: CofreloApp.storeLossNotice
        onClosed: CofreloApp.dismissStoreLossNotice()
        buttons: [{ "name": "storeLossAlertButton", "text": LocalizationManager.loc("Entendido"), "action": () => CofreloApp.dismissStoreLossNotice() }]
    }

    // Beneath the launch splash before the home screen is built (see CofreloApp.warmingUp); by
    // its URL and loaded off this thread, so that neither the first frame nor a tap on the
    // splash waits for it. The store is handed over once all of it is drawn (or 0.8 s
    // after it loaded): its long first frames then come while the window's thread has nothing
    // to hand over.
    Loader {
        id: warmUp
        objectName: "launchWarmUp"
        z: 998
        active: CofreloApp.warmingUp && launchSplash.shown && launchSplash.opacity === 1
        asynchronous: true
        source: "LaunchWarmUp.qml"
        onLoaded: warmUpDrawn.start()
        // Loaded by its URL: the item is not typed as the warm-up here.
        readonly property var drawing: item
        Connections {
            target: warmUp.drawing
            ignoreUnknownSignals: true
            function onItemsShownChanged() {
                if (warmUp.drawing.itemsShown >= warmUp.drawing.itemCount)
                    CofreloApp.warmUpLoaded()
            }
        }
        // A window that draws no frames (not exposed) does not keep the store waiting long.
        Timer {
            id: warmUpDrawn
            interval: 800
            onTriggered: CofreloApp.warmUpLoaded()
        }
        // A splash tapped away first: the store is not kept waiting for it.
        onActiveChanged: {
            if (!active)
                CofreloApp.warmUpLoaded()
        }
    }

    Loader {
        id: launchSplash
        objectName: "launchSplash"
        anchors.fill: parent
        z: 999
        property bool shown: CofreloApp.isShowingSplash
        // Kept until the fade's time is up, whatever opacity the GUI thread sees meanwhile.
        active: shown || CofreloApp.launchSplashFading
        opacity: shown ? 1 : 0
        // On the render thread, where the window has one: the fade goes on whatever the GUI
        // thread is busy with.
        Behavior on opacity { OpacityAnimator { duration: 400; easing.type: Easing.InOutQuad } }
        sourceComponent: SplashScreenView {
            autoDismiss: true
            isShowing: CofreloApp.isShowingSplash
            onDismissRequested: CofreloApp.isShowingSplash = false
        }
    }

    Loader {
        id: privacyCover
        objectName: "privacyCover"
        anchors.fill: parent
        z: 999
        property bool shown: CofreloApp.privacyCoverShown
        active: shown || opacity > 0
        opacity: shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        sourceComponent: SplashScreenView {
            autoDismiss: false
            isShowing: CofreloApp.privacyCoverShown
            onDismissRequested: CofreloApp.dismissPrivacyCover()
        }
    }

    Component.onCompleted: CofreloApp.attachWindow(window)

    Connections {
        target: CofreloApp
        function onActivationRequested() {
            window.show()
            window.raise()
            window.requestActivate()
        }
    }
}
