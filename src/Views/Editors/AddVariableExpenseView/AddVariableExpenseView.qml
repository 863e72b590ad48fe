import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Cofrelo.Categories
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.FormComponents
import Cofrelo.WalletCards

// qmllint disable unqualified
// (Inline components and sheet contents reach this file's ids through its context.)
// The variable forecast editor: the theme colour with a sliding sheen behind one column
// (header, chips, embossed amount, description, category and start date, keypad or date
// submenu, save bar), and its sheets and alerts bound to the view-model's flags. Layout only.
Page {
    id: root
    required property var viewModel
    readonly property var sheets: viewModel.sheets
    readonly property var look: viewModel.background
    readonly property bool contentDark: look.effectiveForegroundScheme === "dark"
    readonly property color fg: look.foregroundColor
    readonly property color secondaryFg: look.secondaryForegroundColor
    readonly property color appTheme: Styling.surfaceColor(Styling.themeColorHex)
    readonly property color amountTone: Qt.rgba(0.96, 0.96, 0.96, 1)
    width: 390
    height: 844

    Component.onCompleted: root.viewModel.onAppear()
    Binding { target: root.look; property: "darkAppearance"; value: Styling.darkAppearance }

    // --- Background: theme colour (over black in dark mode) and the sheen ---
    background: null
    Item {
        id: backdrop
        objectName: "formBackground"
        anchors.fill: parent
        z: -1
        Rectangle {
            anchors.fill: parent
            color: root.look.baseColor
            Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
        }
        Rectangle {
            anchors.fill: parent
            visible: root.look.themeLayerOpacity > 0
            color: root.look.themeColor
            opacity: root.look.themeLayerOpacity
            Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
        }
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: backdrop.width * root.look.sheenStart.x
                    y1: backdrop.height * root.look.sheenStart.y
                    x2: backdrop.width * root.look.sheenEnd.x
                    y2: backdrop.height * root.look.sheenEnd.y
                    GradientStop { position: root.look.sheenStops[0].position; color: root.look.sheenStops[0].color }
                    GradientStop { position: root.look.sheenStops[1].position; color: root.look.sheenStops[1].color }
                    GradientStop { position: root.look.sheenStops[2].position; color: root.look.sheenStops[2].color }
                    GradientStop { position: root.look.sheenStops[3].position; color: root.look.sheenStops[3].color }
                    GradientStop { position: root.look.sheenStops[4].position; color: root.look.sheenStops[4].color }
                    GradientStop { position: root.look.sheenStops[5].position; color: root.look.sheenStops[5].color }
                    GradientStop { position: root.look.sheenStops[6].position; color: root.look.sheenStops[6].color }
                }
                startX: 0; startY: 0
                PathLine { x: backdrop.width; y: 0 }
                PathLine { x: backdrop.width; y: backdrop.height }
                PathLine { x: 0; y: backdrop.height }
                PathLine { x: 0; y: 0 }
            }
        }
    }

    // --- Small pieces ---
    component GlassCircleButton: AbstractButton {
        id: circle
        property string symbol
        property real size: 38
        property real symbolSize: 14
        implicitWidth: size
        implicitHeight: size
        background: GlassSurface { glassType: "clear"; shape: "circle"; interactive: true; dark: root.contentDark }
        contentItem: Item {
            AppIconView { anchors.centerIn: parent; icon: circle.symbol; symbolSize: circle.symbolSize; color: root.fg }
        }
    }

    component TintedChip: AbstractButton {
        id: tinted
        property var chipData: ({ name: "", icon: "", colorHex: "" })
        property string fallbackIcon
        property real iconSize: 13
        property real textSize: 14
        implicitHeight: 38
        implicitWidth: implicitContentWidth + 28
        background: GlassSurface {
            glassType: "regular"; tinted: true; interactive: true; dark: root.contentDark
            tint: Styling.colorWithOpacity(Styling.surfaceColor(tinted.chipData.colorHex), 0.75)
        }
        contentItem: Item {
            implicitWidth: children[0].implicitWidth
            RowLayout {
                anchors.centerIn: parent
                spacing: 8
                AppIconView { icon: tinted.chipData.icon; defaultIcon: tinted.fallbackIcon; symbolSize: tinted.iconSize; color: "white" }
                Label {
                    text: tinted.chipData.name
                    textFormat: Text.PlainText
                    font.pixelSize: tinted.textSize
                    font.weight: Font.DemiBold
                    color: root.fg
                    elide: Text.ElideRight
                    Layout.maximumWidth: 150
                }
            }
        }
    }

    // A text with the embossed look that follows the device's tilt.
    component EmbossedLabel: Item {
        id: embossed
        property string text
        property real pixelSize: 56
        property bool fits: false
        implicitWidth: face.implicitWidth
        implicitHeight: face.implicitHeight
        EmbossValues {
            id: values
            xPos: -1
            yPos: 1
            dx: root.look.tiltX
            dy: root.look.tiltY
            depthScale: 1.4
        }
        Text {
            x: values.lightX; y: values.lightY
            width: face.width; height: face.height
            text: embossed.text; font: face.font
            fontSizeMode: face.fontSizeMode; minimumPixelSize: face.minimumPixelSize
            color: Qt.rgba(1, 1, 1, values.lightOpacity)
        }
        Text {
            x: values.darkX; y: values.darkY
            width: face.width; height: face.height
            text: embossed.text; font: face.font
            fontSizeMode: face.fontSizeMode; minimumPixelSize: face.minimumPixelSize
            color: Qt.rgba(0, 0, 0, values.darkOpacity)
        }
        Text {
            id: face
            width: embossed.width
            height: embossed.height
            text: embossed.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pixelSize: embossed.pixelSize
            font.bold: true
            fontSizeMode: embossed.fits ? Text.HorizontalFit : Text.FixedSize
            minimumPixelSize: embossed.pixelSize * 0.4
            color: root.amountTone
        }
    }

    // --- The column ---
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: close, type, menu
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            GlassCircleButton {
                objectName: "closeButton"
                symbol: "xmark"
                onClicked: root.viewModel.dismiss()
            }
            Item { Layout.fillWidth: true }
            VariableMovementTypeSelector {
                objectName: "typeSelector"
                selection: root.viewModel.movementType
                foreground: root.fg
                dark: root.contentDark
                onSelected: type => root.viewModel.movementType = type
            }
            Item { Layout.fillWidth: true }
            // Its one entry deletes a stored expense: a new one shows the room alone.
            Item {
                implicitWidth: moreButton.implicitWidth
                implicitHeight: moreButton.implicitHeight
                GlassCircleButton {
                    id: moreButton
                    objectName: "moreButton"
                    visible: root.viewModel.isEditing
                    symbol: "ellipsis"
                    onClicked: moreMenu.open()
                    AppMenu {
                        id: moreMenu
                        objectName: "moreMenu"
                        y: parent.height
                        AppMenuItem {
                            objectName: "deleteMenuItem"
                            text: LocalizationManager.loc("Eliminar Movimiento")
                            destructive: true
                            onTriggered: root.viewModel.requestDelete()
                        }
                    }
                }
            }
        }

        // Account and currency chips
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            spacing: 8
            TintedChip {
                objectName: "accountChip"
                chipData: root.viewModel.accountChip
                fallbackIcon: "creditcard.fill"
                onClicked: root.sheets.openAccountSheet()
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: currencyChip
                objectName: "currencyChip"
                implicitHeight: 34
                implicitWidth: implicitContentWidth + 24
                onClicked: root.sheets.openCurrencyPicker()
                background: GlassSurface { glassType: "regular"; interactive: true; dark: root.contentDark }
                contentItem: Item {
                    implicitWidth: children[0].implicitWidth
                    RowLayout {
                        anchors.centerIn: parent
                        spacing: 4
                        Label { text: root.viewModel.currencySymbol; font.pixelSize: 14; font.bold: true; color: root.fg }
                        Label { text: root.viewModel.transactionCurrency; font.pixelSize: 13; font.weight: Font.DemiBold; color: root.fg }
                        AppIconView { icon: "chevron.down"; symbolSize: 9; color: root.fg }
                    }
                }
            }
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 8 }

        // Embossed amount and description
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 8
            Item {
                Layout.fillWidth: true
                implicitHeight: amountRow.implicitHeight
                RowLayout {
                    id: amountRow
                    property real amountSize: root.viewModel.isTitleFocused ? 42 : 56
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    spacing: 4
                    Behavior on amountSize { NumberAnimation { duration: 350; easing.type: Easing.OutBack; easing.overshoot: 0.6 } }
                    EmbossedLabel { text: root.viewModel.amountSign; pixelSize: amountRow.amountSize }
                    EmbossedLabel { text: root.viewModel.currencySymbol; pixelSize: amountRow.amountSize }
                    EmbossedLabel {
                        objectName: "amountText"
                        Layout.fillWidth: true
                        text: root.viewModel.amountText
                        pixelSize: amountRow.amountSize
                        fits: true
                    }
                }
                AmountKeyInput {
                    objectName: "amountInput"
                    anchors.fill: parent
                    text: root.viewModel.amountString
                    active: !root.viewModel.isTitleFocused && root.viewModel.activeSubmenu !== "date"
                    onEdited: text => root.viewModel.amountString = text
                    onTapped: root.viewModel.isTitleFocused = false
                    onAccepted: if (root.viewModel.canSave) root.viewModel.save()
                }
            }
            // The rate an amount typed in another currency is kept at.
            Item {
                objectName: "conversionLine"
                visible: root.viewModel.conversionText.length > 0
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: conversionRow.implicitWidth + 24
                implicitHeight: conversionRow.implicitHeight + 8
                GlassSurface { anchors.fill: parent; glassType: "clear"; dark: root.contentDark }
                RowLayout {
                    id: conversionRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIconView { icon: "arrow.triangle.2.circlepath"; symbolSize: 11; color: root.secondaryFg }
                    Label {
                        objectName: "conversionText"
                        text: root.viewModel.conversionText
                        font.pixelSize: 11
                        font.bold: true
                        color: root.secondaryFg
                    }
                }
            }
            AppTextField {
                id: titleField
                objectName: "titleField"
                Layout.fillWidth: true
                leftPadding: 24
                rightPadding: 24
                topPadding: 8
                bottomPadding: 8
                horizontalAlignment: TextInput.AlignHCenter
                font.pixelSize: 30
                font.weight: Font.DemiBold
                color: root.fg
                placeholderTextColor: root.secondaryFg
                background: null
                placeholderText: root.viewModel.descriptionPlaceholder
                text: root.viewModel.name
                onTextEdited: root.viewModel.name = text
                onActiveFocusChanged: root.viewModel.isTitleFocused = activeFocus
                onAccepted: focus = false
                Connections {
                    target: root.viewModel
                    function onIsTitleFocusedChanged() {
                        if (!root.viewModel.isTitleFocused && titleField.activeFocus)
                            titleField.focus = false
                    }
                }
            }
        }

        Item { Layout.fillHeight: true; Layout.minimumHeight: 8 }

        // Lower section
        ColumnLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            spacing: 8

            // Category and start date
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 8
                TintedChip {
                    objectName: "categoryChip"
                    chipData: root.viewModel.categoryChip
                    fallbackIcon: "tray.fill"
                    iconSize: 14
                    textSize: 13
                    onClicked: root.sheets.openCategorySheet()
                }
                Item { Layout.fillWidth: true }
                AbstractButton {
                    id: dateChip
                    objectName: "dateChip"
                    readonly property bool open: root.viewModel.activeSubmenu === "date"
                    implicitHeight: 38
                    implicitWidth: implicitContentWidth + 28
                    onClicked: root.viewModel.toggleDateSubmenu()
                    background: GlassSurface {
                        glassType: dateChip.open ? "regular" : "clear"
                        tinted: dateChip.open
                        interactive: true
                        dark: root.contentDark
                        tint: Styling.colorWithOpacity(root.appTheme, 0.8)
                    }
                    contentItem: Item {
                        implicitWidth: children[0].implicitWidth
                        RowLayout {
                            anchors.centerIn: parent
                            spacing: 6
                            AppIconView { icon: "calendar"; symbolSize: 15; color: dateChip.open ? "white" : root.fg }
                            Label {
                                objectName: "dateChipText"
                                text: root.viewModel.startDateChipText
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: dateChip.open ? "white" : root.fg
                            }
                        }
                    }
                }
            }

            // Start-date submenu, or the keypad while the description has no focus
            Item {
                id: expandable
                objectName: "expandableArea"
                readonly property bool showsSubmenu: root.viewModel.activeSubmenu === "date"
                readonly property bool showsPad: !showsSubmenu && !root.viewModel.isTitleFocused
                visible: showsSubmenu || showsPad
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: showsSubmenu ? dateSubmenu.implicitHeight : showsPad ? numberPad.implicitHeight : 0
                Behavior on implicitHeight { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

                CustomNumberPad {
                    id: numberPad
                    objectName: "numberPad"
                    width: parent.width
                    visible: opacity > 0
                    opacity: expandable.showsPad ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 150 } }
                    text: root.viewModel.amountString
                    onEdited: text => root.viewModel.amountString = text
                }

                Item {
                    id: dateSubmenu
                    objectName: "dateSubmenu"
                    width: parent.width
                    visible: opacity > 0
                    opacity: expandable.showsSubmenu ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 150 } }
                    implicitHeight: dateColumn.implicitHeight + 28
                    GlassSurface { anchors.fill: parent; glassType: "regular"; shape: "rect"; cornerRadius: 26; dark: root.contentDark }
                    ColumnLayout {
                        id: dateColumn
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 12
                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                Layout.fillWidth: true
                                text: LocalizationManager.loc("Fecha de Inicio")
                                font.pixelSize: 17
                                font.weight: Font.DemiBold
                                color: root.fg
                            }
                            GlassCircleButton {
                                objectName: "closeSubmenuButton"
                                symbol: "xmark"
                                size: 28
                                symbolSize: 11
                                onClicked: root.viewModel.closeSubmenu()
                            }
                        }
                        AppSwitch {
                            id: startSwitch
                            objectName: "startDateSwitch"
                            Layout.fillWidth: true
                            checked: root.viewModel.hasStartDate
                            onToggled: root.viewModel.hasStartDate = checked
                            text: LocalizationManager.loc("Considerar a partir de una fecha")
                            textColor: root.fg
                        }
                        DayPicker {
                            objectName: "startDatePicker"
                            visible: root.viewModel.hasStartDate
                            Layout.fillWidth: true
                            parts: root.viewModel.startDateParts
                            textColor: root.fg
                            tint: Styling.colorWithOpacity(Styling.themeAccent(Styling.themeColorHex, root.look.darkAppearance), 0.85)
                            onPicked: (year, month, day) => root.viewModel.pickStartDay(year, month, day)
                        }
                    }
                }
            }

            // Forecast label and save
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 8
                RowLayout {
                    Layout.leftMargin: 8
                    spacing: 6
                    AppIconView { icon: "chart.line.uptrend.xyaxis.circle.fill"; symbolSize: 16; color: root.look.accentColor }
                    Label {
                        text: LocalizationManager.loc("Previsión variable")
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: root.secondaryFg
                    }
                }
                Item { Layout.fillWidth: true }
                AbstractButton {
                    id: saveButton
                    objectName: "saveButton"
                    enabled: root.viewModel.canSave
                    implicitHeight: 56
                    implicitWidth: implicitContentWidth + 64
                    onClicked: root.viewModel.save()
                    // Enabled, the button is filled with the theme colour, so it never reads as off.
                    background: Item {
                        GlassSurface {
                            anchors.fill: parent
                            visible: !saveButton.enabled
                            glassType: "clear"
                            interactive: true
                            dark: root.contentDark
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: saveButton.enabled
                            radius: height / 2
                            color: root.appTheme
                            opacity: saveButton.down ? 0.8 : 1
                        }
                    }
                    contentItem: Item {
                        implicitWidth: children[0].implicitWidth
                        Label {
                            anchors.centerIn: parent
                            text: LocalizationManager.loc("Guardar")
                            font.pixelSize: 17
                            font.bold: true
                            color: saveButton.enabled ? "white" : Styling.colorWithOpacity(root.secondaryFg, 0.4)
                        }
                    }
                }
            }

            Label {
                objectName: "errorLabel"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: text.length > 0
                text: root.viewModel.errorMessage
                color: Styling.destructiveColor
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    // --- Sheets, each shown while its flag is set ---
    SheetPresenter {
        id: accountSheet
        objectName: "accountSheet"
        anchors.fill: parent
        detents: ["medium", "large"]
        presented: root.sheets.showingAccountSheet
        onCloseRequested: root.sheets.closeSheets()
        contentComponent: Component {
            VariableExpenseAccountSheet {
                sheets: root.sheets
                width: accountSheet.width
                height: accountSheet.sheetHeight - 14
            }
        }
    }

    SheetPresenter {
        id: categorySheet
        objectName: "categorySheet"
        anchors.fill: parent
        detents: ["medium", "large"]
        presented: root.sheets.showingCategorySheet
        onCloseRequested: root.sheets.closeSheets()
        contentComponent: Component {
            VariableExpenseCategorySheet {
                sheets: root.sheets
                width: categorySheet.width
                height: categorySheet.sheetHeight - 14
            }
        }
    }

    // The category editor over the category sheet: a new category of the form's type or the
    // category `categoryToEdit`.
    AddCategorySheet {
        objectName: "categoryEditorSheet"
        presented: root.sheets.showingAddCategorySheet || root.sheets.categoryToEdit.length > 0
        categoryId: root.sheets.categoryToEdit
        initialType: root.sheets.newCategoryType
        onSaved: id => root.sheets.categoryEditorSaved(id)
        onDeleted: id => root.sheets.categoryEditorDeleted(id)
        onClosed: root.sheets.closeCategoryEditor()
    }

    SheetPresenter {
        id: currencySheet
        objectName: "currencySheet"
        anchors.fill: parent
        presented: root.sheets.showingCurrencyPicker
        onCloseRequested: root.sheets.closeSheets()
        contentComponent: Component {
            CurrencyPickerView {
                width: currencySheet.width
                height: currencySheet.sheetHeight - 14
                selectedCurrencyCode: root.viewModel.transactionCurrency
                onChosen: code => root.sheets.chooseCurrency(code)
                onDismissed: root.sheets.closeSheets()
            }
        }
    }

    // --- Delete confirmation ---
    AppAlert {
        id: deleteDialog
        objectName: "deleteConfirmation"
        shown: root.viewModel.showingDeleteConfirmation
        title: LocalizationManager.loc("Eliminar Gasto Variable")
        message: root.viewModel.deleteConfirmationMessage
        defaultButton: 1
        onDismissed: root.viewModel.cancelDelete()
        buttons: [
            { "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelDelete() },
            { "name": "confirmDeleteButton", "text": LocalizationManager.loc("Eliminar"), "destructive": true,
              "action": () => root.viewModel.confirmDelete() }
        ]
    }
}
