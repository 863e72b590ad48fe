import QtQuick
import Cofrelo.Widget

// The balance-and-cards widget: headline above a wallet-style stack of three cards.
Item {
    id: root
    required property FinanceCardWidgetViewModel model

    readonly property bool dark: root.model.dark
    readonly property bool glass: root.model.isAccentedOrLiquidGlass
    readonly property color headerTitleColor: root.dark ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(0, 0, 0, 0.6)
    readonly property color headerAmountColor: root.dark ? "white" : "black"
    readonly property color headerDecimalColor: root.dark ? Qt.rgba(1, 1, 1, 0.5) : Qt.rgba(0, 0, 0, 0.45)
    readonly property real cardPeek: 30
    readonly property real card3Height: 34
    readonly property real card2Height: root.card3Height + root.cardPeek
    readonly property real card1Height: root.card2Height + root.cardPeek

    implicitWidth: 170
    implicitHeight: 170

    WidgetBackgroundView {
        anchors.fill: parent
        dark: root.dark
        accentedOrLiquidGlass: root.glass
    }

    // Anywhere else: the overview on the entry's basis; a long press or secondary click
    // edits the widget.
    MouseArea {
        anchors.fill: parent
        onClicked: root.model.openOverview()
        onPressAndHold: root.model.requestConfiguration()
    }
    // One button each: an expression of two buttons would run in the interpreter, whose first
    // look-up of a button reads every name of Qt's namespace.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: root.model.requestConfiguration()
        onPressAndHold: root.model.requestConfiguration()
    }

    // The headline above the cards: of the room the two leave, a fifth above the headline and
    // the rest, at least 4, below it, on whole pixels.
    Item {
        anchors.fill: parent

        Item {
            id: headline
            x: 14
            y: Math.round(Math.max(0, parent.height - stack.height - headlineColumn.implicitHeight - 4) / 5)
            width: parent.width - 28
            height: headlineColumn.implicitHeight

            Column {
                id: headlineColumn
                width: parent.width
                spacing: 3

                // The title's width at its full size, unconstrained.
                Text {
                    id: fullTitle
                    visible: false
                    text: root.model.mainTitle
                    font.pixelSize: 13
                    font.weight: WidgetFontWeights.drawn(Font.DemiBold)
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.model.mainTitle
                    // A long title shrinks to fit before it is cut. One too wide at its full size
                    // is fitted from a pixel below it: a search from the full size would try a
                    // size no other text draws, and load a font of its own for it.
                    font.pixelSize: fullTitle.implicitWidth > width ? 12 : 13
                    // The full size's line, as a fitted text takes; an empty title takes none.
                    height: text.length > 0 ? fullTitle.implicitHeight : 0
                    font.weight: WidgetFontWeights.drawn(Font.DemiBold)
                    color: root.headerTitleColor
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Item {
                    width: parent.width
                    height: amountRow.implicitHeight * amountRow.scale

                    Row {
                        id: amountRow
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.top
                        transformOrigin: Item.Top
                        spacing: 0.5
                        scale: Math.max(0.65, Math.min(1, parent.width / Math.max(1, amountRow.implicitWidth)))

                        Text {
                            id: integerText
                            text: root.model.integerPart
                            font.pixelSize: 25
                            font.bold: true
                            color: root.headerAmountColor
                        }
                        Text {
                            anchors.baseline: integerText.baseline
                            text: root.model.decimalPart
                            font.pixelSize: 17
                            font.weight: WidgetFontWeights.drawn(Font.Medium)
                            color: root.headerDecimalColor
                        }
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.model.openOverview()
            }
        }

        Item {
            id: stack
            y: parent.height - height
            width: parent.width
            height: root.card1Height

            // Shown at the back when the entry has no first account.
            Item {
                visible: !root.model.hasCard1
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 96
                z: 1

                Rectangle {
                    anchors.fill: parent
                    anchors.bottomMargin: -14
                    radius: 14
                    color: Qt.rgba(1, 1, 1, 0.08)
                }
                Text {
                    x: 14
                    y: 6
                    // Laid out only when shown.
                    text: root.model.hasCard1 ? "" : root.model.noAccountsText
                    font.pixelSize: 11
                    font.weight: WidgetFontWeights.drawn(Font.Medium)
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
            }

            WidgetCardRow {
                visible: root.model.hasCard1
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                z: 1
                card: root.model.card1
                cardHeight: root.card1Height
                peekHeight: root.cardPeek
                glassOpacity: 0.12
                fullColorOpacity: 0.6
                dark: root.dark
                glass: root.glass
                dueText: root.model.dueText
                onTapped: (accountId) => root.model.openAccount(accountId)
            }
            WidgetCardRow {
                visible: root.model.hasCard2
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                z: 2
                card: root.model.card2
                cardHeight: root.card2Height
                peekHeight: root.cardPeek
                glassOpacity: 0.11
                fullColorOpacity: 0.66
                dark: root.dark
                glass: root.glass
                dueText: root.model.dueText
                onTapped: (accountId) => root.model.openAccount(accountId)
            }
            WidgetCardRow {
                visible: root.model.hasCard3
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                z: 3
                card: root.model.card3
                cardHeight: root.card3Height
                peekHeight: root.card3Height
                glassOpacity: 0.14
                fullColorOpacity: 0.72
                dark: root.dark
                glass: root.glass
                dueText: root.model.dueText
                onTapped: (accountId) => root.model.openAccount(accountId)
            }
        }
    }
}
