pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Label {
            Layout.fillWidth: true
            text: root.model.description
            wrapMode: Text.WordWrap
            opacity: 0.7
        }

        Label { text: root.model.metricTitle; font.weight: Font.DemiBold }
        ComboBox {
            Layout.fillWidth: true
            model: root.model.metricOptions
            textRole: "title"
            currentIndex: root.model.metricIndex
            onActivated: (index) => { root.model.metricIndex = index }
        }

        Label { text: root.model.selectionModeTitle; font.weight: Font.DemiBold }
        ComboBox {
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

                Label { text: root.model.accountTitles[accountChoice.index]; font.weight: Font.DemiBold }
                ComboBox {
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
            Button {
                text: root.model.cancelText
                onClicked: root.close()
            }
            Button {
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
