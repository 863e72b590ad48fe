pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Review

// The three receipt-wide accounts: the one that pays, the points account spent from and the
// one earned into, each with what it will carry and its menu.
ColumnLayout {
    id: root
    property TicketPreviewViewModel viewModel: null
    property color themeColor: Styling.surfaceThemeColor
    readonly property var rows: viewModel ? viewModel.accountRows : ({})
    readonly property color blue: Styling.linkColor
    readonly property color green: Styling.positiveColor
    readonly property color orange: Styling.warningColor
    spacing: 10

    component AccountRow: Item {
        id: row
        property var info: ({})
        property string icon
        property color iconColor
        property color titleColor: Styling.foregroundColor
        property color chipColor
        property bool tintedChip: false
        property var options: []
        property string emptyText
        signal chosen(string id)
        readonly property bool warning: info.warning ?? false
        Layout.fillWidth: true
        implicitHeight: Math.max(texts.implicitHeight, chip.implicitHeight) + 24

        AppIconView {
            id: rowIcon
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            icon: row.icon
            symbolSize: 20
            color: row.iconColor
        }
        Column {
            id: texts
            x: rowIcon.x + rowIcon.width + 10
            width: chip.x - x - 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Row {
                spacing: 6
                Text {
                    width: Math.min(implicitWidth, texts.width - (warningIcon.visible ? warningIcon.width + 6 : 0))
                    text: row.info.title ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: row.titleColor
                    font.pixelSize: 15
                    font.weight: Font.Medium
                }
                AppIconView {
                    id: warningIcon
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.warning
                    icon: "exclamationmark.triangle.fill"
                    symbolSize: 12
                    color: root.orange
                }
            }
            Text {
                width: texts.width
                text: row.info.explanation ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Styling.secondaryTextColor
                font.pixelSize: 11
            }
        }
        TicketChipMenu {
            id: chip
            objectName: row.objectName + "Chip"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: implicitWidth
            // An account's name reads whole beside the row's title: up to half the row, on two
            // lines past that.
            maxWidth: Math.max(132, (row.width - 32) / 2)
            maximumLineCount: 2
            title: row.info.chipTitle ?? ""
            selectedId: row.info.selectedId ?? ""
            options: row.options
            emptyText: row.emptyText
            foreground: row.warning ? root.orange : row.chipColor
            color: row.warning && row.tintedChip ? Styling.colorWithOpacity(root.orange, 0.12)
                                                 : Styling.controlFillColor(Styling.darkAppearance)
            onChosen: id => row.chosen(id)
        }
    }

    Text {
        Layout.leftMargin: 16
        text: LocalizationManager.loc("Asignación de Cuentas")
        textFormat: Text.PlainText
        color: Styling.foregroundColor
        font.pixelSize: 17
        font.weight: Font.DemiBold
    }
    ThemedCard {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        themeColor: root.themeColor
        AccountRow {
            objectName: "payingAccount"
            info: root.rows.paying ?? ({})
            icon: "creditcard.fill"
            iconColor: root.themeColor
            chipColor: Styling.foregroundColor
            options: root.viewModel ? root.viewModel.payingAccountOptions : []
            onChosen: id => root.viewModel.chooseGlobalAccount(id)
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: 1
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 44
                color: Styling.separatorColor(Styling.darkAppearance)
            }
        }
        AccountRow {
            objectName: "pointsSpentAccount"
            info: root.rows.spent ?? ({})
            icon: "arrow.down.circle.fill"
            iconColor: root.blue
            titleColor: root.blue
            chipColor: root.blue
            tintedChip: true
            options: root.viewModel ? root.viewModel.pointsAccountOptions : []
            emptyText: LocalizationManager.loc("Sin cuentas")
            onChosen: id => root.viewModel.choosePointsSpentAccount(id)
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: 1
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 44
                color: Styling.separatorColor(Styling.darkAppearance)
            }
        }
        AccountRow {
            objectName: "pointsEarnedAccount"
            info: root.rows.earned ?? ({})
            icon: "arrow.up.circle.fill"
            iconColor: root.green
            titleColor: root.green
            chipColor: root.green
            tintedChip: true
            options: root.viewModel ? root.viewModel.pointsAccountOptions : []
            emptyText: LocalizationManager.loc("Sin cuentas")
            onChosen: id => root.viewModel.choosePointsEarnedAccount(id)
        }
    }
}
