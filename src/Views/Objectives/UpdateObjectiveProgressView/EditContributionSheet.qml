import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Objectives

// The edit sheet of one contribution: its amount on the keypad, its day in the calendar and
// the save button. It keeps no state: everything is the sheet's view-model's.
Item {
    id: root
    objectName: "editContributionSheet"
    property UpdateObjectiveProgressViewModel viewModel: null
    property color accent: Styling.defaultThemeColor
    property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)

    ContributionBackground {
        anchors.fill: parent
        accent: root.accent
        dark: root.dark
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ContributionSheetHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            viewModel: root.viewModel
            title: LocalizationManager.loc("Modificar Aportación")
            accent: root.accent
            onCloseClicked: root.viewModel.closeEditSheet()
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 4 }

        Column {
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 4
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: LocalizationManager.loc("Monto de aportación")
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: root.secondary
            }
            ContributionAmountLine {
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: root.viewModel ? root.viewModel.currencySymbol : ""
                amountText: root.viewModel ? root.viewModel.editAmountString : ""
                accent: root.accent
                textColor: root.primary
                maximumWidth: root.width - 40
            }
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 6 }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                ContributionCapsule {
                    objectName: "editDateButton"
                    icon: "calendar"
                    text: root.viewModel ? root.viewModel.editDateText : ""
                    highlighted: root.viewModel !== null && root.viewModel.showingEditDatePicker
                    labelColor: highlighted ? "white" : root.primary
                    accent: root.accent
                    onClicked: root.viewModel.showingEditDatePicker = !root.viewModel.showingEditDatePicker
                }
                Item { Layout.fillWidth: true }
            }

            ContributionInputArea {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.preferredHeight: implicitHeight
                showingCalendar: root.viewModel !== null && root.viewModel.showingEditDatePicker
                amountText: root.viewModel ? root.viewModel.editAmountString : ""
                dateParts: root.viewModel ? root.viewModel.editDateParts : ({ year: 2026, month: 1, day: 1 })
                accent: root.accent
                textColor: root.primary
                onAmountEdited: text => root.viewModel.editAmountString = text
                onDayPicked: (year, month, day) => root.viewModel.pickEditDay(year, month, day)
                onConfirmed: if (root.viewModel.canSaveEdit) root.viewModel.saveEditedEntry()
            }

            ContributionCapsule {
                objectName: "saveEditButton"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.preferredHeight: 50
                enabled: root.viewModel !== null && root.viewModel.canSaveEdit
                icon: "checkmark.circle.fill"
                text: LocalizationManager.loc("Guardar Cambios")
                iconSize: 16
                textSize: 16
                textWeight: Font.Bold
                highlighted: enabled
                tintOpacity: 0.85
                accent: root.accent
                labelColor: enabled ? "white" : Styling.colorWithOpacity(root.secondary, 0.4)
                onClicked: root.viewModel.saveEditedEntry()
            }
        }
    }
}
