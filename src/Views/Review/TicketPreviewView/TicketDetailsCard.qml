pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Review

// The receipt as a whole: the store name, the date, the common category of its purchases,
// the fixed flag and the interest-free months.
ColumnLayout {
    id: root
    property TicketPreviewViewModel viewModel: null
    property color themeColor: Styling.surfaceThemeColor
    property bool calendarShown: false
    spacing: 10

    component Divider: Rectangle {
        Layout.fillWidth: true
        height: 1
        color: Styling.separatorColor(Styling.darkAppearance)
    }

    Text {
        Layout.leftMargin: 16
        text: LocalizationManager.loc("Detalles Generales")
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

        AppTextField {
            objectName: "storeNameField"
            Layout.fillWidth: true
            Layout.margins: 8
            background: null
            text: root.viewModel ? root.viewModel.storeName : ""
            placeholderText: LocalizationManager.loc("Nombre del Establecimiento")
            font.pixelSize: 17
            onTextEdited: root.viewModel.storeName = text
        }
        Divider {}
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Fecha del ticket")
                textFormat: Text.PlainText
                color: Styling.foregroundColor
                font.pixelSize: 17
            }
            GlassNavButton {
                objectName: "ticketDateButton"
                text: root.viewModel ? root.viewModel.globalDateText : ""
                onClicked: root.calendarShown = !root.calendarShown
            }
        }
        DayPicker {
            objectName: "ticketDatePicker"
            visible: root.calendarShown
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            parts: root.viewModel ? root.viewModel.globalDateParts : ({ year: 2001, month: 1, day: 1 })
            tint: root.themeColor
            onPicked: (year, month, day) => {
                root.viewModel.pickGlobalDay(year, month, day)
                root.calendarShown = false
            }
        }
        Divider {}
        AppSwitch {
            objectName: "globalCategorySwitch"
            Layout.fillWidth: true
            Layout.margins: 12
            text: LocalizationManager.loc("Usar Categoría Global para Gastos")
            checked: root.viewModel ? root.viewModel.enableGlobalCategory : true
            onToggled: root.viewModel.enableGlobalCategory = checked
        }
        Divider { visible: root.viewModel !== null && root.viewModel.enableGlobalCategory }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            visible: root.viewModel !== null && root.viewModel.enableGlobalCategory
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Categoría global")
                textFormat: Text.PlainText
                color: Styling.foregroundColor
                font.pixelSize: 17
            }
            TicketChipMenu {
                objectName: "globalCategoryChip"
                title: root.viewModel ? root.viewModel.globalCategoryTitle : ""
                selectedId: root.viewModel ? root.viewModel.globalCategoryId : ""
                options: root.viewModel ? root.viewModel.expenseCategoryOptions : []
                onChosen: id => root.viewModel.chooseGlobalCategory(id)
            }
        }
        Divider {}
        AppSwitch {
            objectName: "globalFixedSwitch"
            Layout.fillWidth: true
            Layout.margins: 12
            text: LocalizationManager.loc("Es Gasto Fijo")
            checked: root.viewModel ? root.viewModel.globalIsFixed : false
            onToggled: root.viewModel.globalIsFixed = checked
        }
        Divider {}
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Text {
                objectName: "installmentsText"
                Layout.fillWidth: true
                text: root.viewModel ? root.viewModel.installmentsText : ""
                textFormat: Text.PlainText
                color: Styling.foregroundColor
                font.pixelSize: 17
            }
            AppSpinBox {
                objectName: "installmentsStepper"
                from: 1
                to: 48
                value: root.viewModel ? root.viewModel.globalInstallments : 1
                onValueModified: root.viewModel.globalInstallments = value
            }
        }
    }
}
