pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.WalletCards

// The face of one account card: the header (name, currency chip, simulation badge, account
// type, statement days, icon) and the figures, compact or full. Every text comes ready from
// the view-model; this file only lays them out.
Item {
    id: root
    property var face: ({})
    property bool compressed: false
    property real dx: 0
    property real dy: 0

    readonly property color ink: Qt.rgba(0.88, 0.88, 0.88, 1)
    readonly property color inkDim: Qt.rgba(0.88, 0.88, 0.88, 0.8)
    readonly property color yellow: "#FFCC00"
    readonly property bool simulated: face.isSimulated === true

    // Header.
    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: titleColumn.implicitHeight

        ColumnLayout {
            id: titleColumn
            anchors.left: parent.left
            anchors.right: accountIcon.left
            anchors.rightMargin: 8
            spacing: 2

            RowLayout {
                spacing: 6
                EmbossedText {
                    objectName: "cardName"
                    Layout.maximumWidth: titleColumn.width - 60
                    text: root.face.name ?? ""
                    elide: Text.ElideRight
                    color: root.ink
                    pixelSize: root.compressed ? 15 : 17
                    weight: Font.Bold
                    dx: root.dx
                    dy: root.dy
                }
                Rectangle {
                    implicitWidth: chip.implicitWidth + (root.compressed ? 8 : 10)
                    implicitHeight: chip.implicitHeight + (root.compressed ? 3 : 4)
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.18)
                    Text {
                        id: chip
                        anchors.centerIn: parent
                        text: root.face.currencyCode ?? ""
                        textFormat: Text.PlainText
                        color: root.ink
                        font.pixelSize: root.compressed ? 8 : 9
                        font.bold: true
                    }
                }
                Rectangle {
                    objectName: "simulatedBadge"
                    visible: root.simulated
                    implicitWidth: badge.implicitWidth + 8
                    implicitHeight: badge.implicitHeight + 4
                    radius: height / 2
                    color: Qt.rgba(1, 0.8, 0, 0.8)
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: LocalizationManager.loc("SIMULADO")
                        textFormat: Text.PlainText
                        color: "black"
                        font.pixelSize: 8
                        font.bold: true
                    }
                }
            }
            EmbossedText {
                visible: !root.compressed
                text: root.face.typeName ?? ""
                color: root.inkDim
                pixelSize: 11
                depthScale: 0.15
                dx: root.dx
                dy: root.dy
            }
            EmbossedText {
                objectName: "cutoffLine"
                // A compressed card has no room for it above its figures: its full face has it.
                visible: !root.compressed && (root.face.cutoffLine ?? "").length > 0
                Layout.topMargin: 2
                text: root.face.cutoffLine ?? ""
                color: root.inkDim
                pixelSize: 10
                weight: Font.Medium
                depthScale: 0.1
                dx: root.dx
                dy: root.dy
            }
        }
        AppIconView {
            id: accountIcon
            anchors.right: parent.right
            anchors.top: parent.top
            icon: root.face.icon ?? ""
            defaultIcon: "creditcard.fill"
            symbolSize: root.compressed ? 24 : 28
            color: Qt.rgba(0.88, 0.88, 0.88, 0.9)
        }
    }

    // Compact figures.
    RowLayout {
        objectName: "compactFigures"
        visible: root.compressed
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        AppIconView {
            visible: root.face.isSettled === true
            icon: "checkmark.circle.fill"
            symbolSize: 20
            color: root.simulated ? root.yellow : root.ink
        }
        HeroAmountText {
            objectName: "compactFigure"
            visible: root.face.isSettled !== true
            amount: root.face.compactFigureText ?? ""
            integerSize: 22
            color: root.simulated ? root.yellow : root.ink
        }
        // What a card's figure is: the figure alone would pass for its debt.
        EmbossedText {
            objectName: "compactFigureLabel"
            Layout.alignment: Qt.AlignBottom
            Layout.bottomMargin: 3
            visible: text.length > 0
            text: root.face.compactFigureLabel ?? ""
            color: root.inkDim
            pixelSize: 10
            weight: Font.Bold
            xPos: 1
            yPos: 1
            depthScale: 0.15
            dx: root.dx
            dy: root.dy
        }
        Item { Layout.fillWidth: true }
        EmbossedText {
            objectName: "compactDetail"
            Layout.alignment: Qt.AlignBottom
            visible: text.length > 0
            text: root.face.compactDetailText ?? ""
            color: root.inkDim
            pixelSize: 10
            weight: Font.Bold
            xPos: 1
            yPos: 1
            depthScale: 0.15
            dx: root.dx
            dy: root.dy
        }
    }

    // Full figures.
    RowLayout {
        objectName: "fullFigures"
        visible: !root.compressed
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ColumnLayout {
            Layout.alignment: Qt.AlignBottom
            spacing: root.face.isCredit === true ? 4 : 2
            EmbossedText {
                objectName: "heroLabel"
                text: root.face.isCredit === true ? (root.face.dueLabel ?? "") : (root.face.heroLabel ?? "")
                color: root.simulated ? Qt.rgba(1, 0.8, 0, 0.9) : root.inkDim
                pixelSize: 12
                weight: Font.DemiBold
                yPos: 1
                depthScale: 0.15
                dx: root.dx
                dy: root.dy
            }
            AppIconView {
                objectName: "settledMark"
                visible: root.face.isSettled === true
                icon: "checkmark.circle.fill"
                symbolSize: 32
                color: root.simulated ? root.yellow : root.ink
            }
            HeroAmountText {
                objectName: "heroAmount"
                visible: root.face.isSettled !== true
                amount: root.face.isCredit === true ? (root.face.dueAmountText ?? "") : (root.face.heroAmountText ?? "")
                integerSize: 34
                color: root.simulated ? root.yellow : root.ink
            }
        }
        Item { Layout.fillWidth: true }
        ColumnLayout {
            objectName: "metricRows"
            visible: root.face.isCredit === true || (root.face.rightColumn ?? "").length > 0
            Layout.alignment: Qt.AlignBottom
            spacing: 5
            Repeater {
                model: root.face.isCredit === true
                    ? [[root.face.debtLabel, root.face.debtText], [LocalizationManager.loc("Disponible"), root.face.availableText],
                        [LocalizationManager.loc("Límite de crédito"), root.face.limitText]]
                    : root.face.rightColumn === "points" ? [[root.face.pointsLabel, root.face.pointsValue]]
                    : root.face.rightColumn === "yield" ? [[LocalizationManager.loc("Saldo fin de mes"), root.face.endOfMonthText],
                        [LocalizationManager.loc("Tasa Anual"), root.face.rateText]]
                    : []
                delegate: ColumnLayout {
                    id: row
                    required property var modelData
                    Layout.alignment: Qt.AlignRight
                    spacing: 1
                    EmbossedText {
                        Layout.alignment: Qt.AlignRight
                        text: row.modelData[0] ?? ""
                        color: root.inkDim
                        pixelSize: 10.5
                        weight: Font.Medium
                        xPos: 1
                        yPos: 1
                        depthScale: 0.15
                        dx: root.dx
                        dy: root.dy
                    }
                    EmbossedText {
                        Layout.alignment: Qt.AlignRight
                        text: row.modelData[1] ?? ""
                        color: root.ink
                        pixelSize: root.face.rightColumn === "points" ? 14 : 13
                        weight: Font.Bold
                        xPos: 1
                        yPos: 1
                        dx: root.dx
                        dy: root.dy
                    }
                }
            }
        }
    }
}
