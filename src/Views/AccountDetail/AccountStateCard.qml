pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// The account's headline figure for the month under a heading by account type, with the
// points, limit and yield rows where they apply. The figure and its badge ask for the
// discrepancy check.
Item {
    id: root
    // AccountDetailViewModel.stateCard.
    property var card: ({})
    property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    signal adjustRequested()

    implicitHeight: column.implicitHeight + 32

    GlassSurface {
        anchors.fill: parent
        shape: "rect"
        cornerRadius: 32
    }

    component Pair: RowLayout {
        id: pair
        property string leadingLabel
        property string leadingValue
        property color leadingColor: root.primary
        property string trailingLabel
        property string trailingValue
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 12
        // Two halves; a value too wide for its half shrinks to fit.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 2
            Text {
                Layout.fillWidth: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                text: pair.leadingLabel
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.secondary
            }
            Text {
                objectName: "pairLeadingValue"
                Layout.fillWidth: true
                Layout.preferredHeight: valueLine.height
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                text: pair.leadingValue
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: pair.leadingColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 2
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                text: pair.trailingLabel
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: root.secondary
            }
            Text {
                objectName: "pairTrailingValue"
                Layout.fillWidth: true
                Layout.preferredHeight: valueLine.height
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                text: pair.trailingValue
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: root.primary
            }
        }
    }

    // The line of a 17 px value, kept when a long one shrinks.
    FontMetrics {
        id: valueLine
        font.pixelSize: 17
        font.weight: Font.DemiBold
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        Text {
            objectName: "stateHeading"
            Layout.alignment: Qt.AlignHCenter
            text: root.card.heading ?? ""
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: root.secondary
        }

        // A figure wider than the card is drawn smaller to fit it.
        Item {
            id: figure
            objectName: "stateFigure"
            readonly property real fit: figureRow.implicitWidth > 0 ? Math.min(1, column.width / figureRow.implicitWidth) : 1
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: figureRow.implicitWidth * fit
            implicitHeight: figureRow.implicitHeight * fit
            RowLayout {
                id: figureRow
                scale: figure.fit
                transformOrigin: Item.TopLeft
                spacing: 8
                HeroAmountText {
                    objectName: "stateFigureText"
                    amount: root.card.figureText ?? ""
                    integerSize: 34
                    weight: Font.Bold
                    color: root.card.figureRed ? Styling.destructiveColor : root.primary
                }
                Rectangle {
                    implicitWidth: 26
                    implicitHeight: 26
                    radius: 13
                    color: Styling.colorWithOpacity(root.secondary, 0.12)
                    Image {
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        source: Styling.symbolSource("plus.forwardslash.minus", root.secondary)
                        sourceSize.width: 28
                        sourceSize.height: 28
                    }
                }
            }
            TapHandler { onTapped: root.adjustRequested() }
        }

        RowLayout {
            objectName: "pointsRow"
            visible: root.card.showsPoints === true
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Text {
                text: root.card.pointsLabel ?? ""
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: root.secondary
            }
            Text {
                objectName: "pointsText"
                text: root.card.pointsText ?? ""
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.bold: true
                color: root.primary
            }
        }

        Pair {
            objectName: "limitRow"
            visible: root.card.showsLimit === true
            leadingLabel: LocalizationManager.loc("Límite")
            leadingValue: root.card.limitText ?? ""
            trailingLabel: LocalizationManager.loc("Disponible")
            trailingValue: root.card.availableText ?? ""
        }

        Pair {
            objectName: "yieldRow"
            visible: root.card.showsYield === true
            leadingLabel: LocalizationManager.loc("Rendimiento")
            leadingValue: root.card.rateText ?? ""
            leadingColor: "#34C759"
            trailingLabel: LocalizationManager.loc("Frecuencia")
            trailingValue: root.card.frequencyText ?? ""
        }
    }
}
