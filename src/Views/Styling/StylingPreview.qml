import QtQuick
import QtQuick.Window
import Cofrelo.Components

// A window showing the styling components together: a sheet with glass buttons, the basis
// switch, symbols and emoji, and the shared controls (switch, stepper, segments, fields,
// drop-down, check box, slider and an open menu). Used to look at the toolkit and to render it in tests.
Window {
    id: window
    width: 390
    height: 1100
    visible: true
    color: "black"
    title: "Cofrelo"

    ThemeBackground {
        anchors.fill: parent
    }

    SheetSurface {
        id: sheet
        objectName: "sheet"
        anchors.fill: parent
        anchors.topMargin: 60

        Row {
            x: 20
            y: 20
            spacing: 12
            GlassNavButton { objectName: "cancel"; text: LocalizationManager.loc("Cancelar") }
            GlassNavButton { objectName: "confirm"; text: LocalizationManager.loc("Confirmar"); isProminent: true }
        }

        HeroAmountText {
            objectName: "hero"
            x: 20
            y: 72
            amount: "$12,345.67"
            integerSize: 40
        }

        GlassBasisSelector {
            objectName: "basis"
            x: 20
            y: 140
            width: parent.width - 40
        }

        GlassBasisSelector {
            objectName: "compactBasis"
            x: 20
            y: 196
            width: 220
            isCompact: true
            basis: "Caja"
        }

        Row {
            objectName: "icons"
            x: 20
            y: 264
            spacing: 16
            AppIconView { objectName: "cardIcon"; icon: "creditcard.fill"; symbolSize: 28; color: "#0F52BA" }
            AppIconView { icon: "cart.fill"; symbolSize: 28; color: Styling.destructiveColor }
            AppIconView { icon: "house.fill"; symbolSize: 28; color: Styling.defaultThemeColor }
            AppIconView { objectName: "pizza"; icon: "🍕"; emojiSize: 28 }
            AppIconView { icon: "🇲🇽"; emojiSize: 28 }
            AppIconView { objectName: "fallback"; icon: "sin icono"; symbolSize: 28; color: "#7A288A" }
        }

        Rectangle {
            x: 20
            y: 320
            width: parent.width - 40
            height: 56
            radius: 16
            color: "#0F52BA"
            GlassSurface {
                anchors.fill: parent
                anchors.margins: 8
                glassType: "clear"
                tinted: true
                tint: "white"
                shape: "capsule"
            }
        }
        Column {
            objectName: "controls"
            x: 20
            y: 400
            width: parent.width - 40
            spacing: 12

            AppSwitch { objectName: "switchOn"; width: parent.width; text: LocalizationManager.loc("Recordatorio de Pago"); checked: true }
            AppSwitch { objectName: "switchOff"; width: parent.width; text: LocalizationManager.loc("Fecha límite") }
            AppSpinBox { objectName: "stepper"; from: 1; to: 120; value: 12 }
            AppSegmentedControl {
                objectName: "segments"
                width: parent.width
                options: [{ "value": "Diario", "text": LocalizationManager.loc("Diario") }, { "value": "Mensual", "text": LocalizationManager.loc("Mensual") }]
                current: "Mensual"
                onPicked: value => current = value
            }
            AppTextField { objectName: "textField"; width: parent.width; placeholderText: LocalizationManager.loc("Nombre del objetivo") }
            AppSearchField { objectName: "searchField"; width: parent.width; placeholderText: LocalizationManager.loc("Buscar por título o categoría") }
            AppComboBox { objectName: "comboBox"; width: parent.width; model: ["Efectivo", "Tarjeta"] }
            AppCheckBox { objectName: "checkBox"; width: parent.width; text: LocalizationManager.loc("Entiendo que solo quedarán los movimientos de ese periodo"); checked: true }
            AppSlider { objectName: "slider"; width: parent.width; value: 0.4 }
            Item {
                id: menuAnchor
                width: parent.width
                height: 1
                AppMenu {
                    id: menu
                    objectName: "menu"
                    AppMenuItem { text: LocalizationManager.loc("Editar"); icon.source: Styling.symbolSource("pencil", Styling.foregroundColor) }
                    AppMenuItem { text: LocalizationManager.loc("Mensual"); checkable: true; checked: true }
                    AppMenuSeparator {}
                    AppMenuItem { objectName: "destructiveItem"; text: LocalizationManager.loc("Eliminar"); destructive: true }
                }
            }
        }
    }

    Component.onCompleted: menu.popup(menuAnchor, menuAnchor.width - menu.width, 0)
}
