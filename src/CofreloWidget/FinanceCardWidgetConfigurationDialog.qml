pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Widget

// The editing sheet of a balance-and-cards widget.
ApplicationWindow {
    id: root
    required property FinanceCardWidgetConfigurationModel model

    title: root.model.title
    width: 340
    height: layout.implicitHeight + 32
    minimumWidth: 300

    onClosing: root.model.cancel()
    // Drawn as the app's own sheets are: its surface, texts and controls, in either appearance.
    readonly property color ink: Styling.darkAppearance ? "white" : Styling.primaryTextColor
    color: Styling.darkAppearance ? "#1C1C1E" : Styling.groupedBackgroundColor

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Text {
            Layout.fillWidth: true
            text: root.model.description
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: Styling.secondaryTextColor
        }

        Text { text: root.model.metricTitle; textFormat: Text.PlainText; font.pixelSize: 15; font.weight: Font.DemiBold; color: root.ink }
        AppComboBox {
            Layout.fillWidth: true
            model: root.model.metricOptions
            textRole: "title"
            currentIndex: root.model.metricIndex
            onActivated: (index) => { root.model.metricIndex = index }
        }

        Text { text: root.model.selectionModeTitle; textFormat: Text.PlainText; font.pixelSize: 15; font.weight: Font.DemiBold; color: root.ink }
        AppComboBox {
            Layout.fillWidth: true
            model: root.model.selectionModeOptions
            textRole: "title"
            currentIndex: root.model.selectionModeIndex
            onActivated: (index) => { root.model.selectionModeIndex = index }
        }

        Repeater {
            model: root.model.showsAccounts ? 3 : 0
            delegate: ColumnLayout {
                id: accountChoice
                required property int index
                Layout.fillWidth: true
                spacing: 4

                Text { text: root.model.accountTitles[accountChoice.index]; textFormat: Text.PlainText; font.pixelSize: 15; font.weight: Font.DemiBold; color: root.ink }
                AppComboBox {
                    Layout.fillWidth: true
                    model: root.model.accountChoices
                    currentIndex: root.model.accountIndex(accountChoice.index) + 1
                    onActivated: (choice) => root.model.setAccountIndex(accountChoice.index, choice - 1)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            Item { Layout.fillWidth: true }
            AppButton {
                text: root.model.cancelText
                onClicked: root.close()
            }
            AppButton {
                text: root.model.saveText
                highlighted: true
                onClicked: {
                    root.model.save()
                    root.hide()
                }
            }
        }
    }
}
