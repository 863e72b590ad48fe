pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Review

// One statement line: the description and amount, the date, the type, then the category or,
// for a transfer, the linked account and the read name's suggestion.
ThemedCard {
    id: root
    objectName: "statementLine" + index
    property StatementPreviewViewModel viewModel: null
    required property int index
    required property string lineId
    required property string title
    required property string typeRaw
    // The view-model's row of the line.
    required property var card
    property bool calendarShown: false
    contentPadding: 16

    component MenuChip: TicketChipMenu {
        id: chip
        property string colorHex
        property string placeholder
        fontSize: 14
        maxWidth: 200
        foreground: colorHex === "" ? Styling.secondaryTextColor : Styling.foregroundColor
        Rectangle {
            visible: chip.colorHex !== ""
            width: 8
            height: 8
            radius: 4
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            color: Styling.color(chip.colorHex)
        }
        horizontalPadding: 14
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppTextField {
                objectName: "lineTitleField"
                Layout.fillWidth: true
                leftPadding: 0
                background: null
                text: root.title
                placeholderText: LocalizationManager.loc("Descripción")
                font.pixelSize: 17
                font.weight: Font.DemiBold
                onTextEdited: root.viewModel.setLineTitle(root.lineId, text)
            }
            RowLayout {
                spacing: 2
                Text {
                    text: "$"
                    textFormat: Text.PlainText
                    color: Styling.foregroundColor
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                AppTextField {
                    objectName: "lineAmountField"
                    Layout.preferredWidth: 96
                    rightPadding: 0
                    leftPadding: 4
                    background: null
                    horizontalAlignment: TextInput.AlignRight
                    text: root.card.amountText ?? ""
                    placeholderText: "0.00"
                    color: Styling.foregroundColor
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onActiveFocusChanged: if (activeFocus) selectAll()
                    onEditingFinished: {
                        root.viewModel.setLineAmountText(root.lineId, text)
                        text = Qt.binding(() => root.card.amountText ?? "")
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Fecha")
                textFormat: Text.PlainText
                color: Styling.foregroundColor
                font.pixelSize: 15
            }
            GlassNavButton {
                objectName: "lineDateButton"
                text: root.card.dateText ?? ""
                onClicked: root.calendarShown = !root.calendarShown
            }
        }
        DayPicker {
            objectName: "lineDatePicker"
            visible: root.calendarShown
            Layout.fillWidth: true
            parts: root.card.dateParts ?? ({ year: 2001, month: 1, day: 1 })
            onPicked: (year, month, day) => {
                root.viewModel.pickLineDay(root.lineId, year, month, day)
                root.calendarShown = false
            }
        }

        AppSegmentedControl {
            objectName: "lineTypePicker"
            Layout.fillWidth: true
            options: [
                { value: "Ingreso", text: LocalizationManager.loc("Ingreso") },
                { value: "Gasto", text: LocalizationManager.loc("Gasto") },
                { value: "Transferencia", text: LocalizationManager.loc("Transferencia") }
            ]
            current: root.typeRaw
            onPicked: value => root.viewModel.setLineType(root.lineId, value)
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: (root.card.showsCategory ?? true) ? LocalizationManager.loc("Categoría") : (root.card.linkedAccountCaption ?? "")
                textFormat: Text.PlainText
                color: Styling.secondaryTextColor
                font.pixelSize: 15
            }
            MenuChip {
                objectName: "lineCategoryChip"
                visible: root.card.showsCategory ?? false
                colorHex: root.card.categoryColor ?? ""
                title: (root.card.categoryTitle ?? "") !== "" ? root.card.categoryTitle : LocalizationManager.loc("Seleccionar categoría")
                selectedId: root.card.categoryId ?? ""
                options: root.card.categoryOptions ?? []
                emptyText: LocalizationManager.loc("Sin categorías")
                onChosen: id => root.viewModel.setLineCategory(root.lineId, id)
            }
            MenuChip {
                objectName: "lineLinkedAccountChip"
                visible: root.card.showsLinkedAccount ?? false
                colorHex: root.card.linkedAccountColor ?? ""
                title: (root.card.linkedAccountTitle ?? "") !== "" ? root.card.linkedAccountTitle : LocalizationManager.loc("Seleccionar cuenta...")
                selectedId: root.card.linkedAccountId ?? ""
                options: root.card.linkedAccountOptions ?? []
                emptyText: LocalizationManager.loc("Sin cuentas")
                onChosen: id => root.viewModel.setLineLinkedAccount(root.lineId, id)
            }
        }
        Text {
            objectName: "lineSuggestion"
            Layout.fillWidth: true
            visible: root.card.showsSuggestion ?? false
            text: root.card.suggestion ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Styling.secondaryTextColor
            font.pixelSize: 12
        }
    }
}
