pragma ComponentBehavior: Bound

import QtQml.Models
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.FormComponents
import Cofrelo.WalletCards

// The account editor: the type row, the form column, the lower row of colour, dates and
// chips, the toolbar and the sheets. Every value and rule lives in the view-model; this file
// lays them out. The presenting sheet reads `sheetDetents` for its heights. It reads its
// view-model null-safely: a sheet closing hands it none before the sheet drops it.
Page {
    id: root
    required property AddAccountViewModel viewModel
    readonly property AccountIdentityController identity: viewModel ? viewModel.identity : null
    readonly property AccountAmountsController amounts: viewModel ? viewModel.amounts : null
    readonly property AccountPresentationController presentation: viewModel ? viewModel.presentation : null
    readonly property AccountRemovalController removal: viewModel ? viewModel.removal : null
    readonly property AccountCardCycleController cardCycle: viewModel ? viewModel.cardCycle : null
    readonly property bool darkForeground: identity ? identity.isDarkBackground : false
    readonly property color foreground: identity ? identity.dynamicForegroundColor : "white"
    readonly property color accountColor: Styling.color(identity ? identity.colorHex : "")
    readonly property color secondaryFg: Styling.colorWithOpacity(foreground, 0.6)
    readonly property list<string> sheetDetents: presentation ? presentation.sheetDetents : []
    readonly property bool hasTransactions: viewModel ? viewModel.hasTransactions : false
    width: 390
    height: 844
    background: null

    // The observer runs only while the app is active and resumes by itself when it is again.
    Component.onCompleted: {
        if (root.viewModel)
            root.viewModel.fillFormOnAppear()
        motion.start()
    }
    Component.onDestruction: motion.stop()

    MotionObserver {
        id: motion
    }
    Connections {
        target: root.viewModel
        function onFocusMainAmountRequested() {
            amountField.forceActiveFocus()
        }
    }

    // The account colour with a soft sheen that follows the device's roll.
    Rectangle {
        id: formBackground
        objectName: "formBackground"
        anchors.fill: parent
        color: root.accountColor
        Behavior on color { ColorAnimation { duration: 300 } }
        Rectangle {
            anchors.fill: parent
            opacity: 0.35
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: Math.max(0.05, Math.min(0.95, 0.5 + motion.roll * 0.4)); color: Qt.rgba(1, 1, 1, 0.45) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        Rectangle {
            anchors.fill: parent
            color: root.darkForeground ? Qt.rgba(0, 0, 0, 0.25) : Qt.rgba(1, 1, 1, 0.15)
        }
    }

    // --- Frame ---

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Toolbar: "Cancelar", the title, "Guardar".
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 6
            GlassNavButton {
                objectName: "cancelButton"
                text: LocalizationManager.loc("Cancelar")
                color: root.foreground
                onClicked: if (root.viewModel) root.viewModel.dismiss()
            }
            Label {
                objectName: "editorTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.viewModel ? root.viewModel.title : ""
                // Between the two buttons of the smallest window the title gets smaller before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: root.foreground
            }
            GlassNavButton {
                objectName: "saveButton"
                text: LocalizationManager.loc("Guardar")
                isProminent: true
                color: root.foreground
                enabled: !(root.viewModel ? root.viewModel.isSaveDisabled : true)
                opacity: enabled ? 1 : 0.4
                onClicked: if (root.viewModel) root.viewModel.saveAccount()
            }
        }

        // Type row: the type menu and the currency chip.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 4
            AccountGlassChip {
                objectName: "typeChip"
                chipHeight: 34
                onTapped: typeMenu.popup()
                Text {
                    text: root.identity ? root.identity.accountTypeName : ""
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: root.foreground
                }
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "chevron.down"
                    symbolSize: 9
                    color: root.foreground
                }
                AppMenu {
                    id: typeMenu
                    objectName: "typeMenu"
                    title: LocalizationManager.loc("Tipo de Cuenta")
                    Instantiator {
                        model: root.identity ? root.identity.typeMenu : []
                        delegate: AppMenuItem {
                            required property var modelData
                            objectName: "typeOption_" + modelData.type
                            text: modelData.text
                            checkable: true
                            checked: modelData.chosen
                            onTriggered: if (root.identity) root.identity.accountType = modelData.type
                        }
                        onObjectAdded: (index, object) => typeMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => typeMenu.removeItem(object)
                    }
                }
            }
            Item { Layout.fillWidth: true }
            AccountGlassChip {
                objectName: "currencyChip"
                chipHeight: 34
                interactive: !root.hasTransactions
                onTapped: if (root.presentation) root.presentation.openCurrencyPicker()
                Text {
                    text: root.identity ? root.identity.currencySymbol : ""
                    font.pixelSize: 14
                    font.bold: true
                    color: root.hasTransactions ? root.secondaryFg : root.foreground
                }
                Text {
                    objectName: "currencyCode"
                    text: root.identity ? root.identity.currencyCode : ""
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: root.hasTransactions ? root.secondaryFg : root.foreground
                }
                AppIconView {
                    objectName: "currencyChipSymbol"
                    readonly property string symbolName: root.hasTransactions ? "lock.fill" : "chevron.down"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: symbolName
                    symbolSize: 9
                    color: root.hasTransactions ? root.secondaryFg : root.foreground
                }
            }
        }

        // The form column; a field that takes the keys scrolls into view.
        SheetFormScroll {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            formHeight: form.implicitHeight + 16
            boundsBehavior: Flickable.DragAndOvershootBounds
            onMovementStarted: if (root.amounts && root.amounts.isMainAmountFocused) scroller.forceActiveFocus()

            ColumnLayout {
                id: form
                width: scroller.width
                y: 8
                spacing: 20

                // Icon button with its edit badge.
                Item {
                    objectName: "iconButton"
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 92
                    implicitHeight: 92
                    GlassSurface {
                        x: 0
                        y: 4
                        width: 88
                        height: 88
                        shape: "capsule"
                        interactive: true
                    }
                    Rectangle {
                        x: 0
                        y: 4
                        width: 88
                        height: 88
                        radius: 44
                        color: "transparent"
                        border.width: 1.5
                        border.color: Styling.colorWithOpacity(root.foreground, root.darkForeground ? 0.25 : 0.15)
                        AppIconView {
                            anchors.centerIn: parent
                            icon: root.identity ? root.identity.icon : ""
                            defaultIcon: "creditcard.fill"
                            emojiSize: 44
                            symbolSize: 40
                            color: root.foreground
                        }
                    }
                    Rectangle {
                        x: 88 - 24
                        y: 0
                        width: 28
                        height: 28
                        radius: 14
                        color: root.darkForeground ? "white" : "black"
                        AppIconView {
                            anchors.centerIn: parent
                            icon: "pencil"
                            symbolSize: 13
                            color: root.darkForeground ? "black" : "white"
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (root.presentation) root.presentation.showingCatalogSheet = true
                    }
                }

                AppTextField {
                    objectName: "nameField"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    placeholderText: LocalizationManager.loc("Nombre de la cuenta")
                    placeholderTextColor: root.secondaryFg
                    horizontalAlignment: Text.AlignHCenter
                    fittedPixelSize: 28
                    font.bold: true
                    color: root.foreground
                    selectionColor: root.accountColor
                    background: null
                    text: root.identity ? root.identity.name : ""
                    onTextEdited: if (root.identity) root.identity.name = text
                    onAccepted: focus = false
                }

                // Main amount: caption, prefix, amount, suffix; a tap anywhere focuses it.
                ColumnLayout {
                    objectName: "mainAmountBlock"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    spacing: 4
                    Text {
                        objectName: "mainValueLabel"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: (root.amounts ? root.amounts.mainValueLabel : "").toUpperCase()
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.5
                        color: root.secondaryFg
                    }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: amountRow.implicitHeight
                    Row {
                        id: amountRow
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        Text {
                            objectName: "amountPrefix"
                            visible: text.length > 0
                            anchors.baseline: amountField.baseline
                            text: root.amounts ? root.amounts.amountPrefix : ""
                            font.pixelSize: 26
                            font.bold: true
                            color: root.amounts && root.amounts.isMainAmountFocused ? root.accountColor : root.secondaryFg
                        }
                        TextField {
                            id: amountField
                            objectName: "amountField"
                            placeholderText: "0"
                            placeholderTextColor: root.secondaryFg
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            font.pixelSize: 34
                            font.bold: true
                            color: root.foreground
                            selectionColor: root.accountColor
                            background: null
                            width: Math.max(40, contentWidth + leftPadding + rightPadding + 4)
                            text: root.amounts ? root.amounts.mainAmountText : ""
                            onTextEdited: if (root.amounts) root.amounts.mainAmountText = text
                            onActiveFocusChanged: if (root.amounts) root.amounts.isMainAmountFocused = activeFocus
                        }
                        Text {
                            objectName: "amountSuffix"
                            visible: text.length > 0
                            anchors.baseline: amountField.baseline
                            text: root.amounts ? root.amounts.amountSuffix : ""
                            font.pixelSize: 20
                            font.weight: Font.DemiBold
                            color: root.secondaryFg
                        }
                    }
                    }
                    TapHandler {
                        onTapped: {
                            amountField.forceActiveFocus()
                            if (root.amounts)
                                root.amounts.clearInitialZeroIfNeeded()
                        }
                    }
                }

                Text {
                    objectName: "lockedCurrencyNote"
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    visible: root.hasTransactions
                    text: LocalizationManager.loc("La divisa no se puede modificar porque esta cuenta ya cuenta con transacciones registradas.")
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 11
                    color: root.secondaryFg
                }

                Text {
                    objectName: "errorLabel"
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    visible: text.length > 0
                    text: root.viewModel ? root.viewModel.errorMessage : ""
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 13
                    color: Styling.destructiveColor
                }

                AccountDetailsSections {
                    objectName: "detailsSections"
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    visible: root.presentation ? root.presentation.hasDetailsSection : false
                    viewModel: root.viewModel
                    foreground: root.foreground
                    secondaryForeground: root.secondaryFg
                    accountColor: root.accountColor
                }

                GlassNavButton {
                    objectName: "deleteButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    visible: root.viewModel ? root.viewModel.isEditing : false
                    text: LocalizationManager.loc("Eliminar Cuenta")
                    color: Styling.destructiveColor
                    onClicked: if (root.removal) root.removal.showingDeleteConfirmation = true
                }
            }
        }

        AccountLowerRow {
            objectName: "lowerControlRow"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 10
            viewModel: root.viewModel
            foreground: root.foreground
            accountColor: root.accountColor
        }
    }

    // --- Sheets and the delete dialog, each shown while its flag is up ---

    // The editor's pickers rise from its bottom edge.
    component BottomFlagPopup: FlagPopup {
        x: 0
        y: parent ? parent.height - height : 0
        width: parent ? parent.width : 390
    }

    // A day of the month (1-31) on a wheel under its title; `picked` reports a turn to another day.
    component DayWheel: ColumnLayout {
        id: wheel
        required property string name
        required property string title
        required property int day
        signal picked(int day)
        Layout.fillWidth: true
        Layout.fillHeight: true
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: wheel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Styling.secondaryTextColor
        }
        WheelPicker {
            objectName: "wheel_" + wheel.name
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: 31
            visibleItemCount: 3
            currentIndex: wheel.day - 1
            onCurrentIndexChanged: if (currentIndex >= 0 && currentIndex + 1 !== wheel.day) wheel.picked(currentIndex + 1)
            countsFromOne: true
        }
    }

    BottomFlagPopup {
        objectName: "currencySheet"
        shown: root.presentation ? root.presentation.showingCurrencyPicker : false
        height: root.height * 0.9
        padding: 0
        onDismissedByUser: if (root.presentation) root.presentation.showingCurrencyPicker = false
        CurrencyPickerView {
            anchors.fill: parent
            selectedCurrencyCode: root.identity ? root.identity.currencyCode : ""
            onChosen: code => { if (root.presentation) root.presentation.chooseCurrency(code) }
            onDismissed: if (root.presentation) root.presentation.showingCurrencyPicker = false
        }
    }

    BottomFlagPopup {
        objectName: "catalogSheet"
        shown: root.presentation ? root.presentation.showingCatalogSheet : false
        height: root.height * 0.9
        padding: 0
        onDismissedByUser: if (root.presentation) root.presentation.showingCatalogSheet = false
        SFSymbolsCatalogSheet {
            anchors.fill: parent
            selectedIcon: root.identity ? root.identity.icon : ""
            themeColorHex: root.identity ? root.identity.colorHex : ""
            onPicked: name => {
                if (!root.identity)
                    return
                root.identity.icon = name
                root.presentation.showingCatalogSheet = false
            }
            onDismissed: if (root.presentation) root.presentation.showingCatalogSheet = false
        }
    }

    BottomFlagPopup {
        objectName: "cardDatesSheet"
        shown: root.presentation ? root.presentation.showingCreditDaysPicker : false
        height: 290
        padding: 16
        topPadding: 20
        background: SheetSurface {
            dark: Styling.darkAppearance
        }
        onDismissedByUser: if (root.presentation) root.presentation.showingCreditDaysPicker = false
        ColumnLayout {
            anchors.fill: parent
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: LocalizationManager.loc("Fechas de la Tarjeta")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: Styling.foregroundColor
                }
                GlassNavButton {
                    objectName: "cardDatesDone"
                    text: LocalizationManager.loc("Listo")
                    isProminent: true
                    onClicked: if (root.presentation) root.presentation.showingCreditDaysPicker = false
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                DayWheel {
                    name: "statementDay"
                    title: LocalizationManager.loc("Día de Corte")
                    day: root.cardCycle ? root.cardCycle.statementDay : 1
                    onPicked: value => { if (root.cardCycle) root.cardCycle.statementDay = value }
                }
                DayWheel {
                    name: "paymentDay"
                    title: LocalizationManager.loc("Día de Pago")
                    day: root.cardCycle ? root.cardCycle.paymentDay : 1
                    onPicked: value => { if (root.cardCycle) root.cardCycle.paymentDay = value }
                }
            }
        }
    }

    BottomFlagPopup {
        objectName: "loanDateSheet"
        shown: root.presentation ? root.presentation.showingLoanDatePicker : false
        height: root.height / 2
        onDismissedByUser: if (root.presentation) root.presentation.showingLoanDatePicker = false
        ColumnLayout {
            anchors.fill: parent
            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: LocalizationManager.loc("Primer Pago")
                    font.bold: true
                }
                GlassNavButton {
                    objectName: "loanDateDone"
                    text: LocalizationManager.loc("Listo")
                    isProminent: true
                    onClicked: if (root.presentation) root.presentation.showingLoanDatePicker = false
                }
            }
            AccountLoanMonthGrid {
                Layout.fillWidth: true
                Layout.fillHeight: true
                terms: root.viewModel ? root.viewModel.terms : null
                accountColor: root.accountColor
            }
        }
    }

    AppAlert {
        objectName: "deleteDialog"
        shown: root.removal ? root.removal.showingDeleteConfirmation : false
        title: root.removal ? root.removal.deleteConfirmationTitle : ""
        message: LocalizationManager.loc("Eliminar esta cuenta borrará permanentemente todos sus movimientos asociados y modificará tus balances acumulados. Si solo deseas dejar de ver la cuenta y conservar tus registros históricos, elige 'Ocultar cuenta'.") + " " + LocalizationManager.loc("Las transferencias recibidas de otras cuentas se conservan en ellas, sin cuenta de destino.")
        onClosed: if (root.removal) root.removal.showingDeleteConfirmation = false
        buttons: [
            { "name": "hideAccountAction", "text": LocalizationManager.loc("Ocultar cuenta (Recomendado)"), "action": () => { if (root.removal) root.removal.hideEditedAccount() } },
            { "name": "deleteAccountAction", "text": LocalizationManager.loc("Eliminar cuenta y movimientos"), "destructive": true,
              "action": () => { if (root.removal) root.removal.deleteEditedAccount() } },
            { "text": LocalizationManager.loc("Cancelar"), "action": () => { if (root.removal) root.removal.showingDeleteConfirmation = false } }
        ]
    }
}
