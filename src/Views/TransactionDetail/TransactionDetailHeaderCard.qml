import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// The dark card at the top of the movement detail: the type pill, at most one status badge,
// the title and the amount in the movement's currency with its badge.
Item {
    id: root
    property var viewModel: null
    readonly property color themeColor: Styling.color(viewModel ? viewModel.appThemeColor : "#34C759")
    readonly property color typeColor: {
        switch (viewModel ? viewModel.header.typeColorName : "") {
        case "green":
            return "#34C759"
        case "blue":
            return "#007AFF"
        }
        return "#FF3B30"
    }
    readonly property string badge: viewModel ? viewModel.header.statusBadge : ""
    readonly property color badgeColor: {
        switch (badge) {
        case "recurring":
            return themeColor
        case "automatic":
            return "#AF52DE"
        case "installments":
            return "#007AFF"
        }
        return "#FF9500"
    }
    readonly property string badgeIcon: {
        switch (badge) {
        case "forecast":
            return "chart.line.uptrend.xyaxis.circle.fill"
        case "pending":
            return "clock.fill"
        case "recurring":
            return "repeat"
        case "automatic":
            return "sparkles"
        case "installments":
            return "creditcard"
        }
        return ""
    }

    implicitHeight: card.implicitHeight

    // The card's background: near-black with a trace of the theme, a thin theme rim, a shadow.
    Rectangle {
        anchors.fill: card
        anchors.topMargin: 4
        radius: 24
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Rectangle {
        id: cardBackground
        anchors.fill: card
        radius: 24
        color: "#101012"
        border.width: 1
        border.color: Styling.colorWithOpacity(root.themeColor, 0.18)
        Rectangle {
            anchors.fill: parent
            radius: 24
            color: Styling.colorWithOpacity(root.themeColor, 0.06)
        }
    }

    ColumnLayout {
        id: card
        objectName: "detailHeaderCard"
        width: root.width
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Rectangle {
                objectName: "typePill"
                implicitWidth: pillRow.implicitWidth + 24
                implicitHeight: pillRow.implicitHeight + 12
                radius: height / 2
                color: Styling.colorWithOpacity(root.typeColor, 0.2)
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 4
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: root.viewModel ? root.viewModel.header.typeIconName : ""
                        symbolSize: 12
                        color: root.typeColor
                    }
                    Text {
                        text: root.viewModel ? root.viewModel.header.typePillText : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.bold: true
                        color: root.typeColor
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "statusBadge"
                visible: root.badge.length > 0
                implicitWidth: badgeRow.implicitWidth + 20
                implicitHeight: badgeRow.implicitHeight + 10
                radius: height / 2
                color: Styling.colorWithOpacity(root.badgeColor, root.badge === "recurring" ? 0.12 : 0.15)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 4
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: root.badgeIcon
                        symbolSize: 12
                        color: root.badgeColor
                    }
                    Text {
                        objectName: "statusBadgeText"
                        text: root.viewModel ? root.viewModel.header.statusBadgeText : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.bold: true
                        color: root.badgeColor
                    }
                }
            }
        }

        Text {
            objectName: "detailTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 2
            text: root.viewModel ? root.viewModel.header.displayTitle : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 22
            font.bold: true
            color: "white"
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 24
            spacing: 6
            Text {
                id: amount
                objectName: "detailAmount"
                text: root.viewModel ? root.viewModel.header.amountText : ""
                textFormat: Text.PlainText
                font.pixelSize: 38
                font.bold: true
                color: root.typeColor
            }
            Rectangle {
                objectName: "currencyBadge"
                visible: root.viewModel !== null && root.viewModel.header.shouldShowCurrencyBadge
                Layout.alignment: Qt.AlignBaseline
                implicitWidth: code.implicitWidth + 14
                implicitHeight: code.implicitHeight + 6
                radius: height / 2
                color: Styling.colorWithOpacity(root.typeColor, 0.18)
                Text {
                    id: code
                    anchors.centerIn: parent
                    text: root.viewModel ? root.viewModel.header.effectiveCurrency : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: root.typeColor
                }
            }
        }
    }
}
