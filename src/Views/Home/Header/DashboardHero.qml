pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The hero: the headline title and amount of the period and basis, the secondary figures and
// the income and expense buttons, fading as the account cards move onto a card; the cards'
// carousel draws above it.
Item {
    id: root
    objectName: "dashboardHero"
    property FinanceDashboardViewModel viewModel: null
    property real containerWidth: width
    // The account cards (another section of the screen); it receives `hero` and `viewModel`.
    readonly property alias controller: hero
    readonly property color simulatedYellow: "#FFD60A"
    // A short page: the title and the amount take less height (the amount at most 0.62 of its
    // size), closer to the top.
    property bool compact: false
    // Where the title and the amount end below this item's top.
    readonly property real headlineBottom: heroColumn.y + titleAndAmount.y + titleAndAmount.height
    implicitHeight: Math.max(heroColumn.y + heroColumn.height, carouselSlot.height)

    DashboardHeroController {
        id: hero
        screen: root.viewModel
        containerWidth: root.containerWidth
    }

    Column {
        id: heroColumn
        objectName: "heroColumn"
        z: 1
        x: 24
        y: root.compact ? 4 : 14
        width: Math.max(0, Math.min(hero.columnWidth, root.containerWidth - 24 - 86))
        spacing: 14
        opacity: hero.heroOpacity

        onWidthChanged: root.reportHeroFrame()
        onHeightChanged: root.reportHeroFrame()

        // Title and amount; a tap anywhere on them brings back all accounts.
        Column {
            id: titleAndAmount
            width: parent.width
            spacing: root.compact ? 2 : 4

            Row {
                id: titleRow
                spacing: 8
                width: parent.width
                Text {
                    id: heroTitle
                    objectName: "heroTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, titleRow.width - pillSlot.width - badge.width - 16)
                    // Beside the pill naming its state, the title shrinks and takes two short
                    // lines in its one line's height before it is cut.
                    height: titleMetrics.height
                    text: hero.title
                    textFormat: Text.PlainText
                    color: hero.isSimulated ? Styling.colorWithOpacity(root.simulatedYellow, 0.9) : Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: root.compact ? 13 : 17
                    font.weight: Font.DemiBold
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 9
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    lineHeight: 0.8
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    FontMetrics {
                        id: titleMetrics
                        font.pixelSize: heroTitle.font.pixelSize
                        font.weight: Font.DemiBold
                    }
                }
                // Placeholder of the variable-income pill (accrual only).
                Item {
                    id: pillSlot
                    objectName: "variableIncomePillSlot"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: hero.showsVariableIncomePill
                    width: visible ? pill.width : 0
                    height: pill.height
                    VariableIncomePill {
                        id: pill
                        viewModel: root.viewModel
                    }
                }
                Rectangle {
                    id: badge
                    objectName: "simulatedBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: hero.isSimulated
                    width: visible ? badgeText.implicitWidth + 12 : 0
                    height: badgeText.implicitHeight + 6
                    radius: height / 2
                    color: Styling.colorWithOpacity(root.simulatedYellow, 0.8)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: qsTr("Simulado")
                        textFormat: Text.PlainText
                        color: "black"
                        font.pixelSize: 10
                        font.bold: true
                    }
                }
            }

            Item {
                id: amountBox
                width: parent.width
                height: amount.implicitHeight * amount.scale
                HeroAmountText {
                    id: amount
                    objectName: "heroAmount"
                    amount: hero.amountText
                    integerSize: 38
                    color: hero.isSimulated ? root.simulatedYellow : "white"
                    transformOrigin: Item.TopLeft
                    // One line: shrinks to fit, down to 0.35 of its size.
                    scale: implicitWidth > 0 ? Math.max(0.35, Math.min(root.compact ? 0.62 : 1, amountBox.width / implicitWidth))
                                             : (root.compact ? 0.62 : 1)
                }
            }

            TapHandler {
                objectName: "heroTap"
                onTapped: hero.tapHero()
            }
        }

        // The secondary figures, by basis.
        Flickable {
            objectName: "heroFigureRow"
            visible: hero.showsFigureRow
            opacity: hero.figureRowOpacity
            width: parent.width
            height: figureRow.height
            contentWidth: figureRow.width + 8
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // The figures share the column's width: a long title or amount shrinks (to 0.75 of
            // its size, less in a narrow window) before it would be cut at the column's edge.
            Row {
                id: figureRow
                spacing: 16
                readonly property real share: figureRepeater.count > 0
                    ? Math.max(0, (heroColumn.width - spacing * (figureRepeater.count - 1)) / figureRepeater.count) : 0
                Repeater {
                    id: figureRepeater
                    model: hero.figures
                    delegate: Column {
                        id: figure
                        required property var modelData
                        spacing: 4
                        width: Math.min(figureRow.share, Math.max(figureTitle.implicitWidth, figureAmount.implicitWidth))
                        Text {
                            id: figureTitle
                            objectName: "heroFigureTitle"
                            width: parent.width
                            text: figure.modelData.title
                            textFormat: Text.PlainText
                            color: Qt.rgba(1, 1, 1, 0.7)
                            font.pixelSize: 15
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 9
                            elide: Text.ElideRight
                        }
                        Text {
                            id: figureAmount
                            objectName: "heroFigureAmount"
                            width: parent.width
                            text: figure.modelData.text
                            textFormat: Text.PlainText
                            color: figure.modelData.color
                            font.pixelSize: 20
                            font.bold: true
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 11
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }

        // The income and expense buttons.
        Column {
            id: heroButtons
            spacing: 12
            width: parent.width
            Repeater {
                model: hero.buttons
                delegate: Column {
                    id: button
                    required property var modelData
                    required property int index
                    objectName: index === 0 ? "incomeButton" : "expenseButton"
                    width: parent.width
                    spacing: 4
                    Row {
                        spacing: 6
                        AppIconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: button.modelData.icon
                            defaultIcon: button.modelData.icon
                            symbolSize: 15
                            color: button.modelData.color
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: button.modelData.caption
                            textFormat: Text.PlainText
                            color: Qt.rgba(1, 1, 1, 0.85)
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                        AppIconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "chevron.right"
                            defaultIcon: "chevron.right"
                            symbolSize: 11
                            color: Qt.rgba(1, 1, 1, 0.55)
                        }
                    }
                    Text {
                        objectName: "buttonAmount"
                        width: parent.width
                        text: button.modelData.text
                        textFormat: Text.PlainText
                        color: button.modelData.color
                        font.pixelSize: 22
                        font.bold: true
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.round(22 * 0.55)
                        elide: Text.ElideRight
                    }
                    TapHandler {
                        onTapped: button.index === 0 ? hero.openIncomeBreakdown() : hero.openExpenseBreakdown()
                    }
                }
            }
        }
    }

    // The account cards; above the hero.
    DashboardCardsCarousel {
        id: carouselSlot
        objectName: "cardsCarouselSlot"
        z: 10
        width: root.containerWidth
        height: implicitHeight
        viewModel: root.viewModel
        // The hero's own controls beside the cards take their clicks.
        openings: [pill, heroButtons]
        onHeightChanged: root.reportCarouselFrame()
    }

    Connections {
        target: root.viewModel
        function onTutorialFramesWanted() {
            root.reportHeroFrame()
            root.reportCarouselFrame()
        }
    }

    function reportHeroFrame() {
        if (root.viewModel && heroColumn.width > 0)
            root.viewModel.reportTutorialFrame(hero.tutorialStep, heroColumn.mapToItem(null, 0, 0, heroColumn.width, heroColumn.height))
    }
    // The tour's account-cards step frames the cards drawn, not the carousel's whole band.
    function reportCarouselFrame() {
        if (!root.viewModel || carouselSlot.height <= 0)
            return
        const cards = carouselSlot.drawnCardsRect()
        if (cards.width > 0 && cards.height > 0)
            root.viewModel.reportTutorialFrame(2, cards)
    }
}
