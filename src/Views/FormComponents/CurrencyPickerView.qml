import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// "Seleccionar Divisa": the searchable currency list. The caller hands in the current code
// (and, for the base currency, the automatic flag) and takes each choice from the signals;
// `dismissed` follows every choice and "Cancelar".
Rectangle {
    id: root
    property string selectedCurrencyCode
    property bool showAutomaticOption: false
    // Given only by the base-currency screens.
    property bool hasAutomaticFlag: false
    property bool isAutomatic: false
    signal chosen(string code)
    signal automaticChosen(bool automatic)
    signal dismissed()

    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property color cardBg: dark ? Qt.rgba(0.11, 0.11, 0.11, 1) : Styling.color("#F3F3F6")

    readonly property CurrencyPickerModel model: CurrencyPickerModel {
        selectedCurrencyCode: root.selectedCurrencyCode
        showAutomaticOption: root.showAutomaticOption
        hasAutomaticFlag: root.hasAutomaticFlag
        isAutomatic: root.isAutomatic
        onCurrencyChosen: code => root.chosen(code)
        onAutomaticChosen: automatic => root.automaticChosen(automatic)
        onDismissRequested: root.dismissed()
    }

    color: dark ? "black" : "white"
    implicitWidth: 390
    implicitHeight: 700

    ThemeBackground { anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            GlassNavButton {
                objectName: "currencyCancelButton"
                text: LocalizationManager.loc("Cancelar")
                color: root.dark ? "white" : "black"
                onClicked: root.dismissed()
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: LocalizationManager.loc("Seleccionar Divisa")
                font.bold: true
                color: Styling.foregroundColor
            }
            Item { implicitWidth: 60 }
        }

        AppSearchField {
            objectName: "currencySearchField"
            Layout.fillWidth: true
            placeholderText: LocalizationManager.loc("Buscar divisa o código (ej. USD, Euro, Yen)...")
            text: root.model.searchText
            onTextEdited: root.model.searchText = text
        }

        ListView {
            id: list
            objectName: "currencyList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            model: root.model.items
            delegate: Loader {
                id: entry
                required property var modelData
                width: list.width
                sourceComponent: modelData.kind === "header" ? headerRow
                               : modelData.kind === "automatic" ? automaticRow : currencyRow
                onLoaded: item.entry = Qt.binding(() => entry.modelData)
            }
        }
    }

    Component {
        id: headerRow
        Label {
            property var entry: ({})
            topPadding: 14
            bottomPadding: 4
            leftPadding: 8
            text: entry.header !== undefined ? entry.header : ""
            font.pixelSize: 13
            color: Styling.secondaryTextColor
        }
    }

    Component {
        id: automaticRow
        ItemDelegate {
            property var entry: ({})
            objectName: "automaticRow"
            background: Rectangle { color: root.cardBg }
            onClicked: root.model.chooseAutomatic()
            contentItem: RowLayout {
                spacing: 12
                AppIconView {
                    Layout.preferredWidth: 32
                    icon: "sparkles"
                    defaultIcon: "sparkles"
                    symbolSize: 22
                    color: root.themeColor
                }
                ColumnLayout {
                    spacing: 2
                    RowLayout {
                        spacing: 6
                        Label { text: LocalizationManager.loc("Automática"); font.bold: true; color: Styling.foregroundColor }
                        Label { text: "(" + root.model.deviceCurrencyCode + ")"; color: Styling.secondaryTextColor }
                    }
                    Label {
                        text: LocalizationManager.loc("Basada en la configuración del dispositivo")
                        font.pixelSize: 12
                        color: Styling.secondaryTextColor
                    }
                }
                Item { Layout.fillWidth: true }
                AppIconView {
                    objectName: "automaticCheck"
                    visible: root.model.automaticChecked
                    icon: "checkmark"
                    defaultIcon: "checkmark"
                    color: root.themeColor
                }
            }
        }
    }

    Component {
        id: currencyRow
        ItemDelegate {
            id: row
            property var entry: ({})
            readonly property var data: entry
            objectName: "currencyRow_" + data.code
            background: Rectangle { color: root.cardBg }
            onClicked: root.model.chooseCurrency(row.data.code)
            contentItem: RowLayout {
                spacing: 12
                Text {
                    text: row.data.flag
                    textFormat: Text.PlainText
                    font.family: Styling.emojiFontFamily
                    font.pixelSize: 22
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        spacing: 6
                        Label { text: row.data.code; font.bold: true; color: Styling.foregroundColor }
                        Label { text: "(" + row.data.symbol + ")"; color: Styling.secondaryTextColor }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.data.name
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Styling.secondaryTextColor
                    }
                }
                AppIconView {
                    objectName: "currencyCheck"
                    visible: row.data.checked
                    icon: "checkmark"
                    defaultIcon: "checkmark"
                    color: root.themeColor
                }
            }
        }
    }
}
