pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// The first page: the app icon, the welcome label, the headline, a paragraph and four pillars,
// with "Tomar el control" and "Importar datos" fixed at the bottom over the scrolled content.
Item {
    id: root
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    signal continueTapped()
    signal importTapped()

    component PillarRow: Rectangle {
        id: pillar
        property string symbol
        property color accent
        property string title
        property string detail
        Layout.fillWidth: true
        implicitHeight: pillarRow.implicitHeight + 20
        radius: 16
        color: Styling.colorWithOpacity(root.dark ? "#2C2C2E" : "white", root.dark ? 0.6 : 0.8)
        border.width: 1
        border.color: Styling.colorWithOpacity(root.primaryColor, 0.06)
        RowLayout {
            id: pillarRow
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            spacing: 14
            Rectangle {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                implicitWidth: 38
                implicitHeight: 38
                radius: 12
                color: Styling.colorWithOpacity(pillar.accent, 0.15)
                Image {
                    anchors.centerIn: parent
                    source: Styling.symbolSource(pillar.symbol, pillar.accent)
                    sourceSize.width: 17
                    sourceSize.height: 17
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: pillar.title
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 14
                    font.bold: true
                    color: root.primaryColor
                }
                Text {
                    Layout.fillWidth: true
                    text: pillar.detail
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    lineHeight: 1.2
                    font.pixelSize: 12
                    color: root.secondaryColor
                }
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "welcomeScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 64 + 130
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: content
            x: 20
            y: 64
            width: scroller.width - 40
            spacing: 20

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                spacing: 12

                Rectangle {
                    objectName: "welcomeIcon"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 2
                    implicitWidth: 72
                    implicitHeight: 72
                    radius: 18
                    gradient: Gradient {
                        GradientStop { position: 0; color: Styling.lighter(root.themeColor, 0.15) }
                        GradientStop { position: 1; color: Styling.darker(root.themeColor, 0.2) }
                    }
                    Image {
                        anchors.centerIn: parent
                        source: Styling.symbolSource("creditcard.fill", "white")
                        sourceSize.width: 34
                        sourceSize.height: 34
                    }
                }
                Text {
                    objectName: "welcomeLabel"
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc("Bienvenido a ${applicationName}").toUpperCase()
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1
                    color: root.themeColor
                }
                Text {
                    objectName: "welcomeHeadline"
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    text: LocalizationManager.loc("Toma el control real de tu dinero, sin sorpresas a fin de mes.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 24
                    font.bold: true
                    color: root.primaryColor
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    text: LocalizationManager.loc("Deja de adivinar cuánto puedes gastar. ${applicationName} separa tu dinero disponible de tus deudas para darte claridad absoluta todos los días.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.25
                    font.pixelSize: 14
                    color: root.secondaryColor
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                PillarRow {
                    symbol: "creditcard.fill"
                    accent: root.dark ? "#0A84FF" : "#007AFF"
                    title: LocalizationManager.loc("Tu liquidez sin engaños")
                    detail: LocalizationManager.loc("Conoce cuánto dinero tienes libre hoy mismo en débito y efectivo, sin revolverlo con lo que le debas al banco.")
                }
                PillarRow {
                    symbol: "arrow.2.squarepath"
                    accent: root.dark ? "#30D158" : "#34C759"
                    title: LocalizationManager.loc("Adelántate al futuro")
                    detail: LocalizationManager.loc("Automatiza tu sueldo, renta y suscripciones para saber exactamente con cuánto dinero vas a cerrar el mes antes de gastarlo.")
                }
                PillarRow {
                    symbol: "target"
                    accent: root.dark ? "#FF9F0A" : "#FF9500"
                    title: LocalizationManager.loc("Presupuestos y Metas claras")
                    detail: LocalizationManager.loc("Ponle límites inteligentes a tus gastos diarios y construye tus ahorros paso a paso sin sacrificar tu paz mental.")
                }
                PillarRow {
                    objectName: "lastPillar"
                    symbol: "sparkles"
                    accent: root.dark ? "#BF5AF2" : "#AF52DE"
                    title: LocalizationManager.loc("Inteligencia Financiera 100% Privada")
                    detail: LocalizationManager.loc("Analiza tus hábitos, recibe alertas antes de sobregirarte y hazle preguntas a tu asistente sin que tus datos salgan de tu dispositivo.")
                }
            }
        }
    }

    // The content fades out under the buttons.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: buttons.height + 16 + 36
        gradient: Gradient {
            GradientStop { position: 0; color: Styling.colorWithOpacity(root.dark ? "black" : "white", 0) }
            GradientStop { position: 0.35; color: Styling.colorWithOpacity(root.dark ? "black" : "white", 0.92) }
            GradientStop { position: 1; color: root.dark ? "black" : "white" }
        }
    }

    ColumnLayout {
        id: buttons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 16
        spacing: 12

        AbstractButton {
            objectName: "takeControlButton"
            Layout.fillWidth: true
            topPadding: 16
            bottomPadding: 16
            onClicked: root.continueTapped()
            background: Item {
                GlassSurface {
                    anchors.fill: parent
                    glassType: "regular"
                    tinted: true
                    tint: root.themeColor
                    interactive: true
                    shape: "rect"
                    cornerRadius: 18
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 18
                    color: Styling.colorWithOpacity(root.themeColor, 0.85)
                }
            }
            contentItem: Item {
                implicitHeight: 22
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: LocalizationManager.loc("Tomar el control")
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.bold: true
                        color: "white"
                    }
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        source: Styling.symbolSource("chevron.right", "white")
                        sourceSize.width: 13
                        sourceSize.height: 13
                    }
                }
            }
        }

        AbstractButton {
            objectName: "importDataButton"
            Layout.alignment: Qt.AlignHCenter
            topPadding: 4
            bottomPadding: 4
            onClicked: root.importTapped()
            contentItem: Text {
                text: LocalizationManager.loc("Importar datos")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: root.secondaryColor
            }
        }
    }
}
