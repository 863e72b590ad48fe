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

    // Where the cards (the add-account card too) are drawn, in the window's coordinates and
    // within it; an empty rectangle while none shows.
    function drawnCardsRect(): rect {
        const window = root.Window.window
        let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity
        for (let i = 0; i < tracker.children.length; ++i) {
            const card = tracker.children[i]
            if (!card.visible || card.width <= 0 || card.height <= 0
                    || !(card.objectName.startsWith("accountCard") || card.objectName === "addAccountCard"))
                continue
            const at = card.mapToItem(null, 0, 0, card.width, card.height)
            left = Math.min(left, Math.max(at.x, 0))
            top = Math.min(top, Math.max(at.y, 0))
            right = Math.max(right, window ? Math.min(at.x + at.width, window.width) : at.x + at.width)
            bottom = Math.max(bottom, window ? Math.min(at.y + at.height, window.height) : at.y + at.height)
        }
        return right > left && bottom > top ? Qt.rect(left, top, right - left, bottom - top) : Qt.rect(0, 0, 0, 0)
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
