pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// The receipt's name and four figures (the purchase, the points paid, the card's charge and
// the points earned) on a dark card, with the sentence that explains them when points are involved.
Item {
    id: root
    // The view-model's summary map.
    property var summary: ({})
    property color themeColor: Styling.surfaceThemeColor
    readonly property color blue: Styling.linkColor
    readonly property color green: Styling.positiveColor

    implicitHeight: column.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: 24
        color: Qt.rgba(0, 0, 0, 0.35)
        opacity: 0.5
    }
    Rectangle {
        anchors.fill: parent
        radius: 24
        color: "#101012"
        border.width: 1
        border.color: Styling.colorWithOpacity(root.themeColor, 0.25)
        Rectangle {
            anchors.fill: parent
            radius: 24
            color: Styling.colorWithOpacity(root.themeColor, 0.06)
        }
    }

    component Pill: Rectangle {
        id: pill
        property string title
        property string amount
        property string icon
        property color tint: "white"
        property bool highlighted: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: pillColumn.implicitHeight + 20
        radius: 12
        color: Qt.colorEqual(tint, "white") ? Qt.rgba(1, 1, 1, 0.08) : Styling.colorWithOpacity(tint, 0.15)
        ColumnLayout {
            id: pillColumn
            x: 10
            y: 10
            width: pill.width - 20
            spacing: 4
            RowLayout {
                spacing: 4
                AppIconView {
                    icon: pill.icon
                    symbolSize: 11
                    color: pill.tint
                }
                Text {
                    Layout.fillWidth: true
                    text: pill.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 11
                }
            }
            Text {
                Layout.fillWidth: true
                text: pill.amount
                textFormat: Text.PlainText
                color: pill.tint
                font.pixelSize: 16
                font.weight: pill.highlighted ? Font.Bold : Font.DemiBold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 13
                elide: Text.ElideRight
            }
        }
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: LocalizationManager.loc("Resumen del Ticket").toUpperCase()
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 12
                    font.bold: true
                }
                Text {
                    objectName: "summaryTitle"
                    Layout.fillWidth: true
                    text: root.summary.title ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 20
                    font.bold: true
                }
            }
            Rectangle {
                width: 42
                height: 42
                radius: 21
                color: Styling.colorWithOpacity(root.themeColor, 0.2)
                AppIconView {
                    anchors.centerIn: parent
                    icon: "receipt.fill"
                    symbolSize: 18
                    color: root.themeColor
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: Qt.rgba(1, 1, 1, 0.12)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Pill {
                objectName: "totalPill"
                title: LocalizationManager.loc("Total Artículos")
                amount: root.summary.totalExpenses ?? ""
                icon: "cart.fill"
            }
            Pill {
                objectName: "pointsPaidPill"
                title: LocalizationManager.loc("Pago con Puntos")
                amount: root.summary.pointsPaid ?? ""
                icon: "sparkles"
                tint: root.summary.pointsPaidShown ? root.blue : Qt.rgba(1, 1, 1, 0.6)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Pill {
                objectName: "cardChargePill"
                title: root.summary.chargeTitle ?? ""
                amount: root.summary.cardCharge ?? ""
                icon: "creditcard.fill"
                tint: root.themeColor
                highlighted: true
            }
            Pill {
                objectName: "pointsEarnedPill"
                title: LocalizationManager.loc("Puntos Ganados")
                amount: root.summary.pointsEarned ?? ""
                icon: "gift.fill"
                tint: root.summary.pointsEarnedShown ? root.green : Qt.rgba(1, 1, 1, 0.6)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 2
            visible: (root.summary.sentence ?? "") !== ""
            spacing: 6
            AppIconView {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                icon: "info.circle.fill"
                symbolSize: 12
                color: root.blue
            }
            Text {
                objectName: "summarySentence"
                Layout.fillWidth: true
                text: root.summary.sentence ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.75)
                font.pixelSize: 11
            }
        }
    }
}
