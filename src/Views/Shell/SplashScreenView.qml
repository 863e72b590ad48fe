import QtQuick
import Cofrelo.Shell

// The brand screen: dark green to black, the logo in the middle, the maker's mark near the
// bottom. The launch splash fades in and hides itself; the privacy cover stays until tapped
// or cleared by its owner. `dismissRequested` asks the owner to clear its flag.
Item {
    id: root
    property alias autoDismiss: model.autoDismiss
    property alias isShowing: model.isShowing
    property real bottomInset: 0
    signal dismissRequested()

    SplashScreenViewModel {
        id: model
        viewWidth: root.width
        viewHeight: root.height
        bottomInset: root.bottomInset
        onDismissRequested: root.dismissRequested()
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#0B2912" }
            GradientStop { position: 1; color: "#000000" }
        }
    }

    Column {
        anchors.fill: parent

        Item {
            width: parent.width
            height: (root.height - logo.height - mark.height - model.markBottomSpace) / 2
        }
        Image {
            id: logo
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            source: "Images/logo.svg"
            width: model.logoMaxWidth
            height: model.logoMaxHeight
            sourceSize.width: 690
            sourceSize.height: 360
            fillMode: Image.PreserveAspectFit
            smooth: true
            // Drawn off the GUI thread: the logo fades in from nothing anyway.
            asynchronous: true
            opacity: model.contentOpacity
            scale: model.contentScale
            // Animators run on the render thread: the entrance goes on while the store loads.
            Behavior on opacity { OpacityAnimator { duration: 450; easing.type: Easing.OutQuad } }
            Behavior on scale { ScaleAnimator { duration: 450; easing.type: Easing.OutQuad } }
        }
        Item {
            width: parent.width
            height: (root.height - logo.height - mark.height - model.markBottomSpace) / 2
        }
        Image {
            id: mark
            objectName: "splashMark"
            anchors.horizontalCenter: parent.horizontalCenter
            source: "Images/brisota.svg"
            width: model.markMaxWidth
            height: model.markMaxHeight
            sourceSize.width: 400
            sourceSize.height: 88
            fillMode: Image.PreserveAspectFit
            smooth: true
            asynchronous: true
            opacity: model.contentOpacity * 0.95
            Behavior on opacity { OpacityAnimator { duration: 450; easing.type: Easing.OutQuad } }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: model.dismiss()
    }

    // Its time counts from the first frame the window draws, however long the window took to load.
    Connections {
        id: firstFrame
        target: root.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            model.appeared()
        }
    }
}
