import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Settings

// "Configuración", the settings list. As a tab's root it keeps its own stack (its rows push
// their screens there, and "ResetSettingsToRoot" brings it back to a fresh list); as a
// subpage it pushes on its host's stack and shows its own back chevron. The screens its rows
// open are handed in by the app. Esc leaves a pushed screen that does not take the key itself.
// The currency sheet is handed to the presenter's loader, so this file's components are not
// bound; they reach its ids through its context.
// qmllint disable unqualified
Item {
    id: root
    objectName: "financeSettingsView"
    property bool isSubpage: false
    property FinanceSettingsViewModel viewModel: FinanceSettingsViewModel {
        isSubpage: root.isSubpage
    }
    // The screens the rows push; a row without its screen is not shown.
    property Component accountsPage: null
    property Component categoriesPage: null
    property Component linkedCardsPage: null
    property Component appearancePage: null
    property Component privacyPage: privacyScreen
    property Component dataBackupPage: null
    property Component morePage: null
    readonly property StackView navigation: root.isSubpage ? root.StackView.view as StackView : ownStack

    function push(page: Component) {
        if (root.navigation === null || page === null)
            return
        root.navigation.push(page)
        focusCheck.restart()
    }
    // The pushed screen gets Esc when it holds the focus; otherwise this screen takes it.
    function keepKeys() {
        let item = root.Window.activeFocusItem
        while (item !== null && item !== root)
            item = item.parent
        if (item === null)
            root.forceActiveFocus()
    }
    Timer {
        id: focusCheck
        interval: 0
        onTriggered: root.keepKeys()
    }

    Keys.onEscapePressed: event => {
        if (root.navigation !== null && root.navigation.depth > 1) {
            root.navigation.pop()
            event.accepted = true
        }
    }
    Component.onCompleted: forceActiveFocus()

    Connections {
        target: root.viewModel
        function onResetToRootRequested() {
            ownStack.clear()
            ownStack.push(listPage, {}, StackView.Immediate)
            root.forceActiveFocus()
        }
    }

    // As a subpage: its list appears when it comes back to the top of the host's stack.
    StackView.onActivated: if (root.isSubpage) root.viewModel.appeared()

    StackView {
        id: ownStack
        objectName: "settingsStack"
        anchors.fill: parent
        visible: !root.isSubpage
        initialItem: root.isSubpage ? null : listPage
    }
    Loader {
        anchors.fill: parent
        active: root.isSubpage
        sourceComponent: listPage
    }

    Component {
        id: privacyScreen
        PrivacySettingsView {}
    }

    Component {
        id: listPage
        Item {
            id: page
            objectName: "settingsList"
            StackView.onActivated: root.viewModel.appeared()

            ThemeBackground {
                anchors.fill: parent
            }

            SettingsPageBar {
                id: bar
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                z: 2
                title: LocalizationManager.loc("Configuración")
                showsBack: root.isSubpage
                backObjectName: "financeSettingsBack"
                onBackRequested: root.navigation.pop()
            }

            Flickable {
                id: list
                objectName: "settingsScroll"
                anchors.fill: parent
                anchors.topMargin: bar.height
                contentWidth: width
                contentHeight: column.implicitHeight + 40
                boundsBehavior: Flickable.DragAndOvershootBounds
                flickableDirection: Flickable.VerticalFlick
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column
                    x: 16
                    y: 8
                    width: list.width - 32
                    spacing: 24

                    SettingsSection {
                        header: LocalizationManager.loc("Preferencias")
                        SettingsListRow {
                            objectName: "accountsRow"
                            visible: root.accountsPage !== null
                            symbol: "creditcard.fill"
                            text: LocalizationManager.loc("Cuentas")
                            onClicked: root.push(root.accountsPage)
                        }
                        SettingsListRow {
                            objectName: "categoriesRow"
                            visible: root.categoriesPage !== null
                            symbol: "list.bullet.indent"
                            text: LocalizationManager.loc("Categorías")
                            onClicked: root.push(root.categoriesPage)
                        }
                        // The linked Wallet cards and shortcuts screen, once the app hands it in.
                        SettingsListRow {
                            objectName: "walletSettingsRow"
                            visible: root.linkedCardsPage !== null
                            symbol: "creditcard.and.123"
                            text: LocalizationManager.loc("Wallet y Atajos")
                            onClicked: root.push(root.linkedCardsPage)
                        }
                        SettingsListRow {
                            objectName: "currencyRow"
                            symbol: "dollarsign.circle"
                            text: LocalizationManager.loc("Divisa Principal")
                            value: root.viewModel.currencyText
                            onClicked: root.viewModel.showingCurrencyPicker = true
                        }
                        SettingsListRow {
                            id: languageRow
                            objectName: "languageRow"
                            symbol: "globe"
                            text: LocalizationManager.loc("Idioma")
                            value: root.viewModel.languageDisplayText
                            trailingSymbol: "chevron.up.chevron.down"
                            trailingSize: 11
                            onClicked: languageMenu.popup(languageRow, languageRow.width - languageMenu.implicitWidth, languageRow.height)
                            AppMenu {
                                id: languageMenu
                                objectName: "languageMenu"
                                AppMenuEntries {
                                    menu: languageMenu
                                    model: root.viewModel.languageOptions
                                    delegate: AppMenuItem {
                                        required property var modelData
                                        objectName: "language_" + modelData.value
                                        text: modelData.text
                                        checkable: true
                                        checked: root.viewModel.currentLanguage === modelData.value
                                        onTriggered: root.viewModel.chooseLanguage(modelData.value)
                                    }
                                }
                            }
                        }
                    }

                    SettingsSection {
                        header: LocalizationManager.loc("Inteligencia Artificial")
                        footer: root.viewModel.assistantFooter
                        SettingsListRow {
                            id: inputRow
                            objectName: "inputModeRow"
                            symbol: root.viewModel.inputModeSymbol
                            text: LocalizationManager.loc("Método de entrada")
                            value: root.viewModel.inputModeText
                            trailingSymbol: "chevron.up.chevron.down"
                            trailingSize: 11
                            onClicked: inputMenu.popup(inputRow, inputRow.width - inputMenu.implicitWidth, inputRow.height)
                            AppMenu {
                                id: inputMenu
                                objectName: "inputModeMenu"
                                AppMenuItem {
                                    objectName: "inputMode_mic"
                                    text: LocalizationManager.loc("Micrófono")
                                    icon.source: Styling.symbolSource("mic.fill", Styling.foregroundColor)
                                    checkable: true
                                    checked: root.viewModel.inputMode === "mic"
                                    onTriggered: root.viewModel.inputMode = "mic"
                                }
                                AppMenuItem {
                                    objectName: "inputMode_keyboard"
                                    text: LocalizationManager.loc("Teclado")
                                    icon.source: Styling.symbolSource("keyboard.fill", Styling.foregroundColor)
                                    checkable: true
                                    checked: root.viewModel.inputMode === "keyboard"
                                    onTriggered: root.viewModel.inputMode = "keyboard"
                                }
                            }
                        }
                    }

                    SettingsSection {
                        SettingsListRow {
                            objectName: "appearanceRow"
                            visible: root.appearancePage !== null
                            symbol: "paintpalette.fill"
                            text: LocalizationManager.loc("Personalización y Apariencia")
                            onClicked: root.push(root.appearancePage)
                        }
                        SettingsListRow {
                            objectName: "privacyRow"
                            symbol: "shield.lefthalf.filled"
                            text: LocalizationManager.loc("Privacidad y Seguridad")
                            onClicked: root.push(root.privacyPage)
                        }
                        SettingsListRow {
                            objectName: "dataBackupRow"
                            visible: root.dataBackupPage !== null
                            symbol: "externaldrive.badge.icloud"
                            text: LocalizationManager.loc("Datos y Respaldo")
                            onClicked: root.push(root.dataBackupPage)
                        }
                        SettingsListRow {
                            objectName: "moreRow"
                            visible: root.morePage !== null
                            symbol: "ellipsis.circle"
                            text: LocalizationManager.loc("Más")
                            onClicked: root.push(root.morePage)
                        }
                    }

                    SettingsSection {
                        header: LocalizationManager.loc("Ayuda e Información")
                        SettingsListRow {
                            objectName: "rateRow"
                            visible: root.viewModel.showsStoreRating
                            symbol: "star"
                            text: LocalizationManager.loc("Calificar ${applicationName} en App Store")
                            trailingSymbol: "arrow.up.right"
                            trailingSize: 12
                            onClicked: root.viewModel.openStoreReview()
                        }
                        SettingsListRow {
                            objectName: "reportRow"
                            visible: root.viewModel.showsReportRow
                            symbol: "envelope"
                            text: LocalizationManager.loc("Sugerencias y Reporte de Errores")
                            onClicked: root.viewModel.openBugReportMail()
                        }
                        SettingsListRow {
                            objectName: "tutorialRow"
                            symbol: "questionmark.circle"
                            text: LocalizationManager.loc("Tutorial de Uso")
                            onClicked: root.viewModel.showHomeTutorial()
                        }
                        SettingsListRow {
                            objectName: "introductionRow"
                            symbol: "sparkles"
                            text: LocalizationManager.loc("Ver Introducción de ${applicationName}")
                            onClicked: root.viewModel.showIntroduction()
                        }
                        SettingsListRow {
                            objectName: "versionRow"
                            enabled: false
                            symbol: "info.circle"
                            text: LocalizationManager.loc("Versión")
                            value: root.viewModel.versionText
                            trailingSymbol: ""
                        }
                    }

                    Row {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: -10
                        spacing: 12
                        Text {
                            objectName: "termsLink"
                            text: LocalizationManager.loc("Términos de Uso")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            font.underline: true
                            color: Styling.secondaryTextColor
                            TapHandler {
                                onTapped: root.viewModel.openTermsOfUse()
                            }
                            HoverHandler {
                                cursorShape: Qt.PointingHandCursor
                            }
                        }
                        Text {
                            text: "•"
                            font.pixelSize: 11
                            color: Styling.colorWithOpacity(Styling.secondaryTextColor, 0.5)
                        }
                        Text {
                            objectName: "privacyPolicyLink"
                            text: LocalizationManager.loc("Política de Privacidad")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            font.underline: true
                            color: Styling.secondaryTextColor
                            TapHandler {
                                onTapped: root.viewModel.openPrivacyPolicy()
                            }
                            HoverHandler {
                                cursorShape: Qt.PointingHandCursor
                            }
                        }
                    }
                }
            }

            SwipeBackArea {
                visible: root.isSubpage
            }
        }
    }

    // "Divisa Principal": the base currency, with its automatic choice.
    SheetPresenter {
        id: currencySheet
        objectName: "currencySheetPresenter"
        anchors.fill: parent
        z: 10
        visible: presented || showing
        presented: root.viewModel.showingCurrencyPicker
        onCloseRequested: root.viewModel.showingCurrencyPicker = false
        contentComponent: Component {
            CurrencyPickerView {
                objectName: "currencySheet"
                width: currencySheet.width
                height: currencySheet.sheetHeight - 14
                selectedCurrencyCode: root.viewModel.baseCurrencyCode
                showAutomaticOption: true
                hasAutomaticFlag: true
                isAutomatic: root.viewModel.isCurrencyAutomatic
                onChosen: code => root.viewModel.chooseCurrency(code)
                onAutomaticChosen: automatic => {
                    if (automatic)
                        root.viewModel.chooseAutomaticCurrency()
                }
                onDismissed: root.viewModel.showingCurrencyPicker = false
            }
        }
    }

    // The report mail had no program to open it.
    AppAlert {
        objectName: "mailErrorAlert"
        shown: root.viewModel.showingMailErrorAlert
        title: LocalizationManager.loc("No se pudo abrir el correo")
        message: root.viewModel.mailErrorMessage
        defaultButton: 1
        onClosed: root.viewModel.showingMailErrorAlert = false
        buttons: [
            { "name": "copyMailButton", "text": LocalizationManager.loc("Copiar Correo"), "action": () => root.viewModel.copySupportEmail() },
            { "name": "mailAlertOk", "text": LocalizationManager.loc("Aceptar"), "action": () => root.viewModel.showingMailErrorAlert = false }
        ]
    }
}
