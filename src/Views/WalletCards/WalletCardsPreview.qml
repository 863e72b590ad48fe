pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.WalletCards

// The accounts stack: the pan tracker behind everything, the account-type headers of the
// compressed list, one card per account and the add-account card, each placed by the
// view-model for the current frame.
Item {
    id: root
    objectName: "walletCardsPreview"
    property WalletCardsPreviewModel stack: null
    // Controls of the screen behind that a press on the stack's empty band reaches.
    property var openings: []

    implicitHeight: stack ? stack.stackHeight : 0
    onWidthChanged: if (stack && width > 0) stack.containerWidth = width
    Component.onCompleted: {
        if (!stack)
            return
        if (width > 0)
            stack.containerWidth = width
        stack.appeared()
    }
    Component.onDestruction: if (stack) stack.disappeared()
    // A first long list of cards is built over the frames after the first.
    Connections {
        target: root.Window.window
        enabled: root.stack !== null && root.stack.builtCards.count < root.stack.cardCount
        function onFrameSwapped() { root.stack.frameShown() }
    }

    WalletCardPanTracker {
        id: tracker
        objectName: "cardsPanTracker"
        anchors.fill: parent
        carouselProgress: root.stack ? root.stack.carouselProgress : -1
        showExpandedCards: root.stack ? root.stack.showExpandedCards : false
        accountsCount: root.stack ? root.stack.cardCount : 0
        openings: root.openings
        onPanBegan: (translation, velocity) => root.stack.panBegan(translation, velocity)
        onPanChanged: (translation, velocity) => root.stack.panChanged(translation, velocity)
        onPanEnded: (translation, velocity) => root.stack.panEnded(translation, velocity)
        onPanCancelled: root.stack.panCancelled()

        Repeater {
            model: root.stack && root.stack.isCompressedMode ? root.stack.headers : []
            delegate: Text {
                required property var modelData
                objectName: "typeHeader"
                x: root.stack.centerOffset
                y: modelData.y
                z: 200
                text: modelData.title
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 12
                font.bold: true
            }
        }

        Repeater {
            model: root.stack ? root.stack.builtCards : null
            delegate: WalletAccountCard {
                required property int index
                objectName: "accountCard" + index
                cardIndex: index
                face: root.stack.faceAt(index, root.stack.facesRevision)
                placement: root.stack.placementAt(index, root.stack.frameRevision)
                compressed: root.stack.isCompressedMode
                listed: root.stack.showExpandedCards
                darkMode: root.stack.isSystemDarkMode
                stops: root.stack.shineStops
                pressPanned: tracker.pressWasPanned
                onTapped: if (!tracker.pressWasPanned) root.stack.cardTapped(index)
                onDiscrepancyRequested: root.stack.detectDiscrepancy(index)
                onEditRequested: root.stack.editAccount(index)
            }
        }

        WalletAddAccountCard {
            visible: root.stack !== null
            placement: root.stack ? root.stack.addCard : ({})
            compressed: root.stack ? root.stack.isCompressedMode : false
            listed: root.stack ? root.stack.showExpandedCards : false
            onTapped: if (!tracker.pressWasPanned) root.stack.addCardTapped()
        }
    }
}
