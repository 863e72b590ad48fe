import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Objectives

// The add page: the amount typed on the keypad, its date, the history button, the register
// button and the swipe hint. Two swipe-up gestures (amount block, hint) open the history.
Flickable {
    id: root
    objectName: "addContributionPage"
    property UpdateObjectiveProgressViewModel viewModel: null
    property real availableHeight: height
    property real bottomInset: 0
    property color accent: Styling.defaultThemeColor
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)

    contentWidth: width
    contentHeight: Math.max(availableHeight, layout.implicitHeight)
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick

    ColumnLayout {
        id: layout
        width: root.width
        height: root.contentHeight
        spacing: 0

        // Room under the header bar and the summary card.
        Item { Layout.preferredHeight: 165 }
        Item { Layout.fillHeight: true; Layout.minimumHeight: 4 }

        DragObserver {
            objectName: "amountSwipe"
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            implicitWidth: amountBlock.implicitWidth
            implicitHeight: amountBlock.implicitHeight
            minimumDistance: 12
            onEnded: root.viewModel.amountSwipeEnded(translation.x, translation.y)

            Column {
                id: amountBlock
                spacing: 4
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: LocalizationManager.loc("Añadir aportación")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: root.secondary
                }
                ContributionAmountLine {
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: root.viewModel ? root.viewModel.currencySymbol : ""
                    amountText: root.viewModel ? root.viewModel.addedAmountString : ""
                    accent: root.accent
                    textColor: root.primary
                    maximumWidth: root.width - 40
                }
            }
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 6 }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Math.max(8, root.bottomInset)
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                ContributionCapsule {
                    objectName: "entryDateButton"
                    icon: "calendar"
                    text: root.viewModel ? root.viewModel.entryDateText : ""
                    highlighted: root.viewModel !== null && root.viewModel.showingDatePicker
                    labelColor: highlighted ? "white" : root.primary
                    accent: root.accent
                    onClicked: root.viewModel.showingDatePicker = !root.viewModel.showingDatePicker
                }
                Item { Layout.fillWidth: true }
                ContributionCapsule {
                    objectName: "historyButton"
                    text: LocalizationManager.loc("Historial")
                    trailingText: "(" + (root.viewModel ? root.viewModel.entryCount : 0) + ")"
                    trailingIcon: "chevron.up"
                    spacing: 5
                    horizontalPadding: 12
                    labelColor: root.secondary
                    onClicked: root.viewModel.showHistory()
                }
            }

            ContributionInputArea {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.preferredHeight: implicitHeight
                showingCalendar: root.viewModel !== null && root.viewModel.showingDatePicker
                amountText: root.viewModel ? root.viewModel.addedAmountString : ""
                dateParts: root.viewModel ? root.viewModel.entryDateParts : ({ year: 2026, month: 1, day: 1 })
                accent: root.accent
                textColor: root.primary
                onAmountEdited: text => root.viewModel.addedAmountString = text
                onDayPicked: (year, month, day) => root.viewModel.pickEntryDay(year, month, day)
                onConfirmed: if (root.viewModel.canAdd) root.viewModel.registerNewEntry()
            }

            ContributionCapsule {
                objectName: "registerButton"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.preferredHeight: 50
                enabled: root.viewModel !== null && root.viewModel.canAdd
                icon: "plus.circle.fill"
                text: LocalizationManager.loc("Registrar Aportación")
                iconSize: 16
                textSize: 16
                textWeight: Font.Bold
                highlighted: enabled
                tintOpacity: 0.85
                accent: root.accent
                labelColor: enabled ? "white" : Styling.colorWithOpacity(root.secondary, 0.4)
                onClicked: root.viewModel.registerNewEntry()
            }

            DragObserver {
                objectName: "hintSwipe"
                Layout.fillWidth: true
                implicitHeight: hint.implicitHeight + 12
                minimumDistance: 10
                onEnded: root.viewModel.hintSwipeEnded(translation.x, translation.y)
                Row {
                    id: hint
                    anchors.centerIn: parent
                    spacing: 4
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "chevron.compact.up"
                        defaultIcon: "chevron.up"
                        symbolSize: 11
                        color: Styling.colorWithOpacity(root.secondary, 0.65)
                    }
                    Text {
                        text: LocalizationManager.loc("Desliza hacia arriba para ver el historial")
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Styling.colorWithOpacity(root.secondary, 0.65)
                    }
                }
                TapHandler { onTapped: root.viewModel.showHistory() }
            }
        }
    }
}
